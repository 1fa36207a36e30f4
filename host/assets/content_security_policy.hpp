// The content security policy sent with every HTML answer of the page assets.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace talvor {

// One header value, directives in a fixed order. page/index.html carries its own twin in a meta
// element (same first three directives, plus local WebSockets); both apply.
//
// The last directive, script-src, admits the page's own files and, among inline scripts, only
// those whose digests are listed ('sha256-…' sources): no inline event handler, javascript:
// address or injected <script> runs, in the page or in a frame that inherits its policy (a
// document written with document.write). That is what keeps the command bridge, reachable from
// any same-origin frame, to the page's own code.
std::string politiqueSecuriteContenu(const std::vector<std::string>& empreintesScripts);

// The 'sha256-…' source of every inline <script> (one without a src attribute) of an HTML text,
// in document order.
std::vector<std::string> empreintesScriptsEnLigne(std::string_view html);

}  // namespace talvor
