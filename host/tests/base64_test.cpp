#include "files/base64.hpp"

#include <gtest/gtest.h>

namespace {

TEST(DecoderBase64, Table) {
  struct Case {
    const char* input;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {"", std::string()},
      {"TWFu", std::string("Man")},
      {"TWE=", std::string("Ma")},
      {"TQ==", std::string("M")},
      {"TWE", std::string("Ma")},  // padding is optional
      {"TQ", std::string("M")},
      {"T", std::string()},                       // six bits make no byte: dropped
      {"TWFu\nTWFu\r\n", std::string("ManMan")},  // broken into lines
      {" T W\tF\fu ", std::string("Man")},
      {"TWE=TWFu", std::string("Ma")},  // decoding stops at the first "="
      {"TWE=*", std::string("Ma")},     // what follows "=" is not read
      {"+/+/", std::string("\xfb\xff\xbf", 3)},
      {"TW*u", std::nullopt},
      {"TWFu*", std::nullopt},
      {"TW-_", std::nullopt},    // the URL alphabet is not accepted
      {"TWFu\v", std::nullopt},  // vertical tab is not white space here
      {"w6k=", std::string("\xc3\xa9")},
  };
  for (const auto& c : cases) EXPECT_EQ(talvor::decoderBase64(c.input), c.expected) << c.input;
}

TEST(DecoderBase64, AllByteValuesRoundTrip) {
  // Encoded by coreutils: the bytes 0..255 piped through `base64 -w 76`.
  std::string all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<char>(i));
  const char* encoded =
      "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8gISIjJCUmJygpKissLS4vMDEyMzQ1Njc4\n"
      "OTo7PD0+P0BBQkNERUZHSElKS0xNTk9QUVJTVFVWV1hZWltcXV5fYGFiY2RlZmdoaWprbG1ub3Bx\n"
      "cnN0dXZ3eHl6e3x9fn+AgYKDhIWGh4iJiouMjY6PkJGSk5SVlpeYmZqbnJ2en6ChoqOkpaanqKmq\n"
      "q6ytrq+wsbKztLW2t7i5uru8vb6/wMHCw8TFxsfIycrLzM3Oz9DR0tPU1dbX2Nna29zd3t/g4eLj\n"
      "5OXm5+jp6uvs7e7v8PHy8/T19vf4+fr7/P3+/w==\n";
  EXPECT_EQ(talvor::decoderBase64(encoded), all);
}

}  // namespace
