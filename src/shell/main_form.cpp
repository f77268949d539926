// The main window and its commands.
#include "shell/main_form.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <new>

#include "family/duplicate_ids.h"
#include "family/gedcom_check.h"
#include "platform/regex.h"
#include "shell/background_task.h"
#include "shell/busy_cursor.h"
#include "shell/chart_painter.h"
#include "shell/chart_view.h"
#include "shell/grid_models.h"
#include "shell/search_box.h"
#include "shell/start_hint.h"
#include "shell/status_bar.h"
#include "shell/unread_dates_dialog.h"
#include "shell/help_about.h"
#include "shell/large_timeline.h"
#include "shell/list_extras.h"
#include "shell/options_form.h"
#include "shell/row_filter_bar.h"
#include "shell/wording.h"
#include "shell/program_icon.h"
#include "spreadsheet/format_registry.h"
#include "timeline/background_release.h"
#include "spreadsheet/timeline_formats.h"
#include "timeline/file_names.h"
#include "timeline/historic_events.h"
#include "timeline/memory_shortage.h"
#include "timeline/timeline_sheet.h"

namespace yorvane {

namespace {

constexpr const char* ProgramName = "Yorvane";
constexpr int AgeColumnWidth = 30;
constexpr int DateColumnWidth = 120;
// The subject list's width at the first start, and the window's smallest size.
constexpr int FirstSubjectsWidth = 240;
constexpr QSize MinimumWindowSize(560, 400);

// The message of a failed step.
QString FailureText(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& error) {
    return QString::fromUtf8(error.what());
  } catch (...) {
    return QStringLiteral("Unknown error");
  }
}

QString Text(const std::string& text) { return QString::fromStdString(text); }
QString Latin1(std::string_view text) { return QString::fromLatin1(text.data(), qsizetype(text.size())); }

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
  // Tab goes on to the next control instead of walking the cells.
  grid->setTabKeyNavigation(false);
  // Rows of one height, so a grid of a million rows needs no measuring.
  grid->verticalHeader()->hide();
  grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
  return grid;
}

}  // namespace

TSaveTarget SaveTargetOf(const QString& fileName, int typeIndex) {
  for (const TTimelineFormat& format : TimelineFormats()) {
    if (fileName.endsWith(Latin1(format.Extension), Qt::CaseInsensitive)) return {fileName, TypeIndexOf(format)};
  }
  return {fileName + Latin1(TimelineFormatOfTypeIndex(typeIndex).Extension), typeIndex};
}

QString ProposedSaveName(const std::string& subjectTitle, const std::string& subjectId) {
  return Text(ProposedFileName(subjectTitle, subjectId));
}

TMainForm::TMainForm(std::shared_ptr<TDialogs> dialogs, QWidget* parent)
    : QMainWindow(parent),
      dialogs_(std::move(dialogs)),
      workspace_(std::make_shared<TBuildWorkspace>()),
      task_(std::make_unique<TBackgroundTask>()),
      listExtras_(std::make_unique<TListExtrasMaker>()) {
  setObjectName("MainForm");
  setWindowTitle(ProgramName);
  setWindowIcon(ProgramIcon());
  setFont(Calibri(13));
  setMinimumSize(MinimumWindowSize);
  CreateControls();
  CreateMenus();
  FormCreate();
}

TMainForm::~TMainForm() {
  // A step still running is cancelled and waited for; what it would have handed back is dropped.
  next_ = nullptr;
  task_.reset();
  listExtras_.reset();
  // The grids go first, and their events no longer reach us.
  personListBox_->removeEventFilter(this);
  resultsBox_->removeEventFilter(this);
  resultsBox_->viewport()->removeEventFilter(this);
  delete centralWidget();
}

bool TMainForm::Busy() const { return task_->Running(); }

void TMainForm::WaitForWork() {
  // A load starts the extras of its list as it ends, and may start a build.
  while (task_->Running() || listExtras_->Making()) {
    task_->WaitUntilIdle();
    listExtras_->WaitUntilIdle();
  }
}

void TMainForm::CancelWork() {
  next_ = nullptr;
  task_->Cancel();
}

void TMainForm::StartWork(const QString& what, std::function<void(TProgress&)> work,
                          std::function<void(std::exception_ptr)> done) {
  if (task_->Running()) {
    // The new step waits for the end of the one it replaces.
    next_ = [this, what, work = std::move(work), done = std::move(done)]() mutable {
      StartWork(what, std::move(work), std::move(done));
    };
    task_->Cancel();
    return;
  }
  task_->Start(what, std::move(work), [this, done = std::move(done)](std::exception_ptr failure) {
    done(failure);
    UpdateCommands();
    if (auto next = std::move(next_)) {
      next_ = nullptr;
      next();
    }
  });
  UpdateCommands();
}

