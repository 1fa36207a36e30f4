// Serving the page to collaborators' browsers, marked so the page starts as a collaborator client.
#pragma once

#include <filesystem>
#include <string_view>

#include "sharing/endpoints/page_source.hpp"
#include "sharing/http/http_response.hpp"

namespace talvor::partage {

inline constexpr std::string_view kMarqueurHote = R"(<meta name="talvor-wifi-host" content="1" />)";

// `chemin` is the decoded request path; `dossierDist` the on-disk fall-back folder. Page addresses
// (a last segment without a dot, the join address and anything below it) get the marked index; a
// file below the join address is the page's file of that name.
HttpResponse livrerPage(std::string_view chemin, const PageSource& source, const std::filesystem::path& dossierDist);

// The index document with the marker before every "</head>" (or in front when there is none).
std::string marquerDocument(std::string_view document);

}  // namespace talvor::partage
