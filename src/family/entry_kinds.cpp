// The table of entry kinds.
#include "family/entry_kinds.h"

#include <array>

namespace yorvane {
namespace {

constexpr TSentence P = TSentence::Personal;
constexpr TSentence C = TSentence::Couple;

// In the order of TEntryKind.
constexpr std::array<TEntryKindInfo, 11> kKinds{{
    // tag    file   start  marry  ends   birth  death  adult  sentence words                 detail join
    {"BIRT", true, true, false, false, true, false, false, P, " was born", " in "},
    {"CHR", true, true, false, false, false, false, false, P, " was christened", " in "},
    {"DEAT", true, false, false, true, false, true, false, P, " died", " in "},
    {"BURI", true, false, false, true, false, true, false, P, " was buried", " in "},
    {"MARR", true, false, true, false, false, false, false, C, "married", " in "},
    {"DIVO", true, false, false, false, false, false, false, C, "divorced", " in "},
    {"OCCU", true, false, false, false, false, false, true, P, " was", " "},
    {"RESI", true, false, false, false, false, false, true, P, " was living in", " "},
    {"MARC", false, false, true, false, false, false, false, C, "partnered", " in "},
    {"DEAC", false, false, false, true, false, false, false, P, " was probably dead", " in "},
    {"DATE", false, false, false, false, false, false, false, TSentence::Detail, "", ""},
}};

}  // namespace

const TEntryKindInfo& KindInfo(TEntryKind kind) { return kKinds[static_cast<std::size_t>(kind)]; }

std::optional<TEntryKind> EntryKindOfTag(std::string_view tag) {
  for (std::size_t i = 0; i < kKinds.size(); ++i) {
    if (kKinds[i].FromFile && kKinds[i].Tag == tag) return static_cast<TEntryKind>(i);
  }
  return std::nullopt;
}

}  // namespace yorvane
