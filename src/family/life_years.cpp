// The years of a life beside a subject line.
#include "family/life_years.h"

#include <initializer_list>

namespace yorvane {
namespace {

// The year of the first entry of the first of the kinds that has a dated one; 0 for none.
int FirstYear(const TRecordList& records, const TIndividual& person, std::initializer_list<TEntryKind> kinds) {
  for (const TEntryKind kind : kinds) {
    for (const TDateEntry& entry : records.Entries(person)) {
      if (entry.Kind != kind || entry.Key.Empty() || entry.Key.HasNoDate()) continue;
      if (const int year = entry.Key.Year(); year != 0) return year;
    }
  }
  return 0;
}

std::string YearText(int year) {
  if (year == 0) return {};
  return year < 0 ? std::to_string(-year) + " BC" : std::to_string(year);
}

}  // namespace

std::string LifeYears(const TRecordList& records, TRecordIndex person) {
  if (person == kNoRecord || person >= records.IndividualCount()) return {};
  const TIndividual& individual = records.Individual(person);
  const int born = FirstYear(records, individual, {TEntryKind::Birth, TEntryKind::Christening});
  const int died = FirstYear(records, individual, {TEntryKind::Death, TEntryKind::Burial});
  if (born == 0 && died == 0) return {};
  return YearText(born) + "\u2013" + YearText(died);
}

}  // namespace yorvane
