// The status bar of the main window.
#include "shell/status_bar.h"

#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "family/duplicate_ids.h"
#include "family/overlong_lines.h"
#include "shell/background_task.h"
#include "shell/unread_dates_dialog.h"

namespace yorvane {

// A fixed US English locale makes the separator a comma whatever the system's locale: 1735 gives
// "1,735".
QString CountText(long long count) { return QLocale(QLocale::English, QLocale::UnitedStates).toString(count); }

QString ListedText(std::size_t listed, const TListingCount& count) {
  QString text = CountText((long long)listed) + " of " + CountText((long long)count.People) +
                 (count.People == 1 ? " person listed" : " people listed");
  // The reason clause is chosen by which counts are above zero. For listed 1735, People 3010,
  // NoBirthDate 5 and OtherId 0 it gives "1,735 of 3,010 people listed: the others have no dated
  // birth or christening".
  if (count.NoBirthDate > 0 && count.OtherId > 0) {
    text += ": the others have no dated birth or christening, or an id that does not begin with I";
  } else if (count.NoBirthDate > 0) {
    text += ": the others have no dated birth or christening";
  } else if (count.OtherId > 0) {
    text += ": the others have an id that does not begin with I";
  }
  return text;
}

TStatusBar::TStatusBar(TBackgroundTask& task, QWidget* parent) : QStatusBar(parent), task_(task) {
  setObjectName("StatusBar");
  // Every label is a child of the status bar, which owns and deletes it.
  auto label = [this](const char* name) {
    auto* l = new QLabel(this);
    l->setObjectName(name);
    return l;
  };
  file_ = label("StatusFile");
  people_ = label("StatusPeople");
  listed_ = label("StatusListed");
  rows_ = label("StatusRows");
  note_ = label("StatusNote");
  unreadDates_ = new QPushButton(this);
  unreadDates_->setObjectName("StatusUnreadDates");
  unreadDates_->setFlat(true);
  unreadDates_->setCursor(Qt::PointingHandCursor);
  unreadDates_->setToolTip(QStringLiteral("Show the dates that could not be read"));
  connect(unreadDates_, &QPushButton::clicked, this, &TStatusBar::UnreadDatesClicked);
  manyIndividuals_ = label("StatusManyIndividuals");
  overlongLines_ = label("StatusOverlongLines");
  step_ = label("StatusStep");
  bar_ = new QProgressBar(this);
  bar_->setObjectName("StatusProgress");
  // The range 0 to 1000 matches UpdateProgress, which scales task_.Fraction() by 1000: a fraction
  // of 0.25 shows as 250.
  bar_->setRange(0, 1000);
  bar_->setTextVisible(false);
  bar_->setMaximumWidth(180);
  cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  cancel_->setObjectName("StatusCancel");
  // Cancel only asks the task to stop. The progress widgets stay until the task's Finished signal
  // hides them.
  connect(cancel_, &QPushButton::clicked, this, [this] { task_.Cancel(); });
  addWidget(file_);
  addWidget(people_);
  addWidget(listed_);
  addWidget(rows_);
  addWidget(unreadDates_);
  addWidget(manyIndividuals_);
  addWidget(overlongLines_);
  // Stretch 1 lets the note take the spare width. Permanent widgets sit at the right, and the
  // progress widgets stay hidden until a step starts.
  addWidget(note_, 1);
  addPermanentWidget(step_);
  addPermanentWidget(bar_);
  addPermanentWidget(cancel_);
  step_->hide();
  bar_->hide();
  cancel_->hide();
  // Starts out as "No file open", with no rows and every finding hidden.
  ShowFile({}, 0);
  ShowRows(-1);
  ShowUnreadDates(0);
  ShowManyIndividuals({});
  ShowOverlongLines({});

  timer_ = new QTimer(this);
  // Polls the task 20 times a second, and only while a step runs.
  timer_->setInterval(50);
  connect(timer_, &QTimer::timeout, this, &TStatusBar::UpdateProgress);
  connect(&task_, &TBackgroundTask::Started, this, &TStatusBar::StepStarted);
  connect(&task_, &TBackgroundTask::Finished, this, &TStatusBar::StepFinished);
}

void TStatusBar::ShowFile(const QString& fileName, std::size_t people) {
  file_->setText(fileName.isEmpty() ? QStringLiteral("No file open") : fileName);
  // The people count is blank without a file. The listed text belonged to the file shown before,
  // so it is cleared.
  people_->setText(fileName.isEmpty() ? QString() : CountText((long long)people) + (people == 1 ? " person" : " people"));
  listed_->clear();
}

void TStatusBar::ShowListed(std::size_t listed, const TListingCount& count) { listed_->setText(ListedText(listed, count)); }

void TStatusBar::ShowRows(long long rows) {
  // Any negative number clears the text.
  rows_->setText(rows < 0 ? QString() : CountText(rows) + (rows == 1 ? " row" : " rows"));
}

void TStatusBar::ShowNote(const QString& text) { note_->setText(text); }

void TStatusBar::ShowUnreadDates(std::size_t count) {
  unreadDates_->setText(UnreadDatesText(count));
  unreadDates_->setVisible(count > 0);
}

void TStatusBar::ShowManyIndividuals(const std::vector<std::string>& ids) {
  QStringList listed;
  for (const std::string& id : ids) listed << QString::fromStdString(id);
  manyIndividuals_->setText(ids.empty() ? QString() : QString::fromStdString(ManyIndividualsCountText(ids.size())));
  // The tooltip names every id, joined by ", ".
  manyIndividuals_->setToolTip(listed.join(QStringLiteral(", ")));
  manyIndividuals_->setVisible(!ids.empty());
}

void TStatusBar::ShowOverlongLines(std::span<const std::size_t> lines) {
  overlongLines_->setText(lines.empty() ? QString() : QString::fromStdString(OverlongLinesCountText(lines.size())));
  overlongLines_->setToolTip(QString::fromStdString(OverlongLinesText(lines)));
  overlongLines_->setVisible(!lines.empty());
}

void TStatusBar::StepStarted() {
  // Clearing the note here is what makes a note last only until the next step.
  note_->clear();
  step_->setText(task_.What());
  // The bar is reset to 0 before it shows, so it never shows the last step's end value.
  bar_->setValue(0);
  step_->show();
  bar_->show();
  cancel_->show();
  timer_->start();
}

void TStatusBar::StepFinished() {
  timer_->stop();
  step_->hide();
  bar_->hide();
  cancel_->hide();
}

// The conversion truncates: a fraction of 0.9996 shows as 999.
void TStatusBar::UpdateProgress() { bar_->setValue(int(task_.Fraction() * 1000)); }

}  // namespace yorvane
