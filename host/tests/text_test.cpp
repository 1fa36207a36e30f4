/*
 * Table tests for the text helpers and the media-type lookup. Percent-decoding is run in both plus
 * modes. ASCII lowering and trimming must leave non-ASCII bytes alone. The constant-time
 * comparison must agree with plain equality, including embedded NUL bytes and unequal lengths.
 * Path suffixes must map to media types regardless of letter case.
 */
#include <gtest/gtest.h>

#include <string>

#include "assets/media_types.hpp"
#include "text/ascii.hpp"
#include "text/constant_time.hpp"
#include "text/percent_decoding.hpp"

namespace {

using talvor::texte::percentDecode;
using talvor::texte::Plus;

TEST(PercentDecoding, PathsKeepPlusFormsTurnItIntoSpace) {
  using namespace std::string_literals;
  // "%4" and "100%" lack two characters after the '%', and "%zz" is not hexadecimal, so each stays
  // as it is while a later valid escape still decodes.
  struct Case {
    std::string in, path, form;
  } cases[] = {
      {"a%20b", "a b", "a b"},           {"%41%5a%5A", "AZZ", "AZZ"},
      {"un+deux", "un+deux", "un deux"}, {"%2B", "+", "+"},
      {"100%", "100%", "100%"},          {"%4", "%4", "%4"},
      {"%zz%41", "%zzA", "%zzA"},        {"%C3%A9", "\xC3\xA9", "\xC3\xA9"},
      {"%00x", "\0x"s, "\0x"s},          {"", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(percentDecode(c.in, Plus::Literal), c.path) << c.in;
    EXPECT_EQ(percentDecode(c.in, Plus::Space), c.form) << c.in;
  }
}

TEST(Ascii, LowersOnlyAsciiLetters) {
  EXPECT_EQ(talvor::texte::lowerAscii("Content-TYPE"), "content-type");
  EXPECT_EQ(talvor::texte::lowerAscii("ÉTÉ.PDF"), "Ét\xC3\x89.pdf");  // UTF-8 bytes untouched
  EXPECT_EQ(talvor::texte::lowerAscii("@[`{09"), "@[`{09");
}

TEST(Ascii, TrimsOnlyAsciiWhiteSpace) {
  using talvor::texte::trimAscii;
  EXPECT_EQ(trimAscii(" \t\r\n\v\fab c\n "), "ab c");
  EXPECT_EQ(trimAscii(" \n\t"), "");
  EXPECT_EQ(trimAscii(""), "");
  EXPECT_EQ(trimAscii("\xC2\xA0x\xC2\xA0"), "\xC2\xA0x\xC2\xA0");  // no-break spaces are not ASCII
}

TEST(ConstantTime, EqualOnlyForTheSameBytes) {
  using talvor::texte::equalConstantTime;
  using namespace std::string_literals;
  EXPECT_TRUE(equalConstantTime("", ""));
  EXPECT_TRUE(equalConstantTime("abc", "abc"));
  EXPECT_TRUE(equalConstantTime("a\0b"s, "a\0b"s));
  EXPECT_FALSE(equalConstantTime("abc", "abd"));
  // A difference in the first byte and one in the last byte (the line above) must both give false.
  EXPECT_FALSE(equalConstantTime("xbc", "abc"));
  EXPECT_FALSE(equalConstantTime("abc", "abcd"));
  EXPECT_FALSE(equalConstantTime("a\0b"s, "a\0c"s));
}

TEST(MediaTypes, OneTableForWindowAndServer) {
  const std::pair<const char*, const char*> cases[] = {
      {"/index.html", "text/html; charset=utf-8"},
      {"a.JS", "text/javascript; charset=utf-8"},
      {"/assets/x.mjs", "text/javascript; charset=utf-8"},
      {"a.css", "text/css; charset=utf-8"},
      {"a.svg", "image/svg+xml"},
      {"a.jpeg", "image/jpeg"},
      {"a.ttf", "font/ttf"},
      {"/dossier.js/fichier", "application/octet-stream"},
      {"x.", "application/octet-stream"},
      {"sans-extension", "application/octet-stream"},
  };
  // "/dossier.js/fichier" shows that only the last segment's suffix counts, and "x." has an empty
  // one.
  for (const auto& [path, type] : cases) EXPECT_EQ(talvor::mediaTypeForPath(path), type) << path;
}

}  // namespace
