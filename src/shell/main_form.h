// The main window: the subject list on the left, the timeline on the right, and the File and Help menus.
// It holds the open file and the shown timeline as values, runs loads and builds on another thread with
// copies of what they read, and adds nothing to the timeline itself.
#pragma once

#include <QMainWindow>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/dialogs.h"
#include "shell/help_system.h"
#include "shell/settings_store.h"
#include "shell/subject_history.h"
#include "timeline/row_view.h"
#include "timeline/build.h"
#include "timeline/open_file.h"
#include "timeline/timeline.h"
#include "timeline/timeline_settings.h"

class QAction;
class QHelpEvent;
class QLabel;
class QMenu;
class QPrinter;
class QSplitter;
class QTabWidget;
class QTableView;

namespace yorvane {

class TBackgroundTask;
class TListExtrasMaker;
class TResultsModel;
class TChartView;
class TRowFilterBar;
class TSearchBox;
class TStartHint;
class TStatusBar;
class TSubjectListModel;
struct TListExtras;

// The file to save and its 1-based save dialog type index: a name that ends in the extension of one of the
// types (any case) is saved as that type, whichever type was chosen ("opts.xlsx" with .xls chosen is an
// .xlsx file); any other name gets the chosen type's extension ("Victoria Hanover (I1)" and .xls give
// "Victoria Hanover (I1).xls").
struct TSaveTarget {
  QString FileName;
  int TypeIndex = 1;
};
TSaveTarget SaveTargetOf(const QString& fileName, int typeIndex);

// The file name the save dialog proposes: the subject's title without its bracketed parts, then the id in
// brackets ("Mary (Polly) Jones (Id: I3)" and "I3" give "Mary Jones (I3)").
QString ProposedSaveName(const std::string& subjectTitle, const std::string& subjectId);

class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  explicit TMainForm(std::shared_ptr<TDialogs> dialogs = std::make_shared<TQtDialogs>(), QWidget* parent = nullptr);
  ~TMainForm() override;

  // The settings of the next build, the open file (null before the first load), the chosen subject's id
  // (empty until one is chosen) and the timeline shown (null while none is).
  const TTimelineSettings& Settings() const { return settings_; }
  const std::shared_ptr<const TOpenFile>& OpenFile() const { return file_; }
  const std::string& SubjectId() const { return subjectId_; }
  const std::shared_ptr<const TTimeline>& Timeline() const { return timeline_; }
  // Makes these the settings of the next build, as the Options dialog does when it closes (without building).
  void ApplySettings(TTimelineSettings settings) { settings_ = std::move(settings); }
  const TSettingsStore& Store() const { return store_; }
  THelpSystem& Help() { return help_; }

  // File > Open: asks for a GEDCOM file, remembers its folder and puts it first among the recent files.
  void BrowseButClick();
  // File > SaveAs: asks for a file name and type and writes the timeline.
  void SaveButClick();
  // File > Export Chart: asks for a file name and writes the chart as SVG, PNG or PDF.
  void ExportChartClick();
  // File > Export as PDF: the timeline's printed pages as a PDF document (Save As with that type chosen), or
  // the chart's PDF when the Chart tab is shown.
  void ExportPdfClick();
  // File > Export as Web Page: Save As with the web page type chosen.
  void ExportWebPageClick();
  // File > Print (Ctrl+P): the timeline's pages, or the chart when the Chart tab is shown, on the printer the
  // user sets up; the paper and its orientation are remembered for the next print.
  void PrintClick();
  // File > Print Preview: the pages Print would print, on the paper last printed on.
  void PrintPreviewClick();
  // Whether the Chart tab is shown, so that printing prints the chart.
  bool ChartShown() const;
  // Selects the grid row of the date and sentence (a click on the chart).
  void SelectResultRow(const QString& date, const QString& sentence);
  TChartView* ChartView() const { return chartView_; }
  // File > Options: the options dialog; the timeline is rebuilt with the new settings when it closes, and
  // the file read again when the reading of dates changed.
  void OptsButClick();
  // The list of the open file's dates that could not be read (the status bar's count, clicked); its button
  // turns on the reading of every date form and reads the file again.
  void ShowUnreadDates();
  // Loads the open file again, keeping the subject.
  void ReloadFile();
  // Turns on every setting of readable rows (the start hint's switch), reading the open file again.
  void MakeRowsReadable();
  // Whether the edited settings change what a load makes, so that the open file is read again.
  bool ReadsAgain(const TTimelineSettings& edited) const;
  // Shows, over an empty subject list of an open file, why no one is listed.
  void ShowEmptyListNote();
  // File > Exit.
  void QuitButClick();
  void HelpMenuHelpClick();
  void HelpMenuAboutClick();
  // A recent file was chosen from the File menu (position counted from 1).
  void HistoryFilesClickHistoryItem(int position, const QString& fileName);

