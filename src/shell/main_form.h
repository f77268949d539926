// The main window: the subject list on the left, the timeline on the right, and the File and Help menus.
// It drives one TTimelineCore and adds nothing to the timeline itself.
#pragma once

#include <QMainWindow>

#include <functional>
#include <memory>
#include <optional>

#include "shell/dialogs.h"
#include "shell/help_system.h"
#include "shell/settings_store.h"
#include "timeline/timeline_core.h"

class QAction;
class QLabel;
class QMenu;
class QTabWidget;
class QTableView;

namespace yorvane {

class TSubjectListModel;
class TResultsModel;
class TChartView;

// One file type of the save dialog and the writer it selects.
struct TSaveFileType {
  const char* Description;
  const char* Pattern;
  int FormatId;
};
extern const TSaveFileType SaveFileTypes[5];

// The file name the save dialog proposes: the subject's title without its bracketed parts, then the id in
// brackets ("Mary (Polly) Jones (Id: I3)" and "I3" give "Mary Jones (I3)").
QString ProposedSaveName(const std::string& subjectTitle, const std::string& subjectId);

class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  explicit TMainForm(std::shared_ptr<TDialogs> dialogs = std::make_shared<TQtDialogs>(), QWidget* parent = nullptr);
  ~TMainForm() override;

  TTimelineCore& Core() { return core_; }
  const TSettingsStore& Store() const { return store_; }
  THelpSystem& Help() { return help_; }

  // File > Open: asks for a GEDCOM file, remembers its folder and puts it first among the recent files.
  void BrowseButClick();
  // File > SaveAs: asks for a file name and type and writes the timeline.
  void SaveButClick();
  // File > Export Chart: asks for a file name and writes the chart as SVG, PNG or PDF.
  void ExportChartClick();
  // Selects the row of the timeline grid with this date and sentence (a click on the chart).
  void SelectResultRow(const QString& date, const QString& sentence);
  TChartView* ChartView() const { return chartView_; }
  // File > Options: the options dialog; the timeline is rebuilt with the new settings when it closes.
  void OptsButClick();
  // File > Exit.
  void QuitButClick();
  void HelpMenuHelpClick();
  void HelpMenuAboutClick();
  // A recent file was chosen from the File menu (position counted from 1).
  void HistoryFilesClickHistoryItem(int position, const QString& fileName);

  // Loads a GEDCOM file and lists its subjects.
  void LoadGedFile(const QString& fileName);
  // Chooses the subject of the selected line and builds its timeline (double-click, Enter).
  void PersonListBoxDblClick();
  // Builds the timeline of the chosen subject again.
  void BuildTimeline();
  // Keeps the Age and Date columns at 30 and 120 pixels and gives the rest to Description.
  void ResultsBoxResize();
  // Selects the line of a subject id and builds its timeline; false when no line has that id.
  bool ChooseSubject(const QString& subjectId);

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateControls();
  void CreateMenus();
  void FormCreate();
  void FormClose();
  void RebuildHistoryMenu();
  // Asks for a file to save under until the user names one in an existing folder and agrees to replace an
  // existing file; nothing when the user cancels. complete adjusts a chosen name before it is checked.
  std::optional<TSaveChoice> AskSaveFile(const QString& title, QString initial, const QList<TFileType>& types,
                                         const std::function<void(TSaveChoice&)>& complete = {});
  void UpdateCommands();
  // Runs a command: a failure it does not handle is shown in the error box and the window stays usable.
  template <typename Command>
  void RunCommand(Command&& command);

  std::shared_ptr<TDialogs> dialogs_;
  TTimelineCore core_;
  TSettingsStore store_;
  THelpSystem help_;

  TSubjectListModel* subjects_ = nullptr;
  TResultsModel* results_ = nullptr;
  QLabel* fileNameBox_ = nullptr;
  QTableView* personListBox_ = nullptr;
  QTableView* resultsBox_ = nullptr;
  QTabWidget* resultTabs_ = nullptr;
  TChartView* chartView_ = nullptr;
  QMenu* fileMenu_ = nullptr;
  QAction* fileSaveAs_ = nullptr;
  QAction* fileExportChart_ = nullptr;
  QAction* fileMenuExit_ = nullptr;
  QList<QAction*> historyActions_;
};

}  // namespace yorvane
