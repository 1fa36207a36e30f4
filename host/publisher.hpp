// The publisher's public addresses, defined once for the whole host.
#pragma once

#include <string_view>

namespace talvor {

// Web site over https, with and without the www prefix; links may only go to the www form.
inline constexpr std::string_view kSiteEditeur = "https://www.talvor-app.com";
inline constexpr std::string_view kSiteEditeurSansWww = "https://talvor-app.com";
// Support WhatsApp number (+242 06 612 34 56), digits only as wa.me wants them.
inline constexpr std::string_view kNumeroSupportWhatsApp = "242066123456";

}  // namespace talvor