  // At start: opens the file given on the command line, or else, when the user asked for it in the options,
  // the file and subject open when the program last closed.
  void OpenAtStart(const QString& fileName);
  // File > Open Example: the example family that comes with the program.
  void OpenExample();
  // Loads a GEDCOM file and lists its subjects, on another thread: the window shows the progress and
  // stays usable, and Cancel keeps the file open before. whenLoaded runs once the file is open. A file that
  // is not GEDCOM, or cannot be read, is named in a message and changes nothing.
  void LoadGedFile(const QString& fileName, std::function<void()> whenLoaded = {});
  // Chooses the subject of the selected line and builds its timeline (double-click, Enter).
  void PersonListBoxDblClick();
  // Builds the timeline of the chosen subject again, on another thread.
  void BuildTimeline();
  // Whether a load or a build is running, and a wait (handling events) until none is and the search and
  // counts of the list have come.
  bool Busy() const;
  void WaitForWork();
  // Cancels the load or build that is running.
  void CancelWork();
  // Gives Description the width the Age and Date columns leave.
  void ResultsBoxResize();
  // The selected rows of the timeline as tab-separated lines, as Ctrl+C copies them.
  QString SelectedRowsText() const;
  // Go > Back and Go > Forward (Alt+Left, Alt+Right): the subject chosen before or after the one shown.
  void GoBack();
  void GoForward();
  // Shows the timeline's rows as the filter bar and the sorted column ask (a header click sorts by its
  // column, then the other way, then in the timeline's order again).
  void ApplyRowView();
  void SortByColumn(int column);
  // Selects the line of a subject id and builds its timeline; false when no line has that id. The subject is
  // the individual at that place among those stored under the id (1: the first, which the id alone names,
  // as a reopened subject is), and its line is selected when it has one.
  bool ChooseSubject(const QString& subjectId, std::size_t placeUnderId = 1);

