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

namespace yorvane::testing {

// The whole model as it is held: every record with its kind and place, every link by place, every entry with
// its sort key, the dates not read with their lines and records, the lines passed over as damage, the date
// forms and the version. Two loads that give the same dump gave the same model.
inline void WriteModelDump(const TRecordList& records, std::ostream& out) {
  const auto place = [](TRecordIndex index) { return index == kNoRecord ? std::string("-") : std::to_string(index); };
  const auto entry = [&](const TDateEntry& e) {
    out << "  " << KindTag(e.Kind) << '|' << e.Key.Text() << '|' << e.Date << '|' << e.Detail << '\n';
  };
  out << "version " << (records.IsGedcom7() ? 7 : 5) << " forms "
      << (records.DateForms() == TDateForms::Every ? "every" : "usual") << '\n';
  for (std::size_t i = 0; i < records.Count(); ++i) {
    const TRecordRef ref = records.RecordAt(i);
    if (ref.IsIndividual()) {
      const TIndividual& r = records.Individual(ref.Index);
      out << "I" << ref.Index << ' ' << r.Id << '|' << r.Name << '|' << static_cast<int>(r.Sex) << "|famc "
          << place(r.Famc) << "|fams";
      for (const TRecordIndex f : records.Families(r)) out << ' ' << place(f);
      out << '\n';
      for (const TDateEntry& e : records.Entries(r)) entry(e);
    } else {
      const TFamily& r = records.Family(ref.Index);
      out << "F" << ref.Index << ' ' << r.Id << "|husb " << place(r.Husband) << "|wife " << place(r.Wife) << "|chil";
      for (const TRecordIndex c : records.Children(r)) out << ' ' << place(c);
      out << '\n';
      for (const TDateEntry& e : records.Entries(r)) entry(e);
    }
  }
  for (const TUnreadDate& d : records.UnreadDates()) {
    out << "unread line " << d.Line << ' ' << (d.Record.IsIndividual() ? 'I' : 'F') << d.Record.Index << ' '
        << KindTag(d.Kind) << '|' << d.Date << '|' << (d.EveryFormReads ? "every" : "-") << '\n';
  }
  for (const std::size_t line : records.OverlongLines()) out << "passed over line " << line << '\n';
}

inline std::string ModelDump(const TRecordList& records) {
  std::ostringstream out;
  WriteModelDump(records, out);
  return out.str();
}

}  // namespace yorvane::testing
