// Timelines with every date form read: rows placed by the day they happened, years before 1000 and before
// Christ in order and not hidden by the first link date, ages across the start of the era, and GEDCOM 7 files
// read so whatever the setting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_file.h"
#include "timeline/build.h"
#include "timeline/open_file.h"

namespace yorvane {
namespace {

constexpr const char* kFixture = YORVANE_FIXTURE_DIR "/every_date_form.ged";

// The rows of a timeline as "age|date|sort key|description", without the title and the empty rows.
std::vector<std::string> RowsOf(const std::string& fileName, const std::string& subject, TDateForms forms) {
  const auto file = TOpenFile::Read(fileName, TSubjectListing::Skip, nullptr, forms);
  TBuildRequest request;
  request.SubjectId = subject;
  request.Today = "20260101";
  TBuildWorkspace workspace;
  const auto timeline = Build(*file, request, workspace);
  std::vector<std::string> rows;
  for (const TGridRow& row : timeline->Rows()) {
    if (!row.Entry) continue;
    rows.push_back(std::string(row.Age) + "|" + std::string(row.Date) + "|" + row.Entry->first.String() + "|" +
                   std::string(row.Description));
  }
  return rows;
}

TEST(EveryDateForm, years_before_1000_are_not_hidden_by_the_first_link_date) {
  // The usual reading cannot read "Abt." or a calendar, and the marriage of 0970 falls below the subject's
  // first link date "0000", which hides it; the burial of 1010 comes before the death on 1 SEP 1010 and ends
  // the timeline.
  EXPECT_EQ(RowsOf(kFixture, "I1", TDateForms::Usual),
            (std::vector<std::string>{"|0950| 9500000=|He was born", "60|1010|10100000=|He was buried"}));
  // 1 JAN 975 of the Julian calendar is 6 JAN 975 of the Gregorian.
  EXPECT_EQ(RowsOf(kFixture, "I1", TDateForms::Every),
            (std::vector<std::string>{"|0950| 9500000=|He was born", "20|0970| 9700000=|He married Wulfrun Mercia",
                                      "25|@#DJULIAN@ 0975| 9750106=|His son Godwin Thane was born",
                                      "60|1 SEP 1010|10100901=|He died"}));
}

TEST(EveryDateForm, years_before_christ_are_ordered_and_aged_across_the_start_of_the_era) {
  EXPECT_EQ(RowsOf(kFixture, "I6", TDateForms::Usual), std::vector<std::string>{});
  EXPECT_EQ(RowsOf(kFixture, "I6", TDateForms::Every),
            (std::vector<std::string>{"|14 JAN 83 B.C.|-00830114=|His father Marcus Antonius was born",
                                      "|43 BC|-00430000=|He was born",
                                      "13|1 AUG 30 BC|-00300801=|His father Marcus Antonius died",
                                      // a death of a year alone is placed at its end
                                      "41|2 BCE|-00021231=|He died"}));
}

TEST(EveryDateForm, a_gedcom_7_file_reads_every_form_whatever_is_asked) {
  const testing::TTempFile file(
      "0 HEAD\n1 GEDC\n2 VERS 7.0\n0 @I1@ INDI\n1 NAME Ann /Lee/\n1 SEX F\n1 BIRT\n2 DATE JULIAN 4 OCT 1582\n"
      "1 DEAT\n2 DATE BET 1620 AND 1625\n1 BURI\n2 DATE FROM 1625 TO 1626\n0 TRLR\n");
  const auto open = TOpenFile::Read(file.Path(), TSubjectListing::Skip, nullptr, TDateForms::Usual);
  EXPECT_EQ(open->Records().DateForms(), TDateForms::Every);
  EXPECT_TRUE(open->Records().UnreadDates().empty());
  EXPECT_EQ(RowsOf(file.Path(), "I1", TDateForms::Usual),
            (std::vector<std::string>{"|JULIAN 4 OCT 1582|15821014=|She was born",
                                      "37|BET 1620 AND 1625|16200000>|She died"}));
}

}  // namespace
}  // namespace yorvane