 protected:
  void closeEvent(QCloseEvent* event) override;
  // A .ged or .gdz file dropped on the window opens.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateControls();
  // Shows what came after the list of the open file: its search (applied to the query typed meanwhile) and
  // its counts in the status bar.
  void ShowListExtras(const std::exception_ptr& failure, TListExtras& extras);
  // Applies the search to the subject list.
  void SubjectsFiltered();
  void MoveIntoSubjects();
  // Chooses the line at the position in the open file's subject list and builds the timeline of that line's
  // individual, also where another comes first under the same id.
  void ChooseLine(int lineIndex);
  // Makes the subject the individual at the record (kNoRecord: the one the id names) and builds its timeline;
  // a step running is cancelled first, and the choice is dropped if another file is open by then.
  void ChooseRecord(const std::string& subjectId, TRecordIndex record);
  // Starts a step on another thread; a step running is cancelled first and this one waits for it.
  void StartWork(const QString& what, std::function<void(TProgress&)> work,
                 std::function<void(std::exception_ptr)> done);
  void ShowCellTip(QHelpEvent* event);
  // Shows a timeline in the grid and the chart (null: none); the one shown before is freed elsewhere.
  void ShowTimeline(std::shared_ptr<const TTimeline> timeline);
  void RestorePlace(const TWindowPlace& place);
  void CreateMenus();
  // Selects a line of the subject list (its position in the file's list) and scrolls to it.
  void SelectLine(int lineIndex);
  // Selects the line of a subject in the list when it has one, and builds its timeline.
  void ChooseFromHistory(const TChosenSubject& subject);
  // What the filter bar and the sorted column ask for.
  TRowView RowView() const;
  // Checks the historic events file the options name and warns of a line it cannot read.
  void CheckEventFile();
  // Save As starting on a type (1-based); the type saved in is remembered for the next Save As when asked.
  void SaveTimeline(int initialType, bool rememberType);
  // Export Chart offering the types, the first chosen at first.
  void ExportChartFile(const QList<TFileType>& types);
  // Prints what is shown, the timeline or the chart, on the printer; fitChart puts the chart on one page.
  int PrintShown(QPrinter& printer, bool fitChart);
  // Asks whether the chart is printed over pages or fitted to one: nothing when the user cancels.
  std::optional<bool> AskChartFit();
  // Puts the printer on the paper last printed on, and asks how the chart is printed when it is shown: whether
  // it is fitted to one page, or nothing when the user cancels.
  std::optional<bool> SetUpPrint(QPrinter& printer);
  void FormCreate();
  void FormClose();
  void RebuildHistoryMenu();
  void UpdateCommands();
  // Runs a command: a failure it does not handle is shown in the error box and the window stays usable.
  template <typename Command>
  void RunCommand(Command&& command);

  std::shared_ptr<TDialogs> dialogs_;
  // Only this window's thread reads and writes these; a step on another thread gets copies of what it needs
  // and hands back a value that replaces one of them here when it ends.
  TTimelineSettings settings_;                  // as the Options dialog last left them
  std::shared_ptr<const TOpenFile> file_;
  std::string subjectId_;
  TRecordIndex subjectRecord_ = kNoRecord;  // the subject's record when chosen by its line, else kNoRecord
  std::shared_ptr<const TTimeline> timeline_;
  TRecordIndex shownRecord_ = kNoRecord;  // subjectRecord_ of the timeline shown
  TSubjectHistory history_;  // the subjects whose timelines were shown, for Back and Forward
  TRowSortColumn sortColumn_ = TRowSortColumn::Timeline;
  bool sortDescending_ = false;
  // The working memory of builds over the open file: lent to the one build that runs.
  std::shared_ptr<TBuildWorkspace> workspace_;
  std::unique_ptr<TBackgroundTask> task_;
  std::function<void()> next_;  // the step to start once the cancelled one has ended
  std::unique_ptr<TListExtrasMaker> listExtras_;  // the search and counts of the list of file_
  TSettingsStore store_;
  THelpSystem help_;

  TSubjectListModel* subjects_ = nullptr;
  TResultsModel* results_ = nullptr;
  QLabel* fileNameBox_ = nullptr;
  QLabel* emptyListNote_ = nullptr;
  QTableView* personListBox_ = nullptr;
  QTableView* resultsBox_ = nullptr;
  TSearchBox* searchBox_ = nullptr;
  TRowFilterBar* rowFilter_ = nullptr;
  TStartHint* startHint_ = nullptr;
  TStatusBar* statusBar_ = nullptr;
  QSplitter* splitter_ = nullptr;
  QAction* fileOpen_ = nullptr;
  QAction* fileOptions_ = nullptr;
  QMenu* fileMenu_ = nullptr;
  QAction* fileSaveAs_ = nullptr;
  QAction* fileExportChart_ = nullptr;
  QAction* fileExportPdf_ = nullptr;
  QAction* fileExportWebPage_ = nullptr;
  QAction* filePrintPreview_ = nullptr;
  QAction* filePrint_ = nullptr;
  QTabWidget* resultTabs_ = nullptr;
  TChartView* chartView_ = nullptr;
  QAction* fileMenuExit_ = nullptr;
  QAction* goBack_ = nullptr;
  QAction* goForward_ = nullptr;
  QList<QAction*> historyActions_;
};

}  // namespace yorvane
