// The main window and its commands.
#include "shell/main_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>

#include <algorithm>
#include <exception>

#include "platform/regex.h"
#include "shell/anchored_layout.h"
#include "shell/busy_cursor.h"
#include "shell/chart_painter.h"
#include "shell/chart_view.h"
#include "shell/grid_models.h"
#include "shell/help_about.h"
#include "shell/options_form.h"
#include "shell/program_icon.h"
#include "spreadsheet/format_registry.h"

namespace yorvane {

const TSaveFileType SaveFileTypes[5] = {
    {"Microsoft Excel 97/2000/XP files (*.xls)", "*.xls", sfidExcel8},
    {"Microsoft Excel 2007 files (*.xlsx)", "*.xlsx", sfidOOXML},
    {"OpenOffice files (*.ods)", "*.ods", sfidOpenDocument},
    {"Text files (*.csv)", "*.csv", sfidCSV},
    {"Text files (tab-delimited *.txt)", "*.txt", sfidCSV},
};

namespace {

constexpr const char* ProgramName = "Yorvane";
// The size of the area the controls are placed in at design time.
constexpr QSize DesignClientSize(702, 631);
constexpr int AgeColumnWidth = 30;
constexpr int DateColumnWidth = 120;

QString Text(const std::string& text) { return QString::fromStdString(text); }

QFont Calibri(int pixels) {
  QFont font(QStringLiteral("Calibri"));
  font.setPixelSize(pixels);
  return font;
}

// A menu caption shows "&" as a mnemonic mark; a path keeps its own "&" doubled.
QString MenuText(const QString& text) { return QString(text).replace('&', "&&"); }

QTableView* NewGrid(QWidget* parent, const char* name, QAbstractItemModel* model) {
  auto* grid = new QTableView(parent);
  grid->setObjectName(name);
  grid->setModel(model);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->setShowGrid(true);
  grid->setWordWrap(false);
  // Rows of one height, so a grid of a million rows needs no measuring.
  grid->verticalHeader()->hide();
  grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
  return grid;
}

}  // namespace

QString ProposedSaveName(const std::string& subjectTitle, const std::string& subjectId) {
  static const TRegex bracketed(R"(\s\(.+?\))");
  QString name = Text(bracketed.ReplaceAll(subjectTitle, "")) + " (" + Text(subjectId) + ")";
  // Names and ids come from the GEDCOM file: a slash in them must not turn the proposed file name into a
  // path into another folder.
  name.replace('/', '-');
  return name;
}

TMainForm::TMainForm(std::shared_ptr<TDialogs> dialogs, QWidget* parent)
    : QMainWindow(parent), dialogs_(std::move(dialogs)) {
  setObjectName("MainForm");
  setWindowTitle(ProgramName);
  setWindowIcon(ProgramIcon());
  setFont(Calibri(13));
  CreateControls();
  CreateMenus();
  FormCreate();
}

TMainForm::~TMainForm() {
  // The grids read the core's rows: they go before the core does, and their events no longer reach us.
  personListBox_->removeEventFilter(this);
  resultsBox_->viewport()->removeEventFilter(this);
  delete centralWidget();
}

template <typename Command>
void TMainForm::RunCommand(Command&& command) {
  try {
    command();
  } catch (const std::exception& error) {
    UpdateCommands();
    dialogs_->ShowError(this, QString::fromUtf8(error.what()));
    return;
  }
  UpdateCommands();
}

void TMainForm::CreateControls() {
  auto* client = new QWidget(this);
  setCentralWidget(client);
  auto* layout = new TAnchoredLayout(client, DesignClientSize);

  layout->AddAt(new QLabel(QStringLiteral("Input File"), client), {220, 8, 0, 0});
  fileNameBox_ = new QLabel(client);
  fileNameBox_->setObjectName("FileNameBox");
  fileNameBox_->setAutoFillBackground(true);
  layout->AddAt(fileNameBox_, {288, 8, 200, 15});
  layout->AddAt(new QLabel(QStringLiteral("Subjects (double-click to select)"), client), {29, 30, 0, 0});
  layout->AddAt(new QLabel(QStringLiteral("Results"), client), {220, 30, 0, 0});

  subjects_ = new TSubjectListModel(core_, this);
  personListBox_ = NewGrid(client, "PersonListBox", subjects_);
  personListBox_->horizontalHeader()->hide();
  personListBox_->horizontalHeader()->setStretchLastSection(true);
  personListBox_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  personListBox_->installEventFilter(this);
  connect(personListBox_, &QTableView::doubleClicked, this, &TMainForm::PersonListBoxDblClick);
  layout->AddAt(personListBox_, {29, 50, 155, 544}, TAnchoredLayout::TopLeft | TAnchoredLayout::Bottom);

  // The timeline grid and the chart share the place of the results, as two tabs.
  resultTabs_ = new QTabWidget(client);
  resultTabs_->setObjectName("ResultTabs");
  results_ = new TResultsModel(core_, this);
  resultsBox_ = NewGrid(resultTabs_, "ResultsBox", results_);
  resultsBox_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  resultsBox_->horizontalHeader()->setMinimumSectionSize(0);
  resultsBox_->viewport()->installEventFilter(this);
  resultTabs_->addTab(resultsBox_, QStringLiteral("Timeline"));
  auto* chart = new TChartPane(core_, resultTabs_);
  chartView_ = chart->View();
  connect(chartView_, &TChartView::EntryClicked, this, &TMainForm::SelectResultRow);
  resultTabs_->addTab(chart, QStringLiteral("Chart"));
  layout->AddAt(resultTabs_, {205, 50, 475, 546}, TAnchoredLayout::All);
}

void TMainForm::CreateMenus() {
  fileMenu_ = menuBar()->addMenu(QStringLiteral("File"));
  fileMenu_->setObjectName("FileMenu");
  QAction* open = fileMenu_->addAction(QStringLiteral("&Open"), this, [this] { RunCommand([this] { BrowseButClick(); }); });
  open->setObjectName("FileOpen");
  open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  fileSaveAs_ = fileMenu_->addAction(QStringLiteral("&SaveAs"), this, [this] { RunCommand([this] { SaveButClick(); }); });
  fileSaveAs_->setObjectName("FileSaveAs");
  fileSaveAs_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  fileExportChart_ = fileMenu_->addAction(QStringLiteral("Export &Chart"), this,
                                          [this] { RunCommand([this] { ExportChartClick(); }); });
  fileExportChart_->setObjectName("FileExportChart");
  fileMenu_->addSeparator()->setObjectName("FileMenuSep1");
  QAction* options = fileMenu_->addAction(QStringLiteral("O&ptions"), this, [this] { RunCommand([this] { OptsButClick(); }); });
  options->setObjectName("FileMenuOptions");
  fileMenuExit_ = fileMenu_->addAction(QStringLiteral("&Exit"), this, &TMainForm::QuitButClick);
  fileMenuExit_->setObjectName("FileMenuExit");
  fileMenuExit_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

  QMenu* helpMenu = menuBar()->addMenu(QStringLiteral("Help"));
  helpMenu->setObjectName("MenuHelp");
  helpMenu->addAction(QStringLiteral("Help"), this, &TMainForm::HelpMenuHelpClick)->setObjectName("HelpMenuHelp");
  helpMenu->addAction(QStringLiteral("About"), this, &TMainForm::HelpMenuAboutClick)->setObjectName("HelpMenuAbout");
}

void TMainForm::FormCreate() {
  TWindowPlace place;
  const QScreen* screen = QGuiApplication::primaryScreen();
  store_.LoadSettings(core_.Settings, place, screen ? screen->size() : QSize(1024, 768));
  resize(place.Width, place.Height);
  move(place.Left, place.Top);

  RebuildHistoryMenu();
  core_.ShowMessage = [this](const std::string& text) {
    // The message box wants the normal cursor even in the middle of a build.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    dialogs_->ShowMessage(this, Text(text));
    QApplication::restoreOverrideCursor();
  };
  core_.GedFileName.clear();
  UpdateCommands();
}

void TMainForm::closeEvent(QCloseEvent* event) {
  FormClose();
  event->accept();
}

void TMainForm::FormClose() {
  TWindowPlace place{x(), y(), height(), width()};
  try {
    store_.SaveSettings(core_.Settings, place);
  } catch (const std::exception& error) {
    dialogs_->ShowError(this, QString::fromUtf8(error.what()));
  }
  help_.CloseAll();
}

void TMainForm::UpdateCommands() {
  fileSaveAs_->setEnabled(core_.CanSave());
  fileExportChart_->setEnabled(core_.CanSave());
}

void TMainForm::RebuildHistoryMenu() {
  for (QAction* action : historyActions_) {
    fileMenu_->removeAction(action);
    // The action may be the one being triggered now: it goes later, and its name goes at once.
    action->setObjectName(QString());
    action->deleteLater();
  }
  historyActions_.clear();
  const QStringList entries = TRecentFiles(store_).Read();
  if (entries.isEmpty()) return;
  // The entries stand between separators, just above Exit.
  auto addBeforeExit = [this](QAction* action) {
    fileMenu_->insertAction(fileMenuExit_, action);
    historyActions_.append(action);
  };
  auto separator = [this] {
    auto* action = new QAction(fileMenu_);
    action->setSeparator(true);
    return action;
  };
  addBeforeExit(separator());
  for (int n = 0; n < entries.size(); ++n) {
    const int position = n + 1;
    const QString path = entries[n];
    auto* action = new QAction("&" + QString::number(position) + " " + MenuText(path), fileMenu_);
    action->setObjectName("HistoryFile" + QString::number(position));
    connect(action, &QAction::triggered, this, [this, position, path] {
      RunCommand([&] { HistoryFilesClickHistoryItem(position, path); });
    });
    addBeforeExit(action);
  }
  addBeforeExit(separator());
}

void TMainForm::BrowseButClick() {
  const auto chosen = dialogs_->OpenFileName(this, QStringLiteral("Choose File to Process"),
                                             store_.ReadStartFolder(ini::Input),
                                             {{QStringLiteral("GEDCOM files (*.ged)"), QStringLiteral("*.ged")}});
  // Cancelling changes nothing: the open file stays the source named by the next timeline.
  if (!chosen) return;
  store_.WriteStartFolder(ini::Input, *chosen);
  TRecentFiles(store_).Add(*chosen);
  RebuildHistoryMenu();
  LoadGedFile(*chosen);
}

void TMainForm::HistoryFilesClickHistoryItem(int position, const QString& fileName) {
  const TRecentFiles recent(store_);
  recent.SetLastItemIndex(position);
  if (QFileInfo::exists(fileName)) {
    // The entry keeps its place in the list.
    LoadGedFile(fileName);
  } else {
    recent.Remove(fileName);
    RebuildHistoryMenu();
  }
}

void TMainForm::LoadGedFile(const QString& fileName) {
  {
    TBusyCursor busy;
    TModelChange subjectsChange(*subjects_);
    TModelChange resultsChange(*results_);
    // A file that cannot be read throws here, and the window keeps showing the file open before.
    core_.LoadGedFile(fileName.toStdString());
  }
  chartView_->Invalidate();
  fileNameBox_->setText(QFileInfo(fileName).fileName());
  fileNameBox_->setToolTip(fileName);
  setWindowTitle(QStringLiteral("Yorvane from ") + fileName);
}

void TMainForm::PersonListBoxDblClick() {
  RunCommand([this] {
    // The top row of the selection; without one, the current row.
    const QModelIndexList selected = personListBox_->selectionModel()->selectedRows();
    const QModelIndex current = personListBox_->currentIndex();
    int row = selected.isEmpty() ? (current.isValid() ? current.row() : 0) : selected.front().row();
    for (const QModelIndex& index : selected) row = std::min(row, index.row());
    core_.ChooseSubjectLine(subjects_->Line(row).toStdString());
    BuildTimeline();
  });
}

void TMainForm::BuildTimeline() {
  if (core_.SubjectId.empty()) return;
  TBusyCursor busy;
  TModelChange change(*results_);
  chartView_->Invalidate();
  core_.BuildTimeline();
}

bool TMainForm::ChooseSubject(const QString& subjectId) {
  const auto& ids = core_.SubjectIds();
  for (std::size_t row = 0; row < ids.size(); ++row) {
    if (ids[row] == subjectId.toStdString()) {
      const QModelIndex index = subjects_->index(int(row), 0);
      personListBox_->setCurrentIndex(index);
      personListBox_->scrollTo(index, QAbstractItemView::PositionAtCenter);
      PersonListBoxDblClick();
      return true;
    }
  }
  return false;
}

void TMainForm::ResultsBoxResize() {
  // No minimum: a narrow window leaves Description narrow, as the user sees.
  resultsBox_->setColumnWidth(0, AgeColumnWidth);
  resultsBox_->setColumnWidth(1, DateColumnWidth);
  resultsBox_->setColumnWidth(2, resultsBox_->viewport()->width() - AgeColumnWidth - DateColumnWidth);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == personListBox_ && event->type() == QEvent::KeyPress) {
    const auto key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      PersonListBoxDblClick();
      return true;
    }
  }
  if (watched == resultsBox_->viewport() && event->type() == QEvent::Resize) ResultsBoxResize();
  return QMainWindow::eventFilter(watched, event);
}

