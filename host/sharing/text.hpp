// Small text helpers of the sharing server: UTF-8 repair, trimming, case folding, cutting.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace talvor::partage {

// Bytes read as UTF-8, each maximal invalid sequence replaced by U+FFFD.
std::string utf8Lossy(std::string_view bytes);
// Trims white space (ASCII and the Unicode space characters) at both ends of a UTF-8 text.
std::string_view trim(std::string_view text);
// Lower-cases ASCII and the Latin letters (Latin-1, Latin Extended-A) of a UTF-8 text.
std::string toLower(std::string_view text);
// The first `count` characters (code points) of a valid UTF-8 text.
std::string firstChars(std::string_view text, std::size_t count);
// Length as the page counts it (UTF-16 code units) of a valid UTF-8 text.
std::size_t utf16Length(std::string_view text);

}  // namespace talvor::partage
