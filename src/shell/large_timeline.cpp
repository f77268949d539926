// The question before a large timeline is shown.
#include "shell/large_timeline.h"

#include <QStringList>

#include <map>

#include "platform/number_words.h"
#include "shell/dialogs.h"
#include "timeline/entry_texts.h"
#include "timeline/timeline.h"

namespace yorvane {

// Timelines built with a step limit are never asked about. Counting stops at the first relative
// row past the limit: a timeline of 337,003 rows stops after 20,001.
bool IsLargeTimeline(const TTimeline& timeline) {
  if (timeline.Settings().MaxDistance > 0) return false;
  std::size_t rows = 0;
  for (const TGridRow& row : timeline.Rows()) {
    if (row.Entry && HasRecord(row.Entry->second) && ++rows > kLargeTimelineRows) return true;
  }
  return false;
}

int OfferedStepLimit(const TTimeline& timeline) {
  // Rows by steps: half the length of a record's shape is the step limit it passes (see BeyondStepLimit).
  std::map<std::size_t, std::size_t> rowsAt;
  for (const TGridRow& row : timeline.Rows()) {
    // Rows with no entry are skipped; entries without a record count at step 0.
    if (!row.Entry) continue;
    const TEventEntry& e = row.Entry->second;
    ++rowsAt[HasRecord(e) ? timeline.Reach().ShapeText(e.Record).size() / 2 : 0];
  }
  std::size_t rows = 0;
  int offered = 1;
  // Steps are walked in ascending order, adding up rows. Example: {0:100, 1:5000, 2:14000,
  // 3:50000} gives totals 100, 5100, 19100 and 69100, so the walk stops at step 3 and offers 2.
  for (const auto& [steps, count] : rowsAt) {
    rows += count;
    if (rows > kLargeTimelineRows) break;
    if (steps >= 1) offered = static_cast<int>(steps);
  }
  return offered;
}

TLargeTimelineAnswer AskAboutLargeTimeline(TDialogs& dialogs, QWidget* parent, const TTimeline& timeline) {
  const int offered = OfferedStepLimit(timeline);
  const QString rows = QString::fromStdString(GroupedNumber(static_cast<long long>(timeline.EntryRowCount())));
  const QString steps = offered == 1 ? QStringLiteral("1 step") : QString::number(offered) + " steps";
  const QString text =
      QString::fromStdString(timeline.SubjectTitle()) + " has " + rows +
      " rows, most of them distant relatives: showing them all takes long and much memory.\n\n"
      "A step limit keeps the relatives within so many steps of the subject (File > Options, Step limit); " +
      steps + " keeps the rows under " + QString::fromStdString(GroupedNumber(kLargeTimelineRows)) + ".";
  bool dontAsk = false;
  const int button = dialogs.ChooseWithCheckBox(
      parent, text, {"Limit to " + steps, QStringLiteral("Show all rows")}, QStringLiteral("Don't ask again"), dontAsk);
  TLargeTimelineAnswer answer;
  // Only the first button limits; the other button or a closed box (any other result) shows all.
  answer.StepLimit = button == 0 ? offered : 0;
  answer.DontAskAgain = dontAsk;
  return answer;
}

}  // namespace yorvane
