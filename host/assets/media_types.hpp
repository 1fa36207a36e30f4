// The content type of a served file, from its extension (ASCII case-insensitive). One table for
// the window's asset origin and the sharing server.
#pragma once

#include <string_view>

namespace talvor {

// The two types the host also writes without a file name: the page's document and JSON answers.
inline constexpr std::string_view kTypeHtml = "text/html; charset=utf-8";
inline constexpr std::string_view kTypeJson = "application/json; charset=utf-8";

// "application/octet-stream" when the name has no known extension.
std::string_view mediaTypeForPath(std::string_view path);

}  // namespace talvor
