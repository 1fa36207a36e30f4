// The content type of a served file, from its extension (ASCII case-insensitive). One table for
// the window's asset origin and the sharing server.
#pragma once

#include <string_view>

namespace talvor {

// "application/octet-stream" when the name has no known extension.
std::string_view mediaTypeForPath(std::string_view path);

}  // namespace talvor
