// Comparing secrets and digests so that the time taken reveals nothing of where they differ.
#pragma once

#include <string_view>

namespace talvor::texte {

// Equal texts; when the lengths match, every byte is examined whatever the first difference.
bool equalConstantTime(std::string_view a, std::string_view b);

}  // namespace talvor::texte
