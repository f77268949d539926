// The family model's list of records and its case-blind lookup.
#include "family/family_model.h"

#include <gtest/gtest.h>

namespace yorvane {
namespace {

TEST(RecordList, find_record_ignores_ascii_case_and_never_finds_the_empty_id) {
  TRecordList records;
  TPFData& i12 = records.Append("I12", std::make_unique<TPFData>());
  records.Append("", std::make_unique<TPFData>());
  EXPECT_EQ(records.FindRecord("I12"), &i12);
  EXPECT_EQ(records.FindRecord("i12"), &i12);
  EXPECT_EQ(records.FindRecord("I1"), nullptr);
  EXPECT_EQ(records.FindRecord(""), nullptr);
}

TEST(RecordList, keeps_file_order_and_duplicates_and_clears) {
  TRecordList records;
  records.Reserve(4);
  for (const char* key : {"I2", "F1", "I2", "I1"}) records.Append(key, std::make_unique<TPFData>());
  ASSERT_EQ(records.Count(), 4u);
  EXPECT_EQ(records.KeyAt(0), "I2");
  EXPECT_EQ(records.KeyAt(2), "I2");
  EXPECT_EQ(records.KeyAt(3), "I1");
  const TPFData* found = records.FindRecord("i2");
  EXPECT_TRUE(found == &records.RecordAt(0) || found == &records.RecordAt(2));
  records.ClearRecords();
  EXPECT_EQ(records.Count(), 0u);
  EXPECT_EQ(records.FindRecord("I1"), nullptr);
}

TEST(DateEntry, kind_is_cut_to_six_characters) {
  EXPECT_EQ(TDateEntry("BIRT", "1850", "York").Kind, "BIRT");
  EXPECT_EQ(TDateEntry("ABCDEFGH", "", "").Kind, "ABCDEF");
}

}  // namespace
}  // namespace yorvane