template <typename Command>
void TMainForm::RunCommand(Command&& command) {
  try {
    command();
  } catch (const std::bad_alloc&) {
    UpdateCommands();
    dialogs_->ShowError(this, NotEnoughMemorySentence(kToFinishTheCommand));
    return;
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
  auto* layout = new QVBoxLayout(client);
  layout->setContentsMargins(8, 6, 8, 0);

  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(new QLabel(QStringLiteral("Input File"), client));
  fileNameBox_ = new QLabel(client);
  fileNameBox_->setObjectName("FileNameBox");
  fileNameBox_->setAutoFillBackground(true);
  fileRow->addWidget(fileNameBox_, 1);
  layout->addLayout(fileRow);

  // The subject list and the results side by side, the border between them moved by the user.
  splitter_ = new QSplitter(Qt::Horizontal, client);
  splitter_->setObjectName("MainSplitter");
  splitter_->setChildrenCollapsible(false);
  layout->addWidget(splitter_, 1);

  auto* subjectsPanel = new QWidget(splitter_);
  auto* subjectsLayout = new QVBoxLayout(subjectsPanel);
  subjectsLayout->setContentsMargins(0, 0, 0, 0);
  subjectsLayout->addWidget(new QLabel(QStringLiteral("Subjects (double-click to select)"), subjectsPanel));
  searchBox_ = new TSearchBox(subjectsPanel);
  subjectsLayout->addWidget(searchBox_);
  subjects_ = new TSubjectListModel(this);
  personListBox_ = NewGrid(subjectsPanel, "PersonListBox", subjects_);
  personListBox_->horizontalHeader()->hide();
  // The line takes the width the years of the life leave beside it.
  personListBox_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  personListBox_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Fixed);
  personListBox_->setColumnWidth(1, personListBox_->fontMetrics().horizontalAdvance(QStringLiteral("0000\u20130000")) + 12);
  personListBox_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  personListBox_->installEventFilter(this);
  connect(personListBox_, &QTableView::doubleClicked, this, &TMainForm::PersonListBoxDblClick);
  // What an empty list says of itself after a load.
  emptyListNote_ = new QLabel(personListBox_->viewport());
  emptyListNote_->setObjectName("EmptyListNote");
  emptyListNote_->setWordWrap(true);
  emptyListNote_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  emptyListNote_->setMargin(6);
  emptyListNote_->hide();
  subjectsLayout->addWidget(personListBox_, 1);
  subjects_->SetShown(&searchBox_->Shown());
  connect(searchBox_, &TSearchBox::Filtered, this, &TMainForm::SubjectsFiltered);
  connect(searchBox_, &TSearchBox::MoveIntoList, this, &TMainForm::MoveIntoSubjects);

  auto* resultsPanel = new QWidget(splitter_);
  resultsPanel->setObjectName("ResultsPanel");
  auto* resultsLayout = new QVBoxLayout(resultsPanel);
  resultsLayout->setContentsMargins(0, 0, 0, 0);
  resultsLayout->addWidget(new QLabel(QStringLiteral("Results"), resultsPanel));
  rowFilter_ = new TRowFilterBar(resultsPanel);
  connect(rowFilter_, &TRowFilterBar::Changed, this, &TMainForm::ApplyRowView);
  resultsLayout->addWidget(rowFilter_);
  results_ = new TResultsModel(this);
  // The timeline grid and the chart share the place of the results, as two tabs.
  resultTabs_ = new QTabWidget(resultsPanel);
  resultTabs_->setObjectName("ResultTabs");
  resultsBox_ = NewGrid(resultTabs_, "ResultsBox", results_);
  resultsBox_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  resultsBox_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  resultsBox_->horizontalHeader()->setMinimumSectionSize(0);
  // The columns stay where the user drags them; Description takes what they leave.
  resultsBox_->horizontalHeader()->setStretchLastSection(true);
  resultsBox_->setColumnWidth(0, AgeColumnWidth);
  resultsBox_->setColumnWidth(1, DateColumnWidth);
  resultsBox_->horizontalHeader()->setSectionsClickable(true);
  connect(resultsBox_->horizontalHeader(), &QHeaderView::sectionClicked, this, &TMainForm::SortByColumn);
  resultsBox_->installEventFilter(this);
  resultsBox_->viewport()->installEventFilter(this);
  resultTabs_->addTab(resultsBox_, QStringLiteral("Timeline"));
  auto* chart = new TChartPane(resultTabs_);
  chartView_ = chart->View();
  connect(chartView_, &TChartView::EntryClicked, this, &TMainForm::SelectResultRow);
  // The grid's current row is marked on the chart.
  connect(resultsBox_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
    // The grid row the view's row shows, as the filter and the sorting have them.
    const int row = current.isValid() ? results_->GridRow(current.row()) : -1;
    if (row < 0 || !timeline_ || std::size_t(row) >= timeline_->Rows().size()) return chartView_->SelectEntry({}, {});
    const TGridRow& shown = timeline_->Rows()[std::size_t(row)];
    chartView_->SelectEntry(QString::fromUtf8(shown.Date.data(), qsizetype(shown.Date.size())),
                            QString::fromUtf8(shown.Description.data(), qsizetype(shown.Description.size())));
  });
  resultTabs_->addTab(chart, QStringLiteral("Chart"));
  resultsLayout->addWidget(resultTabs_, 1);
  // Until a file is open the timeline area tells how to begin.
  startHint_ = new TStartHint(resultsBox_->viewport());
  connect(startHint_, &TStartHint::OpenChosen, this, [this] { RunCommand([this] { BrowseButClick(); }); });
  connect(startHint_, &TStartHint::ExampleChosen, this, [this] { RunCommand([this] { OpenExample(); }); });
  connect(startHint_, &TStartHint::RecentChosen, this, [this](int position, const QString& path) {
    RunCommand([&] { HistoryFilesClickHistoryItem(position, path); });
  });
  connect(startHint_, &TStartHint::ReadableChosen, this, [this] { RunCommand([this] { MakeRowsReadable(); }); });

  splitter_->setStretchFactor(0, 0);
  splitter_->setStretchFactor(1, 1);

  statusBar_ = new TStatusBar(*task_, this);
  connect(statusBar_, &TStatusBar::UnreadDatesClicked, this, [this] { RunCommand([this] { ShowUnreadDates(); }); });
  setStatusBar(statusBar_);
}

