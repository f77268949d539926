// The whole family model as text, so two loads can be compared and a failure shows the difference. A link
// shows the id of the record it names, as the file spells it; a link that names no record shows nothing.
#pragma once

#include <sstream>
#include <string>

#include "family/family_model.h"

namespace yorvane::testing {

inline std::string ModelText(const TRecordList& records) {
  const auto id = [&](TRecordKind kind, TRecordIndex index) {
    return index == kNoRecord ? std::string_view() : records.IdOf({kind, index});
  };
  std::ostringstream out;
  for (std::size_t i = 0; i < records.Count(); ++i) {
    const TRecordRef ref = records.RecordAt(i);
    out << records.KeyAt(i);
    std::span<const TDateEntry> entries;
    if (ref.IsIndividual()) {
      const TIndividual& r = records.Individual(ref.Index);
      const char* sex = r.Sex == TSex::Male ? "M" : r.Sex == TSex::Female ? "F" : "";
      out << " name=" << r.Name << " sex=" << sex << " famc/husb=" << id(TRecordKind::Family, r.Famc)
          << " wife= fams/chil=";
      for (const TRecordIndex f : records.Families(r)) out << id(TRecordKind::Family, f) << ",";
      entries = records.Entries(r);
    } else {
      const TFamily& r = records.Family(ref.Index);
      out << " name= sex= famc/husb=" << id(TRecordKind::Individual, r.Husband)
          << " wife=" << id(TRecordKind::Individual, r.Wife) << " fams/chil=";
      for (const TRecordIndex c : records.Children(r)) out << id(TRecordKind::Individual, c) << ",";
      entries = records.Entries(r);
    }
    out << "\n";
    for (const auto& e : entries) out << "  " << KindTag(e.Kind) << " | " << e.Date << " | " << e.Detail << "\n";
  }
  return out.str();
}

}  // namespace yorvane::testing
