// The years of a life beside a subject line: the first dated birth (else christening) and the first dated
// death (else burial), whichever are known.
#include "family/life_years.h"

#include <gtest/gtest.h>

#include "family/ged_loader.h"
#include "support/temp_file.h"

namespace yorvane {
namespace {

TEST(LifeYears, what_is_known_of_a_life) {
  const testing::TTempFile file(
      "0 HEAD\n"
      "0 @I1@ INDI\n1 BIRT\n2 DATE 12 MAR 1850\n1 DEAT\n2 DATE 1920\n"     // both
      "0 @I2@ INDI\n1 BIRT\n2 DATE 1820\n"                                 // birth only
      "0 @I3@ INDI\n1 BURI\n2 DATE ABT 1901\n"                             // burial only
      "0 @I4@ INDI\n1 NAME Nobody\n"                                       // neither
      "0 @I5@ INDI\n1 BIRT\n2 DATE unknown\n1 CHR\n2 DATE 3 JUN 1790\n"    // an unread birth: the christening
      "0 @I6@ INDI\n1 DEAT\n2 DATE 1870\n1 BIRT\n2 DATE 1801\n1 BIRT\n2 DATE 1802\n"  // the first birth
      "0 TRLR\n");
  const TRecordList records = ReadGedRecords(file.Path());
  const std::pair<const char*, const char*> cases[] = {
      {"I1", "1850\u20131920"}, {"I2", "1820\u2013"}, {"I3", "\u20131901"},
      {"I4", ""},               {"I5", "1790\u2013"}, {"I6", "1801\u20131870"},
  };
  for (const auto& [id, years] : cases) EXPECT_EQ(LifeYears(records, records.FindIndividual(id)), years) << id;
  EXPECT_EQ(LifeYears(records, kNoRecord), "");
}

TEST(LifeYears, a_year_before_christ_with_every_date_form) {
  const testing::TTempFile file("0 HEAD\n0 @I1@ INDI\n1 BIRT\n2 DATE 100 B.C.\n1 DEAT\n2 DATE 44 B.C.\n0 TRLR\n");
  const TRecordList records = ReadGedRecords(file.Path(), {}, TDateForms::Every);
  EXPECT_EQ(LifeYears(records, records.FindIndividual("I1")), "100 BC\u201344 BC");
}

}  // namespace
}  // namespace yorvane