void TMainForm::CreateMenus() {
  fileMenu_ = menuBar()->addMenu(QStringLiteral("&File"));
  fileMenu_->setObjectName("FileMenu");
  fileOpen_ = fileMenu_->addAction(QStringLiteral("&Open"), this, [this] { RunCommand([this] { BrowseButClick(); }); });
  fileOpen_->setObjectName("FileOpen");
  fileOpen_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  fileMenu_->addAction(QStringLiteral("Open E&xample"), this, [this] { RunCommand([this] { OpenExample(); }); })
      ->setObjectName("FileOpenExample");
  fileSaveAs_ = fileMenu_->addAction(QStringLiteral("&SaveAs"), this, [this] { RunCommand([this] { SaveButClick(); }); });
  fileSaveAs_->setObjectName("FileSaveAs");
  fileSaveAs_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  fileExportChart_ = fileMenu_->addAction(QStringLiteral("Export &Chart"), this,
                                          [this] { RunCommand([this] { ExportChartClick(); }); });
  fileExportChart_->setObjectName("FileExportChart");
  fileExportPdf_ = fileMenu_->addAction(QStringLiteral("Export as P&DF"), this,
                                        [this] { RunCommand([this] { ExportPdfClick(); }); });
  fileExportPdf_->setObjectName("FileExportPdf");
  fileExportWebPage_ = fileMenu_->addAction(QStringLiteral("Export as &Web Page"), this,
                                            [this] { RunCommand([this] { ExportWebPageClick(); }); });
  fileExportWebPage_->setObjectName("FileExportWebPage");
  fileMenu_->addSeparator();
  filePrintPreview_ = fileMenu_->addAction(QStringLiteral("Print Pre&view"), this,
                                           [this] { RunCommand([this] { PrintPreviewClick(); }); });
  filePrintPreview_->setObjectName("FilePrintPreview");
  filePrint_ = fileMenu_->addAction(QStringLiteral("P&rint"), this, [this] { RunCommand([this] { PrintClick(); }); });
  filePrint_->setObjectName("FilePrint");
  filePrint_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  fileMenu_->addSeparator()->setObjectName("FileMenuSep1");
  fileOptions_ = fileMenu_->addAction(QStringLiteral("O&ptions"), this, [this] { RunCommand([this] { OptsButClick(); }); });
  fileOptions_->setObjectName("FileMenuOptions");
  fileMenuExit_ = fileMenu_->addAction(QStringLiteral("&Exit"), this, &TMainForm::QuitButClick);
  fileMenuExit_->setObjectName("FileMenuExit");
  fileMenuExit_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

  QMenu* goMenu = menuBar()->addMenu(QStringLiteral("&Go"));
  goMenu->setObjectName("GoMenu");
  goBack_ = goMenu->addAction(QStringLiteral("&Back"), this, [this] { RunCommand([this] { GoBack(); }); });
  goBack_->setObjectName("GoBack");
  goBack_->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Left));
  goForward_ = goMenu->addAction(QStringLiteral("&Forward"), this, [this] { RunCommand([this] { GoForward(); }); });
  goForward_->setObjectName("GoForward");
  goForward_->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Right));

  QMenu* helpMenu = menuBar()->addMenu(QStringLiteral("&Help"));
  helpMenu->setObjectName("MenuHelp");
  QAction* help = helpMenu->addAction(QStringLiteral("&Help"), this, &TMainForm::HelpMenuHelpClick);
  help->setObjectName("HelpMenuHelp");
  help->setShortcut(QKeySequence::HelpContents);
  helpMenu->addAction(QStringLiteral("&About"), this, &TMainForm::HelpMenuAboutClick)->setObjectName("HelpMenuAbout");

  // Keys that are in no menu: Ctrl+F finds a person, Escape cancels a step that runs.
  auto* find = new QAction(QStringLiteral("Find a person"), this);
  find->setObjectName("FindSubject");
  find->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
  connect(find, &QAction::triggered, this, [this] { searchBox_->Focus(); });
  addAction(find);
  auto* cancel = new QAction(QStringLiteral("Cancel"), this);
  cancel->setObjectName("CancelStep");
  cancel->setShortcut(QKeySequence(Qt::Key_Escape));
  connect(cancel, &QAction::triggered, this, &TMainForm::CancelWork);
  addAction(cancel);
}

void TMainForm::FormCreate() {
  TWindowPlace place;
  const QScreen* screen = QGuiApplication::primaryScreen();
  store_.LoadSettings(settings_, place, screen ? screen->size() : QSize(1024, 768));
  RestorePlace(place);
  ApplyWording(this, store_.ReadDesktopWording());
  setAcceptDrops(true);
  startHint_->SetReadable(IsReadable(settings_));

  RebuildHistoryMenu();
  UpdateCommands();
}

void TMainForm::RestorePlace(const TWindowPlace& place) {
  resize(std::max(place.Width, MinimumWindowSize.width()), std::max(place.Height, MinimumWindowSize.height()));
  QPoint topLeft(place.Left, place.Top);
  // A place stored on a screen that is no longer there, or partly off every screen, is brought onto the
  // screen nearest to it.
  const QScreen* screen = QGuiApplication::screenAt(QRect(topLeft, size()).center());
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (screen) {
    const QRect area = screen->availableGeometry();
    resize(std::min(width(), area.width()), std::min(height(), area.height()));
    topLeft.setX(std::clamp(topLeft.x(), area.left(), std::max(area.left(), area.right() + 1 - width())));
    topLeft.setY(std::clamp(topLeft.y(), area.top(), std::max(area.top(), area.bottom() + 1 - height())));
  }
  move(topLeft);
  const int subjectsWidth = place.SubjectsWidth > 0 ? place.SubjectsWidth : FirstSubjectsWidth;
  splitter_->setSizes({subjectsWidth, std::max(1, width() - subjectsWidth)});
  if (place.Maximised) setWindowState(windowState() | Qt::WindowMaximized);
  if (place.AgeColumnWidth > 0) resultsBox_->setColumnWidth(0, place.AgeColumnWidth);
  if (place.DateColumnWidth > 0) resultsBox_->setColumnWidth(1, place.DateColumnWidth);
}

void TMainForm::closeEvent(QCloseEvent* event) {
  CancelWork();
  listExtras_->Drop();
  FormClose();
  event->accept();
}

void TMainForm::FormClose() {
  // A maximised window keeps the place it had before.
  const QRect normal = isMaximized() ? normalGeometry() : QRect(pos(), size());
  TWindowPlace place{normal.x(), normal.y(), normal.height(), normal.width()};
  place.Maximised = isMaximized();
  place.SubjectsWidth = splitter_->sizes().value(0);
  // Widths the user never changed stay out of the settings file.
  if (resultsBox_->columnWidth(0) != AgeColumnWidth) place.AgeColumnWidth = resultsBox_->columnWidth(0);
  if (resultsBox_->columnWidth(1) != DateColumnWidth) place.DateColumnWidth = resultsBox_->columnWidth(1);
  try {
    store_.SaveSettings(settings_, place);
    // A run that opened no file leaves the last file of the run before.
    if (file_) store_.WriteLastFile(Text(file_->FileName()), Text(subjectId_));
  } catch (const std::exception& error) {
    dialogs_->ShowError(this, QString::fromUtf8(error.what()));
  }
  help_.CloseAll();
}

