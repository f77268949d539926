// The family model's list of records and its case-blind lookup.
#include "family/family_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// Enough records to fill several blocks of the list (the later ones on huge pages), with contents that must
// stay in place as blocks are added, and a list that is used again after it was cleared.
TEST(RecordList, many_records_span_blocks_and_keep_their_place_and_contents) {
  constexpr std::size_t kCount = 50000;
  TRecordList records;
  for (int round = 0; round < 2; ++round) {
    records.ClearRecords();
    const TPFData* first = &records.Append("I0");
    for (std::size_t i = 1; i < kCount; ++i) {
      TPFData& record = records.Append("I" + std::to_string(i));
      record.Name = "A name long enough to live on the heap " + std::to_string(i);
      record.Entries.emplace_back("BIRT", std::to_string(1800 + i % 200), "");
    }
    ASSERT_EQ(records.Count(), kCount);
    EXPECT_EQ(&records.RecordAt(0), first);
    for (const std::size_t i : {std::size_t{1}, kCount / 2, kCount - 1}) {
      const TPFData* found = records.FindRecord("i" + std::to_string(i));
      ASSERT_EQ(found, &records.RecordAt(i));
      EXPECT_EQ(records.KeyAt(i), "I" + std::to_string(i));
      EXPECT_EQ(found->Name, "A name long enough to live on the heap " + std::to_string(i));
      EXPECT_EQ(found->Entries.at(0).Date, std::to_string(1800 + i % 200));
    }
  }
}

// Records appended after a lookup are indexed at the next lookup, a few one by one and many together; a
// key appended again, in any case, still finds the first record appended under it.
TEST(RecordList, records_appended_between_lookups_are_found_and_duplicates_find_the_first) {
  struct Step {
    std::size_t Appended;  // records appended before the lookups: I<n> for each new number n
    std::size_t Again;     // then keys appended again, lower-cased: i0, i1, ...
  };
  const Step steps[] = {{10, 0}, {5, 3}, {3000, 0}, {1, 1}, {2500, 2000}, {0, 0}};
  // Without room reserved the index grows and is built again; with it, records join the index as it is.
  for (const std::size_t reserved : {0, 20000}) {
    TRecordList records;
    records.Reserve(reserved);
    std::vector<const TPFData*> first;  // the first record of each number
    for (const auto& step : steps) {
      for (std::size_t i = 0; i < step.Appended; ++i) {
        first.push_back(&records.Append("I" + std::to_string(first.size())));
      }
      for (std::size_t i = 0; i < step.Again; ++i) records.Append("i" + std::to_string(i));
      for (std::size_t n = 0; n < first.size(); n += 7) {
        ASSERT_EQ(records.FindRecord("i" + std::to_string(n)), first[n]) << reserved << " " << n;
      }
      EXPECT_EQ(records.FindRecord("I" + std::to_string(first.size())), nullptr);
    }
  }
}

TEST(DateEntry, kind_is_cut_to_six_characters) {
  EXPECT_EQ(TDateEntry("BIRT", "1850", "York").Kind, "BIRT");
  EXPECT_EQ(TDateEntry("ABCDEFGH", "", "").Kind, "ABCDEF");
}

}  // namespace
}  // namespace yorvane
