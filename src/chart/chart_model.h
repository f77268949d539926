// The lifeline chart of a collected timeline: one lane per person, a bar from birth to death with the
// person's marriages, occupations and residences on it, and the events of general history across all lanes.
// Plain data in years and lanes; the layout turns it into geometry and the drawers into pictures.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "family/date_key.h"
#include "family/entry_kinds.h"
#include "family/family_model.h"

namespace yorvane {

class TProgress;
class TTimeline;

// The most lanes a chart draws unless asked for all: a chart of more reads as nothing but bars, and its
// picture outgrows the memory of an ordinary computer.
inline constexpr std::size_t kDefaultMaxLanes = 2000;

// How a lane's bar ends on the right.
enum class TBarEnd : uint8_t {
  Death,         // at a death or burial from the file
  AssumedDeath,  // no death in the file: at the year by which the person was probably dead
  Living,        // no death, and that year is still to come: the bar runs on to today
  Unknown,       // neither a birth nor a death: the bar ends at the person's last dated entry
};

// One entry of a lane: a row of the timeline that belongs to the person.
struct TChartItem {
  double Year = 0;  // where it stands on the year axis
  TEntryKind Kind = TEntryKind::Birth;
  std::string Date;      // as the Date column shows it ("12 MAR 1850"; empty for an assumed marriage)
  std::string Sentence;  // the row's sentence ("He was born in Leeds")
};

// Whether an entry of this kind is drawn as a marker on the bar (a marriage, an assumed marriage, a
// divorce, an occupation or a residence); the other kinds make the ends of the bar.
bool IsMarkerKind(TEntryKind kind);

struct TChartLane {
  TRecordIndex Person = kNoRecord;
  std::string Name;          // the name, or the id for a person without one
  std::string Relationship;  // "father", "sister-in-law"; "subject" for the subject; empty when none fits
  std::string Code;          // the relationship code ("sd1c2")
  int Generation = 0;        // generations above the subject (parents 1, children -1, a wife 0)
  bool IsSubject = false;
  double Start = 0;          // the bar, in years
  double End = 0;
  bool StartKnown = false;   // the bar starts at a birth or christening, not at the first entry known
  TBarEnd EndKind = TBarEnd::Unknown;
  std::vector<TChartItem> Items;  // the person's entries in timeline order, own and as a partner

  // "William Smith (father)", or the name alone.
  std::string Label() const;
};

// An event of general history: a line at one date, or a band over a range of years ("1939-1945").
struct TChartHistoric {
  double From = 0;
  double To = 0;  // equal to From for a single date
  std::string Date;
  std::string Text;
};

struct TChartModel {
  std::string Title;   // "Lifelines of John Smith (Id: I1)"; empty without a timeline
  double FirstYear = 0;  // the span of the lanes, in years
  double LastYear = 0;
  double Today = 0;
  std::vector<TChartLane> Lanes;  // from top to bottom
  std::vector<TChartHistoric> Historic;  // in timeline order, only those within the span
  std::vector<std::string> Undated;  // the labels of people reached who have no dated entry, not drawn
  std::size_t LanesLeftOut = 0;  // the lanes of the farthest relatives left out by a lane cap
};

// What the chart of a timeline is made with.
struct TChartOptions {
  // The most lanes drawn (0: all). The lanes kept are those of the people nearest the subject by steps; among
  // people as near, those the walk of relatives reached first. The subject's own lane is always kept.
  std::size_t MaxLanes = 0;
  // Told how far the making has come; it stops with ECancelled when cancelled (null: none).
  TProgress* Progress = nullptr;
};

// "1,234 lanes of the farthest relatives are left out: the chart shows the 2,000 nearest the subject.";
// empty when none is.
std::string LanesLeftOutText(const TChartModel& model, std::size_t maxLanes);

// The place of a sort key on the year axis: the year, plus the month and day as a fraction of it when given.
double YearOfKey(const TDateKey& key);
// The same for a date "yyyymmdd".
double YearOfToday(std::string_view yyyymmdd);

// The chart of a built timeline. Every entry of the collected timeline counts, not only those the table
// shows: a relative's life is drawn whole, also before the subject's birth or the marriage that links them.
// Entries of relatives beyond the step limit, and entries after today, are left out; so are the events of
// general history that the table does not show (it shows those of the subject's life).
TChartModel MakeChartModel(const TTimeline& timeline, const TChartOptions& options = {});

namespace detail {
// The generation of a relationship shape (its digits removed): the steps up to a parents' family less the
// steps down to a child ("suh" 1, "sdc" -1, "sdw" 0).
int GenerationOfShape(std::string_view shape);
// The years of a historic event's date: a range "1939-1945", "BET 1845 AND 1852" or "FROM 1914 TO 1918"
// spans both; any other date stands at the year of its key.
std::pair<double, double> HistoricSpan(std::string_view dateText, const TDateKey& key);
}  // namespace detail

}  // namespace yorvane