void TMainForm::UpdateCommands() {
  // A timeline is saved or drawn as it is shown; while a step runs none is shown, and the options wait for
  // the step, which they would start again.
  const bool idle = !task_->Running();
  fileSaveAs_->setEnabled(idle && timeline_);
  fileExportChart_->setEnabled(idle && timeline_);
  for (QAction* action : {fileExportPdf_, fileExportWebPage_, filePrintPreview_, filePrint_}) {
    action->setEnabled(idle && timeline_);
  }
  goBack_->setEnabled(idle && history_.CanGoBack());
  goForward_->setEnabled(idle && history_.CanGoForward());
  fileOptions_->setEnabled(idle);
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
  startHint_->SetRecentFiles(entries);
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
  const auto chosen = dialogs_->OpenFileName(this, Wording("OpenDialogTitle", store_.ReadDesktopWording()),
                                             store_.ReadStartFolder(ini::Input),
                                             {{QStringLiteral("GEDCOM files and GEDZIP archives (*.ged *.gdz)"),
                                               QStringLiteral("*.ged *.gdz")}});
  // Cancelling changes nothing: the open file stays the source named by the next timeline.
  if (!chosen) return;
  store_.WriteStartFolder(ini::Input, *chosen);
  // Only a file that loads joins the recent files.
  const QString path = *chosen;
  LoadGedFile(path, [this, path] {
    TRecentFiles(store_).Add(path);
    RebuildHistoryMenu();
  });
}

void TMainForm::OpenExample() {
  const QString example = ExampleFamilyFile();
  if (!QFileInfo::exists(example)) {
    dialogs_->ShowMessage(this, example + "\nThe example family is not installed.");
    return;
  }
  LoadGedFile(example);
}

void TMainForm::OpenAtStart(const QString& fileName) {
  if (!fileName.isEmpty()) {
    // A file given by a file manager's "Open with" joins the recent files as one opened from the menu.
    const QString path = QFileInfo(fileName).absoluteFilePath();
    LoadGedFile(path, [this, path] {
      TRecentFiles(store_).Add(path);
      RebuildHistoryMenu();
    });
    return;
  }
  if (!store_.ReadReopen()) return;
  const QString last = store_.ReadLastFile();
  if (last.isEmpty()) return;
  if (!QFileInfo::exists(last)) {
    statusBar_->ShowNote(last + " no longer exists");
    return;
  }
  const QString subject = store_.ReadLastSubject();
  LoadGedFile(last, [this, subject] {
    if (!subject.isEmpty()) ChooseSubject(subject);
  });
}

void TMainForm::HistoryFilesClickHistoryItem(int position, const QString& fileName) {
  const TRecentFiles recent(store_);
  recent.SetLastItemIndex(position);
  if (QFileInfo::exists(fileName)) {
    // The entry keeps its place in the list.
    LoadGedFile(fileName);
  } else {
    dialogs_->ShowMessage(this, fileName + "\nThe file no longer exists. It is taken off the list of recent files.");
    recent.Remove(fileName);
    RebuildHistoryMenu();
  }
}

void TMainForm::LoadGedFile(const QString& fileName, std::function<void()> whenLoaded) {
  // The load ends with the subject list; the list's search and counts follow it (ShowListExtras).
  auto loaded = std::make_shared<std::shared_ptr<const TOpenFile>>();
  const std::string name = fileName.toStdString();
  auto work = [loaded, name, forms = DateFormsOf(settings_), rules = SubjectRulesOf(settings_)](TProgress& progress) {
    // A letter, a picture or an empty file is refused with a message that names it.
    CheckGedcomStart(name);
    *loaded = TOpenFile::Read(name, TSubjectListing::Make, &progress, forms, rules);
  };
  auto done = [this, loaded, fileName, whenLoaded = std::move(whenLoaded)](std::exception_ptr failure) {
    if (IsCancelled(failure)) {
      statusBar_->ShowNote(QStringLiteral("Loading cancelled"));
      return;
    }
    if (failure) {
      // The file open before stays open, with its timeline.
      dialogs_->ShowError(this, FailureText(failure));
      return;
    }
    ShowTimeline(nullptr);
    // Another file starts afresh: no search, no subjects to go back to. The same file read again keeps them.
    const std::shared_ptr<const TOpenFile>& file = *loaded;
    const bool anotherFile = !file_ || file_->FileName() != file->FileName();
    if (anotherFile) history_.Clear();
    {
      TModelChange subjectsChange(*subjects_);
      subjects_->SetFile(file);
      const QSignalBlocker quiet(searchBox_);
      if (anotherFile) searchBox_->Edit()->clear();
      searchBox_->SetLines(std::shared_ptr<const std::vector<std::string>>(file, &file->SubjectLines()));
    }
    // The previous file's model and the working memory of the builds over it are freed without keeping the
    // user waiting.
    ReleaseInBackground(std::exchange(file_, std::move(*loaded)),
                        std::exchange(workspace_, std::make_shared<TBuildWorkspace>()));
    listExtras_->Make(file_, [this](std::exception_ptr failure, TListExtras& extras) {
      ShowListExtras(failure, extras);
    });
    subjectId_.clear();
    subjectRecord_ = kNoRecord;
    startHint_->hide();
    fileNameBox_->setText(QFileInfo(fileName).fileName());
    fileNameBox_->setToolTip(fileName);
    setWindowTitle(QStringLiteral("Yorvane from ") + fileName);
    statusBar_->ShowFile(QFileInfo(fileName).fileName(), file_->Records().IndividualCount());
    ShowEmptyListNote();
    statusBar_->ShowUnreadDates(file_->Records().UnreadDates().size());
    statusBar_->ShowManyIndividuals({});
    statusBar_->ShowOverlongLines(file_->Records().OverlongLines());
    statusBar_->ShowRows(-1);
    if (whenLoaded) whenLoaded();
  };
  StartWork("Loading " + QFileInfo(fileName).fileName(), std::move(work), std::move(done));
}

