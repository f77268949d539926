// The lifeline chart made from a collected timeline.
#include "chart/chart_model.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "family/name_tidy.h"
#include "family/progress.h"
#include "platform/number_words.h"
#include "platform/ascii_case.h"
#include "timeline/relationship.h"
#include "timeline/generation_window.h"
#include "timeline/timeline.h"

namespace yorvane {
namespace {

// Two digits of a key at a place, or 0 when they are not digits.
int TwoDigits(std::string_view text, std::size_t at) {
  if (text.size() < at + 2) return 0;
  const char a = text[at];
  const char b = text[at + 1];
  if (a < '0' || a > '9' || b < '0' || b > '9') return 0;
  return (a - '0') * 10 + (b - '0');
}

// A year with a month and day ("00" when not given) as a point on the axis.
double YearWithMonthDay(int year, int month, int day) {
  double at = year;
  if (month >= 1 && month <= 12) {
    at += (month - 1) / 12.0;
    if (day >= 1 && day <= 31) at += (day - 1) / 372.0;  // 12 months of 31 days: never past the year's end
  }
  return at;
}

// The sort order of lanes: older generations above; in the subject's generation the subject first; then the
// nearer relationship, one kind of relative together, and the elder first.
struct TLaneOrder {
  bool operator()(const TChartLane& a, const TChartLane& b) const {
    if (a.Generation != b.Generation) return a.Generation > b.Generation;
    if (a.IsSubject != b.IsSubject) return a.IsSubject;
    const std::string sa = StripDigits(a.Code);
    const std::string sb = StripDigits(b.Code);
    if (sa.size() != sb.size()) return sa.size() < sb.size();
    if (sa != sb) return sa < sb;
    if (a.Start != b.Start) return a.Start < b.Start;
    return a.Person < b.Person;
  }
};

// What the model is made from, and the lanes made so far by person.
class TChartMaker {
 public:
  TChartMaker(const TTimeline& timeline, const TChartOptions& options)
      : timeline_(timeline), options_(options), records_(timeline.Records()), texts_(timeline.Texts()),
        today_(YearOfToday(timeline.Today())), todayText_(timeline.Today()) {}

  TChartModel Make() {
    TChartModel model;
    model.Today = today_;
    if (timeline_.Events().empty()) return model;  // no timeline: no title either
    model.Title = "Lifelines of " + timeline_.SubjectTitle();
    if (options_.MaxLanes > 0) model.LanesLeftOut = ChooseLanes({options_.Progress, 0, 0.4});
    const TProgressSpan progress{options_.Progress, options_.MaxLanes > 0 ? 0.4 : 0, 0.95};
    // The events of general history the table shows: those of the subject's life.
    std::unordered_set<const TEventList::value_type*> historicShown;
    for (const TGridRow& row : timeline_.Rows()) {
      if (row.Entry && !HasRecord(row.Entry->second)) historicShown.insert(row.Entry);
    }
    const double total = static_cast<double>(timeline_.Events().size());
    std::size_t done = 0;
    for (const TEventList::value_type& entry : timeline_.Events()) {
      if (++done % TProgress::kStride == 0) progress.Step(static_cast<double>(done) / total);
      const TDateKey& key = entry.first;
      const TEventEntry& e = entry.second;
      // As in the table, an entry of today or later has not happened yet.
      const bool past = key.Text() < todayText_;
      if (!HasRecord(e)) {
        if (past && historicShown.count(&entry)) historic_.push_back({key, &e});
        continue;
      }
      // (The entry's own facts first: the relative's shape is looked up far away in memory.)
      if (!past) {
        // A death still to come, read or assumed: the person may be alive today.
        if (e.Record.IsIndividual() && KindInfo(e.Kind).EndsLife && Drawable(key, e)) endsLater_.insert(e.Record.Index);
        continue;
      }
      if (!Drawable(key, e)) continue;
      // The lanes the entry goes to: the person's, or the couple's two; under a cap only those kept.
      TRecordIndex people[2] = {kNoRecord, kNoRecord};
      if (e.Record.IsIndividual()) {
        people[0] = e.Record.Index;
      } else {
        const TFamily& family = records_.Family(e.Record.Index);
        people[0] = family.Husband;
        people[1] = family.Wife;
      }
      for (TRecordIndex& person : people) {
        if (person == kNoRecord || !capped_ || Marked(person, kKept)) continue;
        marks_[person] |= kDatedLeftOut;  // a dated entry, but no lane of its own: not undated either
        person = kNoRecord;
      }
      if (people[0] == kNoRecord && people[1] == kNoRecord) continue;
      TChartItem item{YearOfKey(key), e.Kind, texts_.Date(e), texts_.Description(e)};
      if (people[0] != kNoRecord) AddItem(people[0], people[1] != kNoRecord ? item : std::move(item));
      if (people[1] != kNoRecord) AddItem(people[1], std::move(item));
    }
    // A partner outside the window (a cousin's husband) takes no lane from the couple's marriage alone.
    std::erase_if(lanes_, [&](const TChartLane& lane) { return !HasOwnEntry(lane); });
    for (TChartLane& lane : lanes_) FinishLane(lane);
    std::sort(lanes_.begin(), lanes_.end(), TLaneOrder());
    model.Lanes = std::move(lanes_);
    model.FirstYear = std::numeric_limits<double>::max();
    model.LastYear = std::numeric_limits<double>::lowest();
    for (const TChartLane& lane : model.Lanes) {
      model.FirstYear = std::min(model.FirstYear, lane.Start);
      model.LastYear = std::max(model.LastYear, lane.End);
    }
    if (model.Lanes.empty()) model.FirstYear = model.LastYear = today_;
    AddHistoric(model);
    AddUndated(model);
    if (options_.Progress) options_.Progress->Step(1);
    return model;
  }

