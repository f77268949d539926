// Ids that name more than one individual: found as the index is made, they must be those that lookups give.
#include "family/duplicate_ids.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "family/ged_loader.h"

namespace yorvane {
namespace {

// The ids by their definition: every individual that its id's lookup does not give marks the one it gives.
std::vector<std::string> IdsByLookups(const TRecordList& records) {
  std::vector<bool> shared(records.IndividualCount());
  for (TRecordIndex i = 0; i < records.IndividualCount(); ++i) {
    const TRecordIndex first = records.FindIndividual(records.Individual(i).Id);
    if (first != i && first != kNoRecord) shared[first] = true;
  }
  std::vector<std::string> ids;
  for (TRecordIndex i = 0; i < records.IndividualCount(); ++i) {
    if (shared[i]) ids.emplace_back(records.Individual(i).Id);
  }
  return ids;
}

struct TRecordSpec {
  bool Family;
  std::string Id;
};

TEST(DuplicateIds, ids_of_many_individuals_are_those_lookups_give) {
  struct TCase {
    const char* Name;
    std::vector<TRecordSpec> Records;
    std::vector<std::string> Ids;
  };
  const std::vector<TCase> cases{
      {"none", {{false, "I1"}, {false, "I2"}, {true, "F1"}}, {}},
      {"case ignored, first spelling kept", {{false, "i7"}, {false, "I1"}, {false, "I7"}}, {"i7"}},
      {"three under one id listed once", {{false, "I3"}, {false, "I3"}, {false, "I3"}}, {"I3"}},
      {"a family does not count", {{true, "X1"}, {false, "X1"}, {true, "X1"}}, {}},
      {"a family before the first individual", {{true, "X1"}, {false, "X1"}, {false, "x1"}}, {"X1"}},
      {"empty ids name no one", {{false, ""}, {false, ""}, {false, "I1"}}, {}},
      {"in the file order of the firsts", {{false, "B"}, {false, "A"}, {false, "A"}, {false, "B"}}, {"B", "A"}},
  };
  for (const TCase& c : cases) {
    TRecordListBuilder builder;
    for (const TRecordSpec& record : c.Records) {
      if (record.Family) builder.BeginFamily(record.Id);
      else builder.BeginIndividual(record.Id);
    }
    const TRecordList records = builder.Done();
    EXPECT_EQ(IdsOfManyIndividuals(records), c.Ids) << c.Name;
    EXPECT_EQ(IdsOfManyIndividuals(records), IdsByLookups(records)) << c.Name;
  }
}

TEST(DuplicateIds, ids_of_many_individuals_of_every_shared_file_are_those_lookups_give) {
  // Many ids under one hash slot: records enough that probes pass other ids on the way.
  TRecordListBuilder builder;
  for (int i = 0; i < 5000; ++i) builder.BeginIndividual("P" + std::to_string(i % 3700));
  const TRecordList many = builder.Done();
  EXPECT_EQ(IdsOfManyIndividuals(many).size(), 1300u);
  EXPECT_EQ(IdsOfManyIndividuals(many), IdsByLookups(many));

  std::size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(YORVANE_GEDCOM_DIR)) {
    if (entry.path().extension() == ".md") continue;
    const TRecordList records = ReadGedRecords(entry.path().string());
    EXPECT_EQ(IdsOfManyIndividuals(records), IdsByLookups(records)) << entry.path();
    ++files;
  }
  EXPECT_GT(files, 10u);
}

}  // namespace
}  // namespace yorvane