void TMainForm::ShowListExtras(const std::exception_ptr& failure, TListExtras& extras) {
  if (failure) {
    // The list stays, shown whole; only its search and counts are missing.
    dialogs_->ShowError(this, IsOutOfMemory(failure) ? NotEnoughMemorySentence(kToPrepareTheSearch)
                                                     : FailureText(failure));
    return;
  }
  // The search changes the lines shown only for a query typed meanwhile; the line chosen stays chosen where
  // it still shows it.
  const QModelIndex current = personListBox_->currentIndex();
  const int chosenLine = current.isValid() ? subjects_->LineIndex(current.row()) : -1;
  searchBox_->SetSearch(std::move(extras.Search));
  const int row = subjects_->RowOfLine(chosenLine);
  if (row >= 0 && row != personListBox_->currentIndex().row()) {
    const QModelIndex index = subjects_->index(row, 0);
    personListBox_->setCurrentIndex(index);
    personListBox_->scrollTo(index, QAbstractItemView::PositionAtCenter);
  }
  statusBar_->ShowListed(file_->SubjectLines().size(), extras.Listing);
  statusBar_->ShowManyIndividuals(extras.ManyIndividuals);
}

void TMainForm::SubjectsFiltered() {
  // The search box keeps the lines it shows; the model is told they changed.
  TModelChange change(*subjects_);
}

void TMainForm::MoveIntoSubjects() {
  personListBox_->setFocus(Qt::OtherFocusReason);
  const QModelIndex current = personListBox_->currentIndex();
  if (!current.isValid() && subjects_->rowCount() > 0) personListBox_->setCurrentIndex(subjects_->index(0, 0));
}

void TMainForm::PersonListBoxDblClick() {
  // The top row of the selection; without one, the current row.
  const QModelIndexList selected = personListBox_->selectionModel()->selectedRows();
  const QModelIndex current = personListBox_->currentIndex();
  int row = selected.isEmpty() ? (current.isValid() ? current.row() : 0) : selected.front().row();
  for (const QModelIndex& index : selected) row = std::min(row, index.row());
  ChooseLine(subjects_->LineIndex(row));
}

void TMainForm::ChooseLine(int lineIndex) {
  if (!file_) return;
  // No line (an empty list) leaves the subject as it was, and builds it again.
  if (lineIndex < 0 || std::size_t(lineIndex) >= file_->SubjectIds().size()) {
    ChooseRecord(subjectId_, subjectRecord_);
    return;
  }
  // The line's own record: the id alone would name the first individual under it, which may be another.
  ChooseRecord(file_->SubjectIds()[std::size_t(lineIndex)], file_->SubjectPlaces()[std::size_t(lineIndex)]);
}

void TMainForm::ChooseRecord(const std::string& subjectId, TRecordIndex record) {
  if (task_->Running()) {
    // The build of another subject ends first; SubjectId is the running build's until then.
    next_ = [this, subjectId, record, file = file_] {
      if (file_ == file) ChooseRecord(subjectId, record);
    };
    task_->Cancel();
    return;
  }
  RunCommand([&] {
    if (!file_) return;
    subjectId_ = subjectId;
    subjectRecord_ = record;
    BuildTimeline();
  });
}

void TMainForm::BuildTimeline() {
  if (!file_ || subjectId_.empty()) return;
  if (task_->Running()) {
    next_ = [this] { BuildTimeline(); };
    task_->Cancel();
    return;
  }
  // No timeline is shown while another is built; a cancelled build shows again the one before, with its subject.
  const std::shared_ptr<const TTimeline> before = timeline_;
  ShowTimeline(nullptr);
  statusBar_->ShowRows(-1);
  // The build gets its own copies of what it reads: the open file and the workspace it alone uses while it
  // runs, and a request made of the settings and the subject as they are now.
  TBuildRequest request;
  request.Settings = settings_;
  request.SubjectId = subjectId_;
  request.SubjectRecord = subjectRecord_;
  auto built = std::make_shared<std::shared_ptr<const TTimeline>>();
  auto work = [built, file = file_, workspace = workspace_, request = std::move(request)](TProgress& progress) mutable {
    request.Historic = THistoricEvents::Load(request.Settings.EventFileName);
    *built = Build(*file, request, *workspace, &progress);
  };
  auto done = [this, built, before, chosen = TChosenSubject{subjectId_, subjectRecord_}](
                  std::exception_ptr failure) {
    if (IsCancelled(failure)) {
      if (before && file_ && &before->Records() == &file_->Records() && !timeline_) {
        subjectId_ = before->SubjectId();
        subjectRecord_ = shownRecord_;
        ShowTimeline(before);
        statusBar_->ShowRows((long long)results_->rowCount());
      }
      statusBar_->ShowNote(QStringLiteral("Timeline cancelled"));
      return;
    }
    if (failure) {
      dialogs_->ShowError(this, IsOutOfMemory(failure) ? NotEnoughMemorySentence(kToBuildTheTimeline)
                                                       : FailureText(failure));
      return;
    }
    std::shared_ptr<const TTimeline> timeline = std::move(*built);
    // A timeline of very many rows is asked about first: it may be rebuilt within a step limit.
    if (IsLargeTimeline(*timeline) && !store_.ReadSkipLargeQuestion()) {
      const TLargeTimelineAnswer answer = AskAboutLargeTimeline(*dialogs_, this, *timeline);
      if (answer.DontAskAgain) {
        try {
          store_.WriteSkipLargeQuestion();
        } catch (const std::exception& error) {
          dialogs_->ShowError(this, QString::fromUtf8(error.what()));
        }
      }
      if (answer.StepLimit > 0) {
        settings_.MaxDistance = answer.StepLimit;
        ReleaseInBackground(std::move(timeline));
        BuildTimeline();
        return;
      }
    }
    ShowTimeline(timeline);
    shownRecord_ = chosen.Record;
    history_.Visit(chosen);
    statusBar_->ShowRows((long long)results_->rowCount());
    for (const std::string& text : timeline->Messages()) dialogs_->ShowMessage(this, Text(text));
  };
  StartWork("Building the timeline of " + Text(subjectId_), std::move(work), std::move(done));
}

