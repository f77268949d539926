// The table of entry kinds.
#include "family/entry_kinds.h"

#include <array>

#include "family/tag_code.h"

namespace yorvane {
namespace {

// In the order of TEntryKind.
constexpr std::array<TEntryKindInfo, 11> kKinds{{
    // tag    file   start  marry  ends   birth  death  adult  at end
    {"BIRT", true, true, false, false, true, false, false, false},
    {"CHR", true, true, false, false, false, false, false, true},
    {"DEAT", true, false, false, true, false, true, false, true},
    {"BURI", true, false, false, true, false, true, false, true},
    {"MARR", true, false, true, false, false, false, false, false},
    {"DIVO", true, false, false, false, false, false, false, false},
    {"OCCU", true, false, false, false, false, false, true, false},
    {"RESI", true, false, false, false, false, false, true, false},
    {"MARC", false, false, true, false, false, false, false, false},
    {"DEAC", false, false, false, true, false, false, false, false},
    {"DATE", false, false, false, false, false, false, false, false},
}};

// The numbers of the tags read from a file (TagCode), in the order of TEntryKind; 0 for the kinds the timeline
// makes. Every line of a file is asked for its kind, and comparing numbers costs a fraction of comparing texts.
constexpr std::array<uint32_t, kKinds.size()> kFileTagNumbers = [] {
  std::array<uint32_t, kKinds.size()> numbers{};
  for (std::size_t i = 0; i < kKinds.size(); ++i) numbers[i] = kKinds[i].FromFile ? TagCode(kKinds[i].Tag) : 0;
  return numbers;
}();

}  // namespace

const TEntryKindInfo& KindInfo(TEntryKind kind) { return kKinds[static_cast<std::size_t>(kind)]; }

std::optional<TEntryKind> EntryKindOfTag(std::string_view tag) {
  // A tag holding a zero byte would share its number with the shorter tag before the zero.
  const uint32_t number = TagCode(tag);
  if (number == 0 || tag.back() == '\0') return std::nullopt;
  for (std::size_t i = 0; i < kFileTagNumbers.size(); ++i) {
    if (kFileTagNumbers[i] == number) return static_cast<TEntryKind>(i);
  }
  return std::nullopt;
}

std::optional<TEntryKind> EntryKindOfGedcom7Tag(std::string_view tag) {
  if (tag == "DIV") return TEntryKind::Divorce;
  return EntryKindOfTag(tag);
}

}  // namespace yorvane
