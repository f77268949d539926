// The question asked before a timeline of very many rows is shown: with no step limit, a person of a large
// file gets hundreds of thousands of rows, almost all of them strangers, which take long to show and much
// memory. The window offers to show them all or to rebuild within a step limit.
#pragma once

#include <QString>

#include <cstddef>

class QWidget;

namespace yorvane {

class TDialogs;
class TTimeline;

// A timeline of more rows of relatives than this, built without a step limit, is asked about before it is
// shown. Rows of general history do not count: no step limit takes them away.
inline constexpr std::size_t kLargeTimelineRows = 20000;

// Whether the timeline is asked about: no step limit, and more than kLargeTimelineRows rows of relatives.
bool IsLargeTimeline(const TTimeline& timeline);

// The step limit offered: the largest that keeps the timeline's entry rows at most kLargeTimelineRows, by the
// steps of the people and families the rows are about (events of general history count at any limit);
// at least 1.
int OfferedStepLimit(const TTimeline& timeline);

// What the user answered.
struct TLargeTimelineAnswer {
  int StepLimit = 0;  // 0: show them all; else rebuild within this many steps
  bool DontAskAgain = false;
};

// "Victoria Hanover (Id: I1) has 337,003 rows, most of them distant relatives. …" and its buttons; the box
// closed without a button shows them all.
TLargeTimelineAnswer AskAboutLargeTimeline(TDialogs& dialogs, QWidget* parent, const TTimeline& timeline);

}  // namespace yorvane