void TMainForm::SaveButClick() {
  QList<TFileType> types;
  for (const auto& type : SaveFileTypes) types.append(TFileType{type.Description, type.Pattern});
  QString initial = store_.ReadStartFolder(ini::Output);
  if (!initial.endsWith('/') && !initial.endsWith(QDir::separator())) initial += QDir::separator();
  initial += ProposedSaveName(core_.SubjectTitle, core_.SubjectId);

  const std::optional<TSaveChoice> choice = AskSaveFile(QStringLiteral("Save Timeline to File"), initial, types);
  if (!choice) return;
  const int typeIndex = std::clamp(choice->TypeIndex, 1, int(std::size(SaveFileTypes)));
  store_.WriteStartFolder(ini::Output, choice->FileName);
  std::vector<std::string> cuts;
  {
    TBusyCursor busy;
    cuts = core_.WriteTimelineFile(choice->FileName.toStdString(), SaveFileTypes[typeIndex - 1].FormatId);
  }
  // What the file could not hold is told once it is saved.
  if (!cuts.empty()) {
    QString text = QFileInfo(choice->FileName).fileName() + " could not hold the whole timeline:";
    for (const std::string& cut : cuts) text += "\n" + QString::fromStdString(cut);
    dialogs_->ShowMessage(this, text);
  }
}

