// The family model: its records in file order, the case-blind lookup of ids, and links resolved once.
#include "family/family_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ascii_case.h"

namespace yorvane {
namespace {

TEST(RecordList, find_record_ignores_ascii_case_and_never_finds_the_empty_id) {
  TRecordListBuilder builder;
  builder.BeginIndividual("I12");
  builder.BeginIndividual("");
  builder.BeginFamily("F1");
  const TRecordList records = builder.Done();
  EXPECT_EQ(records.FindRecord("I12"), (TRecordRef{TRecordKind::Individual, 0}));
  EXPECT_EQ(records.FindRecord("i12"), (TRecordRef{TRecordKind::Individual, 0}));
  EXPECT_EQ(records.FindRecord("f1"), (TRecordRef{TRecordKind::Family, 0}));
  EXPECT_EQ(records.FindRecord("I1"), std::nullopt);
  EXPECT_EQ(records.FindRecord(""), std::nullopt);
  EXPECT_EQ(records.FindIndividual("F1"), kNoRecord);  // a family is no individual
}

TEST(RecordList, keeps_file_order_and_duplicates_and_finds_the_first_of_an_id) {
  TRecordListBuilder builder;
  for (const char* key : {"I2", "F1", "i2", "I1"}) {
    if (key[0] == 'F') {
      builder.BeginFamily(key);
    } else {
      builder.BeginIndividual(key);
    }
  }
  TRecordList records = builder.Done();
  ASSERT_EQ(records.Count(), 4u);
  EXPECT_EQ(records.IndividualCount(), 3u);
  EXPECT_EQ(records.FamilyCount(), 1u);
  const std::vector<std::string_view> keys{records.KeyAt(0), records.KeyAt(1), records.KeyAt(2), records.KeyAt(3)};
  EXPECT_EQ(keys, (std::vector<std::string_view>{"I2", "F1", "i2", "I1"}));
  EXPECT_EQ(records.RecordAt(1), (TRecordRef{TRecordKind::Family, 0}));
  EXPECT_EQ(records.FindIndividual("i2"), 0u);
  records.ClearRecords();
  EXPECT_EQ(records.Count(), 0u);
  EXPECT_EQ(records.FindRecord("I1"), std::nullopt);
}

// A family stored before an individual under one id hides the individual from FindRecord (links name the
// first record of an id) but not from FindIndividual, which the subject list's lines are chosen by.
TEST(RecordList, find_individual_looks_past_a_family_of_the_same_id) {
  TRecordListBuilder builder;
  builder.BeginFamily("I1");
  builder.BeginIndividual("F1");
  builder.BeginIndividual("i1");
  builder.BeginFamily("F1");
  const TRecordList records = builder.Done();
  EXPECT_EQ(records.FindRecord("I1"), (TRecordRef{TRecordKind::Family, 0}));
  EXPECT_EQ(records.FindIndividual("I1"), 0u + 1u);
  EXPECT_EQ(records.FindIndividual("f1"), 0u);
  EXPECT_EQ(records.FindIndividual("I2"), kNoRecord);
}

// Enough records that the lists and the texts grow many times over: every record keeps its texts and is
// found by its id.
TEST(RecordList, many_records_keep_their_texts_and_are_found) {
  constexpr std::size_t kCount = 50000;
  TRecordListBuilder builder;
  for (std::size_t i = 0; i < kCount; ++i) {
    builder.BeginIndividual("I" + std::to_string(i));
    builder.SetName("A name long enough to need room of its own " + std::to_string(i));
    builder.AddEntry(TEntryKind::Birth, std::to_string(1800 + i % 200), "");
  }
  const TRecordList records = builder.Done();
  ASSERT_EQ(records.Count(), kCount);
  for (const std::size_t i : {std::size_t{0}, std::size_t{1}, kCount / 2, kCount - 1}) {
    const TRecordIndex found = records.FindIndividual("i" + std::to_string(i));
    ASSERT_EQ(found, i);
    const TIndividual& person = records.Individual(found);
    EXPECT_EQ(person.Name, "A name long enough to need room of its own " + std::to_string(i));
    ASSERT_EQ(records.Entries(person).size(), 1u);
    EXPECT_EQ(records.Entries(person)[0].Date, std::to_string(1800 + i % 200));
    EXPECT_EQ(records.Entries(person)[0].Key.Text(), std::to_string(1800 + i % 200) + "0000=");
  }
}

// Links name the first record under their id, ignoring case, and only a record of the kind they need;
// every other link is kept, in its place, as a link to nothing.
TEST(RecordList, links_are_resolved_to_the_first_record_of_their_kind_or_to_nothing) {
  TRecordListBuilder builder;
  builder.BeginIndividual("I1");
  builder.SetFamc("f1");
  for (const char* fams : {"F1", "", "NOWHERE", "I2", "F2"}) builder.AddFamsOrChild(fams);
  builder.BeginFamily("F1");
  builder.SetFamc("i1");   // the husband
  builder.SetWife("F2");   // a family: no wife
  builder.AddFamsOrChild("I2");
  builder.BeginIndividual("I2");
  builder.BeginFamily("F2");
  builder.BeginIndividual("i2");  // a second record under I2: never named by a link
  const TRecordList records = builder.Done();
  const TIndividual& i1 = records.Individual(0);
  EXPECT_EQ(i1.Famc, 0u);
  const auto fams = records.Families(i1);
  EXPECT_EQ(std::vector<TRecordIndex>(fams.begin(), fams.end()),
            (std::vector<TRecordIndex>{0, kNoRecord, kNoRecord, kNoRecord, 1}));
  const TFamily& f1 = records.Family(0);
  EXPECT_EQ(f1.Husband, 0u);
  EXPECT_EQ(f1.Wife, kNoRecord);
  const auto children = records.Children(f1);
  EXPECT_EQ(std::vector<TRecordIndex>(children.begin(), children.end()), (std::vector<TRecordIndex>{1}));
}

// A file read in parts is indexed as its parts are joined, in room set aside from the file's size; when more
// records come than that room takes, the index is made again at the end. Either way every record is found
// under its id, the first of an id first, and every link reaches it.
TEST(RecordList, parts_joined_are_indexed_whether_or_not_the_file_size_foretold_their_number) {
  for (const std::size_t fileSize : {std::size_t{0}, std::size_t{200 * 60}, std::size_t{200 * 6000}}) {
    TRecordListBuilder whole;
    if (fileSize > 0) whole.ExpectFileSize(fileSize);
    TRecordListBuilder part(TRecordListBuilder::TPartOfFile{});
    // 30 parts of 40 records: 20 individuals (every tenth id given twice, in other parts) and 20 families.
    for (int p = 0; p < 30; ++p) {
      for (int r = 0; r < 20; ++r) {
        const int person = p * 20 + r;
        part.BeginIndividual("I" + std::to_string(person % 10 == 9 ? person / 10 : person));
        part.SetFamc("F" + std::to_string(person));
        part.BeginFamily("F" + std::to_string(person));
        part.AddFamsOrChild("i" + std::to_string(person));
      }
      whole.Append(part, 0);
    }
    const TRecordList records = whole.Done();
    ASSERT_EQ(records.Count(), 1200u) << fileSize;
    // The first individual under an id (ignoring case), by looking at each in turn.
    const auto firstUnder = [&records](std::string_view id) {
      for (TRecordIndex i = 0; i < records.IndividualCount(); ++i) {
        if (EqualsIgnoringAsciiCase(records.Individual(i).Id, id)) return i;
      }
      return kNoRecord;
    };
    for (TRecordIndex person = 0; person < 600; ++person) {
      const TIndividual& individual = records.Individual(person);
      EXPECT_EQ(records.FindIndividual(individual.Id), firstUnder(individual.Id)) << fileSize << " " << person;
      EXPECT_EQ(individual.Famc, person);
      const auto children = records.Children(records.Family(person));
      ASSERT_EQ(children.size(), 1u);
      EXPECT_EQ(children[0], firstUnder("I" + std::to_string(person))) << fileSize << " " << person;
    }
    // I0 to I59 come twice, but for I9, I19 ... I59, which only the later individuals have.
    EXPECT_EQ(records.FirstsOfSharedIds().size(), 54u) << fileSize;
  }
}

}  // namespace
}  // namespace yorvane
