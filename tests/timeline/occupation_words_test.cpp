// The forms of occupations, on texts the real files hold.
#include "timeline/occupation_words.h"

#include <gtest/gtest.h>

namespace yorvane {
namespace {

// Each case appends the reading of one occupation text to "He" and compares the whole string, so
// every expected reading carries its own leading space; an empty occupation still gives " worked".
TEST(AppendOccupation, reads_each_form_as_english) {
  const std::pair<const char*, const char*> cases[] = {
      {"Blacksmith", " worked as a blacksmith"},
      {"carpenter", " worked as a carpenter"},
      {"Actress", " worked as an actress"},
      {"sign painter", " worked as a sign painter"},
      {"VP-CEC", " served as VP-CEC"},
      {"Neurosurgeon", " worked as a neurosurgeon"},
      {"politics", " worked in politics"},
      {"manufacturing", " worked in manufacturing"},
      {"public-service", " worked in public-service"},
      {"electric supply", " worked in electric supply"},
      {"US President No. 35, Democratic", " served as US President No. 35, Democratic"},
      {"US Senator for MA", " served as US Senator for MA"},
      {"King of England", " was King of England"},
      {"Earl of Northumberland", " was Earl of Northumberland"},
      {"Abbesse", " was Abbesse"},
      {"Colonel", " held the rank of Colonel"},
      {"Lt. Colonel", " held the rank of Lt. Colonel"},
      {"Sir", " was styled Sir"},
      {"Rev.", " was styled Rev."},
      {"MD", " was styled MD"},
      {"student", " was a student"},
      {"retired", " was retired"},
      {"", " worked"},
  };
  for (const auto& [occupation, words] : cases) {
    // Starting from a text that is not empty checks that AppendOccupation adds after what is
    // already there and keeps it.
    std::string text = "He";
    AppendOccupation(text, occupation);
    // The occupation is streamed after the comparison so that a failure names its case.
    EXPECT_EQ(text, std::string("He") + words) << occupation;
  }
}

// Forms are compared by their Name text: a text matching no other form falls back to "trade".
TEST(OccupationFormOf, a_text_of_no_other_form_is_a_trade) {
  EXPECT_STREQ(OccupationFormOf("Neurosurgeon").Name, "trade");
  EXPECT_STREQ(OccupationFormOf("Kingmaker").Name, "trade");  // a dignity is a whole word
  // A field reads as " worked in", as for "politics" in the table above.
  EXPECT_STREQ(OccupationFormOf("politics").Name, "field");
}

}  // namespace
}  // namespace yorvane
