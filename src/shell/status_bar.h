// The status bar of the main window: the open file, its number of people and the number of rows of the
// timeline; while a long step runs, what it is, a progress bar and Cancel.
#pragma once

#include <QStatusBar>

#include <span>
#include <string>
#include <vector>

#include "family/subject_list.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace yorvane {

class TBackgroundTask;

class TStatusBar : public QStatusBar {
  Q_OBJECT

 public:
  TStatusBar(TBackgroundTask& task, QWidget* parent);

  // The open file's name and its number of people; an empty name when no file is open.
  void ShowFile(const QString& fileName, std::size_t people);
  // How many of the open file's people the subject list holds, and why the others are not in it.
  void ShowListed(std::size_t listed, const TListingCount& count);
  // The number of rows of the shown timeline; -1 when none is shown.
  void ShowRows(long long rows);
  // A short note beside the counts ("Load cancelled"), until the next step starts.
  void ShowNote(const QString& text);
  // The number of the open file's dates that could not be read ("1,212 dates not read"), which opens their list
  // when clicked; nothing shown for none.
  void ShowUnreadDates(std::size_t count);
  // What the load found beside the unread dates, each hidden when there is nothing to tell: the ids that
  // name more than one individual ("2 ids name more than one individual", every id in the tooltip), and the
  // lines the reader passed over as damage ("1 line passed over", their numbers in the tooltip).
  void ShowManyIndividuals(const std::vector<std::string>& ids);
  void ShowOverlongLines(std::span<const std::size_t> lines);

 signals:
  void UnreadDatesClicked();

 private:
  void StepStarted();
  void StepFinished();
  void UpdateProgress();

  TBackgroundTask& task_;
  QLabel* file_;
  QLabel* people_;
  QLabel* listed_;
  QLabel* rows_;
  QPushButton* unreadDates_;
  QLabel* manyIndividuals_;
  QLabel* overlongLines_;
  QLabel* note_;
  QLabel* step_;
  QProgressBar* bar_;
  QPushButton* cancel_;
  QTimer* timer_;
};

// A count with thousands separated by commas ("1,735").
QString CountText(long long count);

// "1,735 of 3,010 people listed: the others have no dated birth or christening".
QString ListedText(std::size_t listed, const TListingCount& count);

}  // namespace yorvane
