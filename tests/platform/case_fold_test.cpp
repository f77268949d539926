// Case folding through ICU, and the search for a part of a text with case ignored in every script.
#include "platform/case_fold.h"

#include <gtest/gtest.h>

namespace yorvane {
namespace {

TEST(CaseFold, finds_a_part_whatever_the_case_of_its_letters) {
  const struct {
    const char* Text;
    const char* Part;
    bool Found;
  } cases[] = {
      {"Smith, John : I1", "SMITH, J", true},        // ASCII, compared in place
      {"Smith, John : I1", "smyth", false},
      {"é Élan, Zoë : I7", "élan", true},            // a capital with an accent
      {"é Élan, Zoë : I7", "ZOË", true},
      {"é Élan, Zoë : I7", "zoe", false},            // accents are not taken off: only case is ignored
      {"Weiß, Anna : I3", "WEISS", true},            // full folding: ß is ss
      {"ΣΩΚΡΆΤΗΣ : I9", "σωκράτης", true},           // final sigma
      {"Smith : I1", "", true},
      {"", "a", false},
  };
  for (const auto& c : cases) EXPECT_EQ(ContainsFoldingCase(c.Text, c.Part), c.Found) << c.Text << " / " << c.Part;
}

TEST(CaseFold, bytes_that_are_not_utf8_do_not_stop_the_folding) {
  EXPECT_EQ(FoldCase("AB\xFF" "C"), "ab\xEF\xBF\xBD" "c");
}

}  // namespace
}  // namespace yorvane
