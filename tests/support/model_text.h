// The whole family model as text, so two loads can be compared and a failure shows the difference.
#pragma once

#include <sstream>
#include <string>

#include "family/family_model.h"

namespace yorvane::testing {

inline std::string ModelText(const TRecordList& records) {
  std::ostringstream out;
  for (std::size_t i = 0; i < records.Count(); ++i) {
    const TPFData& r = records.RecordAt(i);
    out << records.KeyAt(i) << " name=" << r.Name << " sex=" << r.Sex << " famc/husb=" << r.FamcHusb
        << " wife=" << r.Wife << " fams/chil=";
    for (const auto& id : r.FamsChil) out << id << ",";
    out << "\n";
    for (const auto& e : r.Entries) out << "  " << e.Kind << " | " << e.Date << " | " << e.Detail << "\n";
  }
  return out.str();
}

}  // namespace yorvane::testing
