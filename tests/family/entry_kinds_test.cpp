// The kinds of event a file's tags name: exact tags only, and never a kind the timeline makes itself.
#include "family/entry_kinds.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace yorvane {
namespace {

TEST(EntryKinds, a_tag_names_a_kind_only_when_it_is_exactly_the_kinds_tag) {
  using namespace std::string_literals;
  struct TCase {
    std::string Tag;
    std::optional<TEntryKind> Kind;
  };
  const std::vector<TCase> cases{
      {"BIRT", TEntryKind::Birth},      {"CHR", TEntryKind::Christening}, {"DEAT", TEntryKind::Death},
      {"BURI", TEntryKind::Burial},     {"MARR", TEntryKind::Marriage},  {"DIVO", TEntryKind::Divorce},
      {"OCCU", TEntryKind::Occupation}, {"RESI", TEntryKind::Residence},
      // The kinds the timeline makes are not read from a file.
      {"MARC", std::nullopt}, {"DEAC", std::nullopt}, {"DATE", std::nullopt},
      // Case, length and stray bytes all count.
      {"birt", std::nullopt}, {"BIR", std::nullopt}, {"BIRTH", std::nullopt}, {"CHRI", std::nullopt},
      {"CH", std::nullopt}, {"", std::nullopt}, {"CHR\0"s, std::nullopt}, {"C\0HR"s, std::nullopt},
      {"\0"s, std::nullopt}, {"DIV", std::nullopt}, {"NAME", std::nullopt}};
  for (const TCase& c : cases) {
    EXPECT_EQ(EntryKindOfTag(c.Tag), c.Kind) << "tag of " << c.Tag.size() << " bytes: " << c.Tag;
  }
  EXPECT_EQ(EntryKindOfGedcom7Tag("DIV"), TEntryKind::Divorce);
  EXPECT_EQ(EntryKindOfGedcom7Tag("DIVO"), TEntryKind::Divorce);
  EXPECT_EQ(EntryKindOfGedcom7Tag("CHR\0"s), std::nullopt);
}

}  // namespace
}  // namespace yorvane
