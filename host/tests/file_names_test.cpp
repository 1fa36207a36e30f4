/*
 * Checks nettoyerNomFichier on a table of names, each with the fallback returned when the cleaned
 * name is empty, only dots, or holds two dots in a row.
 */
#include "files/file_names.hpp"

#include <gtest/gtest.h>

namespace {

struct Case {
  const char* input;
  const char* fallback;
  const char* expected;
};

TEST(NettoyerNomFichier, Table) {
  // Each character outside the kept set becomes one underscore, however many bytes it takes. Outer
  // spaces and dots are trimmed.
  const Case cases[] = {
      {"rapport.pdf", "document-talvor.pdf", "rapport.pdf"},
      {"../../etc/passwd", "document-talvor.pdf", "document-talvor.pdf"},
      {"Réunion °2 .pdf", "document-talvor.pdf", "R_union _2 .pdf"},
      {"...", "TALVOR", "TALVOR"},
      {"", "TALVOR", "TALVOR"},
      {"  .cache. ", "TALVOR", "cache"},
      {"a/b\\c", "x", "a_b_c"},
      {"TALVOR Velisa Pro", "TALVOR", "TALVOR Velisa Pro"},
      {"a..b", "def", "def"},
      {"\xF0\x9F\x99\x8F.txt", "def", "_.txt"},
      {"tab\there", "def", "tab_here"},
      {"com.talvor.velisa", "com.talvor.app", "com.talvor.velisa"},
  };
  for (const auto& c : cases) EXPECT_EQ(talvor::nettoyerNomFichier(c.input, c.fallback), c.expected) << c.input;
}

}  // namespace