std::optional<TSaveChoice> TMainForm::AskSaveFile(const QString& title, QString initial, const QList<TFileType>& types,
                                                  const std::function<void(TSaveChoice&)>& complete) {
  for (;;) {
    std::optional<TSaveChoice> choice = dialogs_->SaveFileName(this, title, initial, types);
    if (!choice) return std::nullopt;
    if (complete) complete(*choice);
    const QFileInfo target(choice->FileName);
    initial = choice->FileName;
    if (!target.absoluteDir().exists()) {
      dialogs_->ShowMessage(this, target.absolutePath() + "\nThe folder does not exist.");
      continue;
    }
    if (target.exists() &&
        !dialogs_->Confirm(this, target.fileName() + " already exists.\nDo you want to replace it?")) {
      continue;
    }
    return choice;
  }
}

void TMainForm::ExportChartClick() {
  const QList<TFileType> types{{QStringLiteral("SVG pictures (*.svg)"), QStringLiteral("*.svg")},
                               {QStringLiteral("PNG pictures (*.png)"), QStringLiteral("*.png")},
                               {QStringLiteral("PDF documents (*.pdf)"), QStringLiteral("*.pdf")}};
  QString initial = store_.ReadStartFolder(ini::Output);
  if (!initial.endsWith('/') && !initial.endsWith(QDir::separator())) initial += QDir::separator();
  initial += ProposedSaveName(core_.SubjectTitle, core_.SubjectId) + ".svg";
  // A name without one of the three extensions gets the chosen type's.
  const std::optional<TSaveChoice> choice =
      AskSaveFile(QStringLiteral("Export Chart"), initial, types, [&types](TSaveChoice& chosen) {
        const int typeIndex = std::clamp(chosen.TypeIndex, 1, int(types.size()));
        if (!ChartFileTypeOf(chosen.FileName)) chosen.FileName += types[typeIndex - 1].Pattern.mid(1);
      });
  if (!choice) return;
  store_.WriteStartFolder(ini::Output, choice->FileName);
  TBusyCursor busy;
  ExportChart(chartView_->Layout(), choice->FileName, *ChartFileTypeOf(choice->FileName));
}

void TMainForm::SelectResultRow(const QString& date, const QString& sentence) {
  const auto row = GridRowOf(core_, date.toStdString(), sentence.toStdString());
  if (!row) return;
  // Grid row r is row r - 1 of the view, which shows the rows under the titles.
  const QModelIndex index = results_->index(int(*row) - 1, 2);
  resultsBox_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  resultsBox_->scrollTo(index);
}

void TMainForm::OptsButClick() {
  {
    TOptionsForm options(this, core_.Settings, store_, *dialogs_, help_);
    options.exec();
  }
  // Closing the options rebuilds the timeline of the current subject with the new settings.
  BuildTimeline();
}

void TMainForm::QuitButClick() { close(); }

void TMainForm::HelpMenuHelpClick() { help_.ShowTopic(MainHelpTopic); }

void TMainForm::HelpMenuAboutClick() {
  THelpAbout about(this);
  // Centred over the main window, wherever that is.
  const QRect main = frameGeometry();
  about.move(main.width() / 2 + main.left() - about.width() / 2, main.height() / 2 + main.top() - about.height() / 2);
  about.exec();
}

}  // namespace yorvane
