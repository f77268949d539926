// The table of entry kinds.
#include "family/entry_kinds.h"

#include <array>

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

}  // namespace

const TEntryKindInfo& KindInfo(TEntryKind kind) { return kKinds[static_cast<std::size_t>(kind)]; }

std::optional<TEntryKind> EntryKindOfTag(std::string_view tag) {
  for (std::size_t i = 0; i < kKinds.size(); ++i) {
    if (kKinds[i].FromFile && kKinds[i].Tag == tag) return static_cast<TEntryKind>(i);
  }
  return std::nullopt;
}

std::optional<TEntryKind> EntryKindOfGedcom7Tag(std::string_view tag) {
  if (tag == "DIV") return TEntryKind::Divorce;
  return EntryKindOfTag(tag);
}

}  // namespace yorvane
