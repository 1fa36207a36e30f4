// The content security policy sent with every HTML answer of the page assets.
#pragma once

#include <string>

namespace talvor {

// One header value, directives in a fixed order. page/index.html carries its own, stricter
// twin in a meta element (same first three directives, plus local WebSockets); both apply.
std::string politiqueSecuriteContenu();

}  // namespace talvor