void TMainForm::ShowTimeline(std::shared_ptr<const TTimeline> timeline) {
  {
    TModelChange change(*results_);
    results_->SetTimeline(timeline);
    if (timeline && !RowView().ShowsAll()) results_->SetShownRows(ShownRows(*timeline, RowView()));
  }
  chartView_->SetTimeline(timeline);
  // The timeline shown before, maybe of a million rows, is freed without keeping the user waiting.
  ReleaseInBackground(std::exchange(timeline_, std::move(timeline)));
  UpdateCommands();
}

bool TMainForm::ChooseSubject(const QString& subjectId, std::size_t placeUnderId) {
  if (!file_) return false;
  const std::string id = subjectId.toStdString();
  const auto& ids = file_->SubjectIds();
  const auto& places = file_->SubjectPlaces();
  // The line of the individual at that place under the id; for the first, any line of the id will do when
  // the first has none.
  std::optional<std::size_t> chosen;
  for (std::size_t line = 0; line < ids.size(); ++line) {
    if (ids[line] != id) continue;
    if (PlaceUnderItsId(file_->Records(), places[line]) == placeUnderId) {
      chosen = line;
      break;
    }
    if (placeUnderId == 1 && !chosen) chosen = line;
  }
  if (!chosen) return false;
  SelectLine(int(*chosen));
  ChooseRecord(id, placeUnderId == 1 ? kNoRecord : places[*chosen]);
  return true;
}