 private:
  // Whether an entry of a record may be drawn: it has a date, and its relative is within the step limit.
  bool Drawable(const TDateKey& key, const TEventEntry& e) const {
    // An assumed marriage made from a child's undated birth reads "BEF 0000", whose key (year 0, padded with
    // blanks) passes for a date: there is nothing to draw.
    if (key.Year() == 0) return false;
    return !BeyondStepLimit(timeline_.Reach().ShapeText(e.Record).size(), timeline_.Settings().MaxDistance);
  }

  // Under a lane cap: finds the people who would have a lane (an entry of their own, dated and past) and keeps
  // the MaxLanes of them nearest the subject by steps, the first reached first among those as near. Returns
  // how many are left out.
  std::size_t ChooseLanes(const TProgressSpan& progress) {
    marks_.assign(records_.IndividualCount(), 0);
    const double total = static_cast<double>(timeline_.Events().size());
    std::size_t done = 0;
    for (const auto& entry : timeline_.Events()) {
      if (++done % TProgress::kStride == 0) progress.Step(static_cast<double>(done) / total);
      const TEventEntry& e = entry.second;
      if (!HasRecord(e) || !e.Record.IsIndividual() || !IsOwnKind(e.Kind)) continue;
      if (!(entry.first.Text() < todayText_) || !Drawable(entry.first, e)) continue;
      marks_[e.Record.Index] |= kWithLane;
    }
    const TRelativeReach& reach = timeline_.Reach();
    std::vector<std::pair<std::size_t, TRecordIndex>> byDistance;  // (steps, person) in the order reached
    for (const TRecordRef ref : reach.Reached()) {
      if (ref.IsIndividual() && Marked(ref.Index, kWithLane)) {
        byDistance.emplace_back(reach.ShapeText(ref).size() / 2, ref.Index);
      }
    }
    std::stable_sort(byDistance.begin(), byDistance.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    capped_ = true;
    const std::size_t kept = std::min(byDistance.size(), options_.MaxLanes);
    for (std::size_t i = 0; i < kept; ++i) marks_[byDistance[i].second] |= kKept;
    // The subject is 0 steps away and so first, unless the walk met another at 0 steps before: kept all the same.
    const TRecordIndex subject = timeline_.Subject();
    if (subject != kNoRecord && Marked(subject, kWithLane) && !Marked(subject, kKept)) {
      marks_[byDistance[kept - 1].second] &= static_cast<uint8_t>(~kKept);
      marks_[subject] |= kKept;
    }
    return byDistance.size() - kept;
  }

  // Whether an entry of this kind is the person's own, not a couple's.
  static bool IsOwnKind(TEntryKind kind) {
    return kind != TEntryKind::Marriage && kind != TEntryKind::AssumedMarriage && kind != TEntryKind::Divorce;
  }

  void AddItem(TRecordIndex person, TChartItem item) {
    auto [at, added] = laneOf_.try_emplace(person, lanes_.size());
    if (added) lanes_.push_back(NewLane(person));
    lanes_[at->second].Items.push_back(std::move(item));
  }

  TChartLane NewLane(TRecordIndex person) const {
    const TRelativeReach& reach = timeline_.Reach();
    const TIndividual& individual = records_.Individual(person);
    const TRecordRef ref{TRecordKind::Individual, person};
    TChartLane lane;
    lane.Person = person;
    lane.Name = std::string(individual.Name.empty() ? individual.Id : individual.Name);
    if (timeline_.Settings().TidyNames) {
      const std::string tidy = TidyName(individual.Name);
      lane.Name = tidy.empty() ? std::string(individual.Id) : tidy;
    }
    lane.Code = reach.CodeOf(ref);
    const std::string_view shape = reach.ShapeText(ref);
    lane.IsSubject = shape == "s";
    lane.Relationship = lane.IsSubject ? "subject" : reach.Relationship(ref);
    lane.Generation = detail::GenerationOfShape(shape);
    return lane;
  }

  // Whether the person has an entry of their own, not only a family's.
  static bool HasOwnEntry(const TChartLane& lane) {
    return std::any_of(lane.Items.begin(), lane.Items.end(), [](const TChartItem& item) { return IsOwnKind(item.Kind); });
  }

  // The bar of a lane from its entries, which are in timeline order.
  void FinishLane(TChartLane& lane) const {
    const TChartItem* birth = nullptr;
    const TChartItem* death = nullptr;
    const TChartItem* assumed = nullptr;
    for (const TChartItem& item : lane.Items) {
      const TEntryKindInfo& info = KindInfo(item.Kind);
      if (info.StartsLife && !birth) birth = &item;
      if (item.Kind == TEntryKind::AssumedDeath) {
        if (!assumed) assumed = &item;
      } else if (info.EndsLife && !death) {
        death = &item;
      }
    }
    const bool living = !death && !assumed && endsLater_.count(lane.Person) > 0;
    double first = std::numeric_limits<double>::max();
    double last = std::numeric_limits<double>::lowest();
    for (const TChartItem& item : lane.Items) {
      first = std::min(first, item.Year);
      last = std::max(last, item.Year);
    }
    lane.StartKnown = birth != nullptr;
    lane.Start = birth ? birth->Year : first;
    if (death) {
      lane.EndKind = TBarEnd::Death;
      lane.End = death->Year;
    } else if (assumed) {
      lane.EndKind = TBarEnd::AssumedDeath;
      lane.End = assumed->Year;
    } else if (living) {
      lane.EndKind = TBarEnd::Living;
      lane.End = today_;
    } else {
      lane.EndKind = TBarEnd::Unknown;
      lane.End = last;
    }
    // Entries the file dates before the birth or after the death still sit on the bar.
    lane.Start = std::min(lane.Start, first);
    lane.End = std::max(lane.End, last);
  }

  void AddHistoric(TChartModel& model) const {
    if (model.Lanes.empty()) return;
    for (const auto& [key, e] : historic_) {
      const std::string date = texts_.Date(*e);
      const auto [from, to] = detail::HistoricSpan(date, key);
      if (to < model.FirstYear || from > model.LastYear) continue;
      model.Historic.push_back({from, to, date, texts_.Description(*e)});
    }
  }

  // The people the walk reached within the window who have no lane: none of their entries has a date. Under a
  // cap, as many as the lanes at most, the nearest by steps, and a last line that counts the others.
  void AddUndated(TChartModel& model) const {
    const TRelativeReach& reach = timeline_.Reach();
    const TTimelineSettings& s = timeline_.Settings();
    const TGenerationWindow window = TGenerationWindow::Of(s);
    std::vector<std::pair<std::size_t, TRecordIndex>> byDistance;  // (steps, person) in the order reached
    for (const TRecordRef ref : reach.Reached()) {
      // One whose lane the cap left out is not undated.
      if (!ref.IsIndividual() || laneOf_.count(ref.Index) || Marked(ref.Index, kWithLane | kDatedLeftOut)) {
        continue;
      }
      const std::string_view shape = reach.ShapeText(ref);
      if (!window.Holds(reach.LevelOf(ref)) || BeyondStepLimit(shape.size(), s.MaxDistance)) continue;
      byDistance.emplace_back(shape.size() / 2, ref.Index);
    }
    std::size_t leftOut = 0;
    if (capped_ && byDistance.size() > options_.MaxLanes) {
      std::stable_sort(byDistance.begin(), byDistance.end(),
                       [](const auto& a, const auto& b) { return a.first < b.first; });
      leftOut = byDistance.size() - options_.MaxLanes;
      byDistance.resize(options_.MaxLanes);
    }
    std::vector<TChartLane> undated;
    undated.reserve(byDistance.size());
    for (const auto& [steps, person] : byDistance) undated.push_back(NewLane(person));
    std::sort(undated.begin(), undated.end(), TLaneOrder());
    for (const TChartLane& lane : undated) model.Undated.push_back(lane.Label());
    if (leftOut > 0) {
      model.Undated.push_back("\xE2\x80\xA6 and " + GroupedNumber(static_cast<long long>(leftOut)) +
                              (leftOut == 1 ? " more" : " more, farther from the subject"));
    }
  }

  const TTimeline& timeline_;
  const TChartOptions& options_;
  const TRecordList& records_;
  const TEntryTexts texts_;
  const double today_;
  const std::string todayText_;  // "yyyymmdd"
  std::vector<TChartLane> lanes_;
  std::unordered_map<TRecordIndex, std::size_t> laneOf_;
  std::unordered_set<TRecordIndex> endsLater_;  // people whose death or assumed death is still to come
  std::vector<std::pair<TDateKey, const TEventEntry*>> historic_;
  // Under a lane cap, marks by individual: who would have a lane (an own entry, dated and past), who keeps it,
  // and whom a dated entry was about though the cap left them out (a partner's share of a marriage).
  enum : uint8_t { kWithLane = 1, kKept = 2, kDatedLeftOut = 4 };
  bool capped_ = false;
  std::vector<uint8_t> marks_;
  bool Marked(TRecordIndex person, uint8_t mark) const { return !marks_.empty() && (marks_[person] & mark) != 0; }
};

}  // namespace

bool IsMarkerKind(TEntryKind kind) {
  switch (kind) {
    case TEntryKind::Marriage:
    case TEntryKind::AssumedMarriage:
    case TEntryKind::Divorce:
    case TEntryKind::Occupation:
    case TEntryKind::Residence: return true;
    default: return false;
  }
}

std::string TChartLane::Label() const {
  if (Relationship.empty()) return Name;
  return Name + " (" + Relationship + ")";
}

double YearOfKey(const TDateKey& key) { return YearWithMonthDay(key.Year(), key.Month(), key.Day()); }

double YearOfToday(std::string_view yyyymmdd) {
  int year = 0;
  for (char c : yyyymmdd.substr(0, 4)) year = c >= '0' && c <= '9' ? year * 10 + (c - '0') : year;
  return YearWithMonthDay(year, TwoDigits(yyyymmdd, 4), TwoDigits(yyyymmdd, 6));
}

TChartModel MakeChartModel(const TTimeline& timeline, const TChartOptions& options) {
  return TChartMaker(timeline, options).Make();
}

std::string LanesLeftOutText(const TChartModel& model, std::size_t maxLanes) {
  if (model.LanesLeftOut == 0) return {};
  return GroupedNumber(static_cast<long long>(model.LanesLeftOut)) +
         (model.LanesLeftOut == 1 ? " lane of the farthest relatives is" : " lanes of the farthest relatives are") +
         " left out: the chart shows the " + GroupedNumber(static_cast<long long>(maxLanes)) +
         " nearest the subject.";
}

namespace detail {

int GenerationOfShape(std::string_view shape) {
  int generation = 0;
  for (char c : shape) generation += c == 'u' ? 1 : c == 'c' ? -1 : 0;
  return generation;
}

std::pair<double, double> HistoricSpan(std::string_view dateText, const TDateKey& key) {
  const double from = YearOfKey(key);
  std::string upper(dateText);
  for (char& c : upper) c = UpperAscii(c);
  // The second date of a range: after " AND ", " TO " or "-". A "/" is no range: it double-dates a year
  // ("10 FEB 1700/01").
  std::size_t cut = std::string::npos;
  std::size_t skip = 0;
  for (std::string_view mark : {" AND ", " TO ", "-"}) {
    const std::size_t at = upper.find(mark);
    if (at != std::string::npos && at < cut) {
      cut = at;
      skip = mark.size();
    }
  }
  if (cut == std::string::npos) return {from, from};
  const TDateKey second = TDateKey::OfDate(std::string_view(upper).substr(cut + skip));
  if (second.HasNoDate() || second.Year() < 1000) return {from, from};
  // A range that ends in its year runs to the end of that year when it gives no month.
  double to = YearOfKey(second);
  if (second.Month() == 0) to += 1;
  return {from, std::max(from, to)};
}

}  // namespace detail
}  // namespace yorvane