void TMainForm::SelectLine(int lineIndex) {
  // A line the search hides is shown again by clearing the search, also one it will hide once it comes.
  if (!searchBox_->Finds(std::size_t(lineIndex))) searchBox_->Edit()->clear();
  const int row = subjects_->RowOfLine(lineIndex);
  const QModelIndex index = subjects_->index(row, 0);
  personListBox_->setCurrentIndex(index);
  personListBox_->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

void TMainForm::ResultsBoxResize() {
  // The Age and Date columns keep the widths the user gave them.
  resultsBox_->setColumnWidth(2, std::max(0, resultsBox_->viewport()->width() - resultsBox_->columnWidth(0) -
                                                 resultsBox_->columnWidth(1)));
}

QString TMainForm::SelectedRowsText() const {
  QModelIndexList rows = resultsBox_->selectionModel()->selectedRows();
  std::sort(rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
  QString text;
  for (const QModelIndex& row : rows) {
    QStringList cells;
    for (int column = 0; column < results_->columnCount(); ++column) cells << results_->Text(row.row(), column);
    text += cells.join('\t') + '\n';
  }
  return text;
}

void TMainForm::ShowCellTip(QHelpEvent* event) {
  // A cell too narrow for its text shows the whole text in a tooltip.
  const QModelIndex index = resultsBox_->indexAt(event->pos());
  const QString text = index.isValid() ? results_->Text(index.row(), index.column()) : QString();
  const QRect cell = resultsBox_->visualRect(index);
  const int margins = 2 * (resultsBox_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, resultsBox_) + 1);
  if (!text.isEmpty() && resultsBox_->fontMetrics().horizontalAdvance(text) + margins > cell.width()) {
    QToolTip::showText(event->globalPos(), text, resultsBox_->viewport(), cell);
  } else {
    QToolTip::hideText();
    event->ignore();
  }
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  // Events that come while the controls are being made find the results grid not there yet.
  if (!resultsBox_) return QMainWindow::eventFilter(watched, event);
  if (watched == personListBox_ && event->type() == QEvent::KeyPress) {
    const auto key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      PersonListBoxDblClick();
      return true;
    }
  }
  if (watched == resultsBox_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
    QApplication::clipboard()->setText(SelectedRowsText());
    return true;
  }
  if (watched == resultsBox_->viewport() && event->type() == QEvent::ToolTip) {
    ShowCellTip(static_cast<QHelpEvent*>(event));
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

void TMainForm::SaveButClick() { SaveTimeline(store_.ReadSaveType(), true); }

void TMainForm::ExportWebPageClick() { SaveTimeline(TypeIndexOf(*FindTimelineFormat("html")), false); }

void TMainForm::SaveTimeline(int initialType, bool rememberType) {
  if (!timeline_) return;
  // The timeline shown is the one saved, whatever happens while the dialogs are open.
  const std::shared_ptr<const TTimeline> timeline = timeline_;
  QList<TFileType> types;
  for (const TTimelineFormat& format : TimelineFormats()) {
    types.append(TFileType{Latin1(format.SaveFilter), Latin1(format.Pattern())});
  }
  QString initial = store_.ReadStartFolder(ini::Output);
  if (!initial.endsWith('/') && !initial.endsWith(QDir::separator())) initial += QDir::separator();
  initial += ProposedSaveName(timeline->SubjectTitle(), timeline->SubjectId());
  int typeIndex = std::clamp(initialType, 1, int(TimelineFormats().size()));

  QString fileName;
  for (;;) {
    const std::optional<TSaveChoice> choice =
        dialogs_->SaveFileName(this, QStringLiteral("Save Timeline to File"), initial, types, typeIndex);
    if (!choice) return;
    // A name without an extension of ours gets the chosen type's: a file called "Victoria Hanover (I1)" opens
    // nowhere; the extension typed chooses the type.
    const TSaveTarget chosen =
        SaveTargetOf(choice->FileName, std::clamp(choice->TypeIndex, 1, int(TimelineFormats().size())));
    typeIndex = chosen.TypeIndex;
    fileName = chosen.FileName;
    initial = fileName;
    const QFileInfo target(fileName);
    if (!target.absoluteDir().exists()) {
      dialogs_->ShowMessage(this, target.absolutePath() + "\nThe folder does not exist.");
      continue;
    }
    if (target.exists() &&
        !dialogs_->Confirm(this, target.fileName() + " already exists.\nDo you want to replace it?")) {
      continue;
    }
    break;
  }
  int formatId = TimelineFormatOfTypeIndex(typeIndex).FormatId;

  // A timeline longer than the type holds is told before anything is written.
  std::unique_ptr<TTimelineWorkbook> book;
  {
    TBusyCursor busy;
    book = std::make_unique<TTimelineWorkbook>(*timeline, TSheetLook::Of(timeline->Settings()));
  }
  const std::vector<std::string> limits = book->LimitMessages(formatId);
  if (!limits.empty()) {
    QString text = QFileInfo(fileName).fileName() + " cannot hold the whole timeline:";
    for (const std::string& limit : limits) text += "\n" + Text(limit);
    text += "\n\nSave it as an Excel 2007 file (.xlsx), which holds it all, or save the cut file anyway?";
    const int answer = dialogs_->Choose(this, text, {QStringLiteral("Save as .xlsx"), QStringLiteral("Save anyway")});
    if (answer < 0) return;
    if (answer == 0) {
      const TTimelineFormat& xlsx = *FindTimelineFormat("xlsx");
      const QString extension = Latin1(TimelineFormatOfTypeIndex(typeIndex).Extension);
      fileName = fileName.left(fileName.size() - extension.size()) + Latin1(xlsx.Extension);
      typeIndex = TypeIndexOf(xlsx);
      formatId = xlsx.FormatId;
      if (QFileInfo::exists(fileName) && !dialogs_->Confirm(this, QFileInfo(fileName).fileName() +
                                                                      " already exists.\nDo you want to replace it?")) {
        return;
      }
    }
  }
  TTimelineSaveReport report;
  {
    TBusyCursor busy;
    report = book->Save(fileName.toStdString(), formatId);
  }
  // Only a save that worked changes the folder and type offered next: a read-only folder is not offered again.
  store_.WriteStartFolder(ini::Output, fileName);
  if (rememberType) store_.WriteSaveType(typeIndex);
  // What the file could not hold is told once it is saved; a character the format cannot hold, replaced, is
  // noted in the status bar.
  if (!report.Cuts.empty()) {
    QString text = QFileInfo(fileName).fileName() + " could not hold the whole timeline:";
    for (const std::string& cut : report.Cuts) text += "\n" + QString::fromStdString(cut);
    dialogs_->ShowMessage(this, text);
  }
  if (!report.Notes.empty()) statusBar_->ShowNote(QString::fromStdString(report.Notes.front()));
}

void TMainForm::OptsButClick() {
  // The dialog edits a copy, which becomes the settings when it closes.
  TTimelineSettings edited = settings_;
  {
    TOptionsForm options(this, edited, store_, *dialogs_, help_);
    options.exec();
  }
  const bool readAgain = ReadsAgain(edited);
  const bool otherEvents = edited.EventFileName != settings_.EventFileName;
  settings_ = std::move(edited);
  ApplyWording(this, store_.ReadDesktopWording());
  if (otherEvents) CheckEventFile();
  // The dates are read as the file is loaded: another reading loads it again, with the same subject.
  if (readAgain && file_) {
    ReloadFile();
    return;
  }
  // Closing the options rebuilds the timeline of the current subject with the new settings.
  BuildTimeline();
}

bool TMainForm::ReadsAgain(const TTimelineSettings& edited) const {
  // The dates are read and the subject list is made as the file is loaded.
  return edited.ReadEveryDateForm != settings_.ReadEveryDateForm || edited.TidyNames != settings_.TidyNames ||
         edited.ListEveryone != settings_.ListEveryone;
}

void TMainForm::MakeRowsReadable() {
  TTimelineSettings edited = settings_;
  MakeReadable(edited);
  const bool readAgain = ReadsAgain(edited);
  settings_ = std::move(edited);
  startHint_->SetReadable(true);
  if (readAgain && file_) {
    ReloadFile();
    return;
  }
  BuildTimeline();
}

void TMainForm::ShowEmptyListNote() {
  const bool empty = file_ && file_->SubjectLines().empty();
  emptyListNote_->setVisible(empty);
  if (!empty) return;
  emptyListNote_->setText(file_->SubjectRules().Everyone
                              ? QStringLiteral("No one is listed: the file holds no individual.")
                              : QStringLiteral("No one is listed: no individual has a dated birth or christening "
                                               "and an id that begins with I. Options > List everyone lists them all."));
  emptyListNote_->setGeometry(personListBox_->viewport()->rect());
}

void TMainForm::ReloadFile() {
  // The subject stays the same individual where more than one is stored under its id.
  const QString subject = QString::fromStdString(subjectId_);
  const std::size_t place = subjectRecord_ == kNoRecord ? 1 : PlaceUnderItsId(file_->Records(), subjectRecord_);
  LoadGedFile(QString::fromStdString(file_->FileName()), [this, subject, place] {
    if (!subject.isEmpty()) ChooseSubject(subject, place);
  });
}

void TMainForm::ShowUnreadDates() {
  if (!file_) return;
  TUnreadDatesDialog list(this, file_, *dialogs_);
  list.exec();
  if (list.EveryFormChosen()) {
    settings_.ReadEveryDateForm = true;
    ReloadFile();
  }
}

void TMainForm::CheckEventFile() {
  std::string problem;
  try {
    problem = THistoricEvents::Load(settings_.EventFileName)->Problem();
  } catch (const std::exception& error) {
    problem = error.what();
  }
  if (problem.empty()) return;
  dialogs_->ShowWarning(this, Text(problem) + "\n\nThe timeline shows the events of the lines before it only.");
}

void TMainForm::GoBack() {
  if (Busy()) return;
  if (const auto subject = history_.Back()) ChooseFromHistory(*subject);
}

void TMainForm::GoForward() {
  if (Busy()) return;
  if (const auto subject = history_.Forward()) ChooseFromHistory(*subject);
}

void TMainForm::ChooseFromHistory(const TChosenSubject& subject) {
  if (!file_) return;
  const auto& ids = file_->SubjectIds();
  const auto& places = file_->SubjectPlaces();
  for (std::size_t line = 0; line < ids.size(); ++line) {
    const bool same = subject.Record == kNoRecord ? ids[line] == subject.Id : places[line] == subject.Record;
    if (!same) continue;
    SelectLine(int(line));
    break;
  }
  ChooseRecord(subject.Id, subject.Record);
}

TRowView TMainForm::RowView() const {
  TRowView view = rowFilter_->View();
  view.SortColumn = sortColumn_;
  view.Descending = sortDescending_;
  return view;
}

void TMainForm::ApplyRowView() {
  const TRowView view = RowView();
  QHeaderView* header = resultsBox_->horizontalHeader();
  header->setSortIndicatorShown(view.SortColumn != TRowSortColumn::Timeline);
  if (view.SortColumn != TRowSortColumn::Timeline) {
    header->setSortIndicator(int(view.SortColumn) - 1, view.Descending ? Qt::DescendingOrder : Qt::AscendingOrder);
  }
  if (!timeline_) return;
  // The row selected stays selected where the view still shows it.
  const int selected = results_->GridRow(resultsBox_->currentIndex().row());
  {
    TBusyCursor busy;
    TModelChange change(*results_);
    results_->SetShownRows(view.ShowsAll() ? std::nullopt : std::optional(ShownRows(*timeline_, view)));
  }
  if (selected >= 0) {
    const int row = results_->RowOfGridRow(std::size_t(selected));
    if (row >= 0) {
      const QModelIndex index = results_->index(row, 2);
      resultsBox_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
      resultsBox_->scrollTo(index);
    }
  }
}

void TMainForm::SortByColumn(int column) {
  const auto clicked = TRowSortColumn(column + 1);
  if (sortColumn_ != clicked) {
    sortColumn_ = clicked;
    sortDescending_ = false;
  } else if (!sortDescending_) {
    sortDescending_ = true;
  } else {
    sortColumn_ = TRowSortColumn::Timeline;
    sortDescending_ = false;
  }
  ApplyRowView();
}

namespace {

// The one GEDCOM file or GEDZIP archive among dropped things, or nothing.
std::optional<QString> DroppedGedcomFile(const QMimeData* data) {
  if (!data || !data->hasUrls() || data->urls().size() != 1) return std::nullopt;
  const QUrl& url = data->urls().front();
  if (!url.isLocalFile()) return std::nullopt;
  const QString path = url.toLocalFile();
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix != QLatin1String("ged") && suffix != QLatin1String("gdz")) return std::nullopt;
  return path;
}

}  // namespace

void TMainForm::dragEnterEvent(QDragEnterEvent* event) {
  if (DroppedGedcomFile(event->mimeData())) event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent* event) {
  const std::optional<QString> path = DroppedGedcomFile(event->mimeData());
  if (!path) return;
  event->acceptProposedAction();
  const QString file = *path;
  RunCommand([&] {
    LoadGedFile(file, [this, file] {
      TRecentFiles(store_).Add(file);
      RebuildHistoryMenu();
    });
  });
}

void TMainForm::QuitButClick() { close(); }

void TMainForm::HelpMenuHelpClick() { help_.ShowTopic(MainHelpTopic); }

void TMainForm::HelpMenuAboutClick() {
  THelpAbout about(this);
  about.setWindowModality(Qt::WindowModal);
  // Centred over the main window, wherever that is.
  const QRect main = frameGeometry();
  about.move(main.width() / 2 + main.left() - about.width() / 2, main.height() / 2 + main.top() - about.height() / 2);
  about.exec();
}

void TMainForm::ExportChartClick() {
  ExportChartFile({{QStringLiteral("SVG pictures (*.svg)"), QStringLiteral("*.svg")},
                   {QStringLiteral("PNG pictures (*.png)"), QStringLiteral("*.png")},
                   {QStringLiteral("PDF documents (*.pdf)"), QStringLiteral("*.pdf")}});
}

void TMainForm::ExportChartFile(const QList<TFileType>& types) {
  QString initial = store_.ReadStartFolder(ini::Output);
  if (!initial.endsWith('/') && !initial.endsWith(QDir::separator())) initial += QDir::separator();
  if (!timeline_) return;
  initial += ProposedSaveName(timeline_->SubjectTitle(), timeline_->SubjectId()) + types.front().Pattern.mid(1);
  std::optional<TSaveChoice> choice = dialogs_->SaveFileName(this, QStringLiteral("Export Chart"), initial, types, 1);
  if (!choice) return;
  // A name without the extension of a chart type gets the chosen type's.
  const int typeIndex = std::clamp(choice->TypeIndex, 1, int(types.size()));
  if (!ChartFileTypeOf(choice->FileName)) choice->FileName += types[typeIndex - 1].Pattern.mid(1);
  const QFileInfo target(choice->FileName);
  if (target.exists() &&
      !dialogs_->Confirm(this, target.fileName() + " already exists.\nDo you want to replace it?")) {
    return;
  }
  {
    TBusyCursor busy;
    ExportChart(chartView_->Layout(), choice->FileName, *ChartFileTypeOf(choice->FileName));
  }
  store_.WriteStartFolder(ini::Output, choice->FileName);
}

void TMainForm::SelectResultRow(const QString& date, const QString& sentence) {
  if (!timeline_) return;
  const auto row = GridRowOf(timeline_->Rows(), date.toStdString(), sentence.toStdString());
  if (!row) return;
  // A row the filter hides is not selected.
  const int shown = results_->RowOfGridRow(*row);
  if (shown < 0) return;
  const QModelIndex index = results_->index(shown, 2);
  resultsBox_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  resultsBox_->scrollTo(index);
}

}  // namespace yorvane
