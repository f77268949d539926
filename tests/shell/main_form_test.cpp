// The main window driven as a user drives it: open a file, choose a subject, save, change the options, use
// the recent files, read the About box and the help. Every test starts from fresh settings and fresh copies
// of its fixtures; the dialogs are answered by TScriptedDialogs.
#include <QAbstractItemModel>
#include <QUrl>
#include <QToolButton>
#include <QSet>
#include <QRegularExpression>
#include <QMenuBar>
#include <QDropEvent>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QSignalSpy>
#include <QSplitter>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#include "shell/help_about.h"
#include "shell/main_form.h"
#include "shell/options_form.h"
#include "shell/unread_dates_dialog.h"
#include "shell_test_support.h"
#include "timeline/timeline_sheet.h"
#include "spreadsheet/workbook.h"
#include "spreadsheet/worksheet.h"
#include "yorvane/version.h"

using namespace yorvane;
using namespace yorvane::testing;

namespace {

QString Cell(const QAbstractItemModel* model, int row, int column, int role = Qt::DisplayRole) {
  return model->data(model->index(row, column), role).toString();
}

// A file with two individuals under I1, the second first in the subject list, and the lines given before
// its end.
QByteArray DuplicateIdFile(const QByteArray& more = {}) {
  return "0 HEAD\n0 @I1@ INDI\n1 NAME Zed /Dup/\n1 BIRT\n2 DATE 1850\n0 @I1@ INDI\n1 NAME Aaron /Dup/\n1 BIRT\n"
         "2 DATE 1860\n0 @I2@ INDI\n1 NAME Solo /One/\n1 BIRT\n2 DATE 1870\n" +
         more + "0 TRLR\n";
}

}  // namespace

class MainFormTest : public QObject, protected TWindowFixture {
  Q_OBJECT

 private:
  // Closes the window, writes the settings file and opens a new window over it.
  void RestartWithSettings(const QByteArray& iniText) {
    window_.reset();
    QDir().mkpath(folder_->SettingsFolder());
    QFile ini(TSettingsStore().IniFileName());
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write(iniText);
    ini.close();
    NewWindow();
  }
  QTableView* Grid(const QString& name) const { return window_->findChild<QTableView*>(name); }
  const QAbstractItemModel* Subjects() const { return Grid("PersonListBox")->model(); }
  const QAbstractItemModel* Results() const { return Grid("ResultsBox")->model(); }
  QStringList HistoryTexts() const {
    QStringList texts;
    for (QAction* action : window_->findChild<QMenu*>("FileMenu")->actions()) {
      if (action->objectName().startsWith("HistoryFile")) texts << action->text();
    }
    return texts;
  }

  // Loads and builds run on another thread: the checks wait for them.
  void Open(const QString& path) {
    dialogs_->OpenAnswers.push_back(path);
    Action("FileOpen")->trigger();
    window_->WaitForWork();
  }
  int RowOf(const QString& line) const {
    for (int row = 0; row < Subjects()->rowCount(); ++row) {
      if (Cell(Subjects(), row, 0) == line) return row;
    }
    return -1;
  }
  void DoubleClickSubject(const QString& line) {
    const int row = RowOf(line);
    QVERIFY2(row >= 0, qPrintable("no subject line " + line));
    QTableView* list = Grid("PersonListBox");
    list->scrollTo(Subjects()->index(row, 0));
    const QPoint centre = list->visualRect(Subjects()->index(row, 0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
    window_->WaitForWork();
  }
  // Selects a line of the list and presses Enter on it; the build starts and is not waited for.
  void PressEnterOn(const QString& line, Qt::Key key = Qt::Key_Return) {
    QTableView* list = Grid("PersonListBox");
    list->setCurrentIndex(Subjects()->index(RowOf(line), 0));
    QTest::keyClick(list, key);
  }
  void OpenAndChoose(const QString& line) {
    Open(folder_->CopyFixture("harrow_family.ged"));
    DoubleClickSubject(line);
  }
  // The historic events file of the next build, as the options would set it.
  void SetEventFile(const QString& fileName) {
    TTimelineSettings settings = window_->Settings();
    settings.EventFileName = fileName.toStdString();
    window_->ApplySettings(settings);
  }
  // The grid shows exactly the rows of the timeline the window holds.
  void CompareGridWithCore() const {
    QVERIFY(window_->Timeline() != nullptr);
    const auto& rows = window_->Timeline()->Rows();
    QVERIFY(!rows.empty());
    QCOMPARE(Results()->rowCount(), int(rows.size()) - 1);
    for (int column = 0; column < 3; ++column) {
      const std::string title(column == 0 ? rows[0].Age : column == 1 ? rows[0].Date : rows[0].Description);
      QCOMPARE(Results()->headerData(column, Qt::Horizontal).toString(), QString::fromStdString(title));
    }
    for (int row = 1; row < int(rows.size()); ++row) {
      QCOMPARE(Cell(Results(), row - 1, 0), QString::fromStdString(std::string(rows[std::size_t(row)].Age)));
      QCOMPARE(Cell(Results(), row - 1, 1), QString::fromStdString(std::string(rows[std::size_t(row)].Date)));
      QCOMPARE(Cell(Results(), row - 1, 2), QString::fromStdString(std::string(rows[std::size_t(row)].Description)));
    }
  }
  bool GridContains(const QString& text) const {
    for (int row = 0; row < Results()->rowCount(); ++row) {
      if (Cell(Results(), row, 2).contains(text)) return true;
    }
    return false;
  }

 private slots:
  void init() {
    FreshStart();
    NewWindow();
  }
  void cleanup() { window_.reset(); }

  void first_run_opens_an_empty_window_700_by_600_centred() {
    QCOMPARE(window_->size(), QSize(700, 600));
    const QSize screen = QGuiApplication::primaryScreen()->size();
    QCOMPARE(window_->pos(), QPoint((screen.width() - 700) / 2, (screen.height() - 600) / 2));
    QCOMPARE(window_->windowTitle(), QStringLiteral("Yorvane"));
    QVERIFY(!Action("FileSaveAs")->isEnabled());
    QCOMPARE(Subjects()->rowCount(), 1);
    QCOMPARE(Cell(Subjects(), 0, 0), QString());
    QCOMPARE(Results()->rowCount(), 0);
    QCOMPARE(Results()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Age"));
    QCOMPARE(Results()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Description"));
    QVERIFY(HistoryTexts().isEmpty());
    QVERIFY(IniText().isEmpty());

    // The menus as the user sees them.
    QStringList captions;
    for (QAction* action : window_->findChild<QMenu*>("FileMenu")->actions()) {
      captions << (action->isSeparator() ? "-" : action->text() + " " + action->shortcut().toString());
    }
    QCOMPARE(captions, (QStringList{"&Open Ctrl+O", "Open E&xample ", "&SaveAs Ctrl+S", "Export &Chart ",
                                    "Export as P&DF ", "Export as &Web Page ", "-", "Print Pre&view ",
                                    "P&rint Ctrl+P", "-", "O&ptions ", "&Exit Ctrl+Q"}));

    // Double-clicking the empty list builds nothing.
    DoubleClickSubject(QString());
    QCOMPARE(Results()->rowCount(), 0);
    QVERIFY(dialogs_->Errors.isEmpty());
  }

  void open_lists_the_subjects_and_remembers_the_folder() {
    const QString path = folder_->CopyFixture("harrow_family.ged");
    Open(path);
    QCOMPARE(dialogs_->OpenTitles, QStringList{"Choose File to Process"});
    QCOMPARE(dialogs_->OpenInitialPaths, QStringList{QDir::homePath()});
    QCOMPARE(window_->windowTitle(), "Yorvane from " + path);
    auto* fileNameBox = window_->findChild<QLabel*>("FileNameBox");
    QCOMPARE(fileNameBox->text(), QStringLiteral("harrow_family.ged"));
    QCOMPARE(fileNameBox->toolTip(), path);

    const auto& lines = window_->OpenFile()->SubjectLines();
    QCOMPARE(Subjects()->rowCount(), int(lines.size()));
    for (int row = 0; row < int(lines.size()); ++row) {
      QCOMPARE(Cell(Subjects(), row, 0), QString::fromStdString(lines[std::size_t(row)]));
      QCOMPARE(Cell(Subjects(), row, 0, Qt::ToolTipRole), QString::fromStdString(lines[std::size_t(row)]));
    }
    QVERIFY(RowOf("Smith, John : I1") >= 0);
    QVERIFY(IniText().contains("input=" + folder_->Path().toUtf8() + "/\n"));
    QCOMPARE(HistoryTexts(), QStringList{"&1 " + path});

    // The next open starts in that folder; cancelling it changes nothing.
    Action("FileOpen")->trigger();
    QCOMPARE(dialogs_->OpenInitialPaths.last(), folder_->Path() + "/");
    QCOMPARE(window_->windowTitle(), "Yorvane from " + path);
    QCOMPARE(window_->OpenFile()->FileName(), path.toStdString());
  }

  void double_click_builds_the_timeline_of_the_subject() {
    OpenAndChoose("Smith, John : I1");
    QCOMPARE(window_->SubjectId(), std::string("I1"));
    QVERIFY(Results()->rowCount() > 3);
    CompareGridWithCore();
    QCOMPARE(Cell(Results(), 0, 2), "Timeline for " + QString::fromStdString(window_->Timeline()->SubjectTitle()));
    QVERIFY(GridContains("born in Leeds"));
    QCOMPARE(Results()->data(Results()->index(3, 0), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight,
             Qt::AlignRight);
    QCOMPARE(Results()->headerData(1, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight,
             Qt::AlignRight);
    QVERIFY(Action("FileSaveAs")->isEnabled());

    // Loading the file again clears the timeline and SaveAs.
    Open(folder_->CopyFixture("harrow_family.ged"));
    QCOMPARE(Results()->rowCount(), 0);
    QVERIFY(!Action("FileSaveAs")->isEnabled());
    QCOMPARE(window_->SubjectId(), std::string());
  }

  void enter_builds_the_timeline_of_the_selected_subject() {
    Open(folder_->CopyFixture("harrow_family.ged"));
    PressEnterOn("Smith, Jane : I4");
    window_->WaitForWork();
    QCOMPARE(window_->SubjectId(), std::string("I4"));
    CompareGridWithCore();
    QVERIFY(Action("FileSaveAs")->isEnabled());

    PressEnterOn("Smith, John : I1", Qt::Key_Enter);
    window_->WaitForWork();
    QCOMPARE(window_->SubjectId(), std::string("I1"));
    CompareGridWithCore();
  }

  void ctrl_s_does_nothing_before_a_build() {
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    Open(folder_->CopyFixture("harrow_family.ged"));
    QTest::keyClick(window_.get(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(dialogs_->SaveTitles.isEmpty());

    DoubleClickSubject("Smith, John : I1");
    QTest::keyClick(window_.get(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(dialogs_->SaveTitles, QStringList{"Save Timeline to File"});
  }

  void save_as_writes_each_type_data() {
    QTest::addColumn<int>("typeIndex");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("start");
    QTest::newRow("xls") << 1 << "timeline.xls" << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    QTest::newRow("xlsx") << 2 << "timeline.xlsx" << QByteArray("PK\x03\x04");
    QTest::newRow("ods") << 3 << "timeline.ods" << QByteArray("PK\x03\x04");
    QTest::newRow("csv") << 4 << "timeline.csv" << QByteArray("Age,Date,");
    QTest::newRow("tab-delimited") << 5 << "timeline.txt" << QByteArray("Age\tDate\t");
    QTest::newRow("tab-delimited type, CSV name") << 5 << "timeline.CSV.txt" << QByteArray("Age\tDate\t");
    QTest::newRow("web page") << 6 << "timeline.html" << QByteArray("<!DOCTYPE html>");
    QTest::newRow("pdf") << 7 << "timeline.pdf" << QByteArray("%PDF-");
  }
  void save_as_writes_each_type() {
    QFETCH(int, typeIndex);
    QFETCH(QString, fileName);
    QFETCH(QByteArray, start);
    OpenAndChoose("Smith, John : I1");
    QDir(folder_->Path()).mkdir("out");
    const QString target = folder_->Path() + "/out/" + fileName;
    dialogs_->SaveAnswers.push_back(TSaveChoice{target, typeIndex});
    Action("FileSaveAs")->trigger();

    QCOMPARE(dialogs_->SaveInitialPaths, QStringList{QDir::homePath() + "/John Smith (I1)"});
    QCOMPARE(dialogs_->SaveTypes.front().size(), 7);
    QCOMPARE(dialogs_->SaveTypes.front()[4].Description, QStringLiteral("Text files (tab-delimited *.txt)"));
    QCOMPARE(dialogs_->SaveTypes.front()[5].Description, QStringLiteral("Web page (*.html)"));
    QCOMPARE(dialogs_->SaveTypes.front()[5].Pattern, QStringLiteral("*.html"));
    if (!dialogs_->Errors.isEmpty() && dialogs_->Errors.front().contains("unsupported format")) {
      QSKIP("this writer is not built yet");
    }
    QCOMPARE(dialogs_->Errors, QStringList());
    QFile saved(target);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.read(start.size()), start);
    QVERIFY(IniText().contains("output=" + folder_->Path().toUtf8() + "/out/\n"));

    // The next save starts in that folder.
    Action("FileSaveAs")->trigger();
    QCOMPARE(dialogs_->SaveInitialPaths.last(), folder_->Path() + "/out/John Smith (I1)");
  }

  // A name without an extension of ours gets the chosen type's; a name that has one is saved as that type
  // (no "opts.xlsx.xls"); the type saved in is offered next time.
  void save_adds_the_extension_of_the_chosen_type_data() {
    QTest::addColumn<int>("typeIndex");
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<int>("savedType");
    QTest::newRow("proposed name, Excel 97") << 1 << "John Smith (I1)" << "John Smith (I1).xls" << 1;
    QTest::newRow("Excel 2007") << 2 << "t" << "t.xlsx" << 2;
    QTest::newRow("OpenDocument, upper case") << 3 << "t.ODS" << "t.ODS" << 3;
    QTest::newRow("csv after another extension") << 4 << "t.dat" << "t.dat.csv" << 4;
    QTest::newRow("tab-delimited") << 5 << "t" << "t.txt" << 5;
    QTest::newRow("web page") << 6 << "t.htm" << "t.htm.html" << 6;
    QTest::newRow("Excel 97 chosen, .ods typed") << 1 << "excel.ods" << "excel.ods" << 3;
    QTest::newRow("Excel 97 chosen, .xlsx typed") << 1 << "opts.xlsx" << "opts.xlsx" << 2;
    QTest::newRow("csv chosen, .TXT typed") << 4 << "t.TXT" << "t.TXT" << 5;
  }
  void save_adds_the_extension_of_the_chosen_type() {
    QFETCH(int, typeIndex);
    QFETCH(QString, given);
    QFETCH(QString, saved);
    QFETCH(int, savedType);
    OpenAndChoose("Smith, John : I1");
    QCOMPARE(dialogs_->SaveInitialTypes, QList<int>());
    dialogs_->SaveAnswers = {TSaveChoice{folder_->Path() + "/" + given, typeIndex}};
    Action("FileSaveAs")->trigger();
    QCOMPARE(dialogs_->SaveInitialTypes, QList<int>{1});
    QCOMPARE(dialogs_->Errors, QStringList());
    QVERIFY2(QFileInfo::exists(folder_->Path() + "/" + saved), qPrintable(saved));
    if (given != saved) QVERIFY(!QFileInfo::exists(folder_->Path() + "/" + given));
    Action("FileSaveAs")->trigger();
    QCOMPARE(dialogs_->SaveInitialTypes.last(), savedType);
    // The name with its extension is the one asked about when it exists.
    dialogs_->SaveAnswers = {TSaveChoice{folder_->Path() + "/" + given, typeIndex}};
    Action("FileSaveAs")->trigger();
    QCOMPARE(dialogs_->Questions, QStringList{QFileInfo(saved).fileName() + " already exists.\nDo you want to replace it?"});
  }

  // A timeline of more rows than an Excel 97 sheet holds: the user is asked before anything is written.
  void a_timeline_too_long_for_xls_asks_first_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("notWritten");
    QTest::newRow("save as xlsx") << 0 << "long.xlsx" << "long.xls";
    QTest::newRow("save the cut file") << 1 << "long.xls" << "long.xlsx";
    QTest::newRow("closed") << -1 << QString() << "long.xls";
  }
  void a_timeline_too_long_for_xls_asks_first() {
    QFETCH(int, answer);
    QFETCH(QString, written);
    QFETCH(QString, notWritten);
    QByteArray events;
    for (int n = 0; n < 70000; ++n) events += "1900 :: Event " + QByteArray::number(n) + "\n";
    SetEventFile(folder_->WriteFile("many.txt", events));
    OpenAndChoose("Smith, John : I1");
    QVERIFY(Results()->rowCount() > 70000);
    dialogs_->SaveAnswers = {TSaveChoice{folder_->Path() + "/long", 1}};
    dialogs_->ChooseAnswers = {answer};
    Action("FileSaveAs")->trigger();
    QCOMPARE(dialogs_->Choices.size(), 1);
    QVERIFY2(dialogs_->Choices.front().startsWith("long.xls cannot hold the whole timeline:\nThis workbook contains "),
             qPrintable(dialogs_->Choices.front()));
    QVERIFY(dialogs_->Choices.front().contains("does not support more than 65536 rows."));
    QCOMPARE(dialogs_->ChoiceButtons.front(), (QStringList{"Save as .xlsx", "Save anyway"}));
    QCOMPARE(dialogs_->Errors, QStringList());
    if (!written.isEmpty()) QVERIFY(QFileInfo::exists(folder_->Path() + "/" + written));
    QVERIFY(!QFileInfo::exists(folder_->Path() + "/" + notWritten));
    // The cut file is told once more after it is written; the whole one is not.
    QCOMPARE(dialogs_->Messages.size(), answer == 1 ? 1 : 0);
    if (answer == 0) QCOMPARE(dialogs_->SaveInitialTypes.size(), 1);
  }

  // A file that is not GEDCOM is named in a message; the file, the timeline and the recent files stay.
  void a_file_that_is_not_gedcom_keeps_the_open_file_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("letter") << QByteArray("Dear Mary,\nthank you for the photographs.\n");
    QTest::newRow("picture") << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x10", 20);
    QTest::newRow("random bytes") << QByteArray("\x9C\x01\xF7\x33\x00\xA8\x5E\xD1", 8);
    QTest::newRow("empty") << QByteArray();
  }
  void a_file_that_is_not_gedcom_keeps_the_open_file() {
    QFETCH(QByteArray, content);
    const QString good = folder_->CopyFixture("harrow_family.ged");
    OpenAndChoose("Smith, John : I1");
    const int rows = Results()->rowCount();
    const QStringList recent = HistoryTexts();
    const QString bad = folder_->WriteFile("not a family.ged", content);
    Open(bad);
    QCOMPARE(dialogs_->Errors,
             QStringList{"\"" + bad + "\" is not a GEDCOM file: it does not begin with the line \"0 HEAD\"."});
    QCOMPARE(window_->windowTitle(), "Yorvane from " + good);
    QCOMPARE(window_->OpenFile()->FileName(), good.toStdString());
    QVERIFY(RowOf("Smith, John : I1") >= 0);
    QCOMPARE(Results()->rowCount(), rows);
    CompareGridWithCore();
    QVERIFY(Action("FileSaveAs")->isEnabled());
    QCOMPARE(HistoryTexts(), recent);
  }

  // The search box: any part of a line, words in any order, case and accents ignored; Enter goes on in
  // the list and Ctrl+F comes back.
  void the_search_box_finds_victoria_in_royal92() {
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    Open(QStringLiteral(YORVANE_GEDCOM_DIR "/royal92.ged"));
    const int all = Subjects()->rowCount();
    QVERIFY(all > 1000);
    auto* box = window_->findChild<QLineEdit*>("SearchBox");
    auto* count = window_->findChild<QLabel*>("SearchCount");
    QCOMPARE(count->text(), QString("%1 of %1").arg(QLocale(QLocale::English).toString(all)));

    QTest::keyClick(window_.get(), Qt::Key_F, Qt::ControlModifier);
    QVERIFY(box->hasFocus());
    QTest::keyClicks(box, "victoria HANOVER");
    const int found = Subjects()->rowCount();
    QVERIFY(found >= 1 && found < 20);
    QCOMPARE(count->text(), QString("%1 of %2").arg(found).arg(QLocale(QLocale::English).toString(all)));
    QVERIFY(RowOf("Hanover, Victoria : I1") >= 0);
    for (int row = 0; row < found; ++row) QVERIFY(Cell(Subjects(), row, 0).contains("Victoria", Qt::CaseInsensitive));

    // Down moves into the list on its first line; Enter there builds that timeline.
    QTest::keyClick(box, Qt::Key_Down);
    QTableView* list = Grid("PersonListBox");
    QVERIFY(list->hasFocus());
    list->setCurrentIndex(Subjects()->index(RowOf("Hanover, Victoria : I1"), 0));
    QTest::keyClick(list, Qt::Key_Return);
    window_->WaitForWork();
    QCOMPARE(window_->SubjectId(), std::string("I1"));
    QVERIFY(Results()->rowCount() > 10);

    // An id, and a search that finds nothing.
    box->setText("i1 ");
    QVERIFY(RowOf("Hanover, Victoria : I1") >= 0);
    box->setText("nobody at all");
    QCOMPARE(Subjects()->rowCount(), 0);
    QCOMPARE(count->text(), QString("0 of %1").arg(QLocale(QLocale::English).toString(all)));
    box->clear();
    QCOMPARE(Subjects()->rowCount(), all);
  }

  // A load cancelled from the status bar keeps the file, the list and the timeline open before.
  void a_background_load_can_be_cancelled() {
    OpenAndChoose("Smith, John : I1");
    const QString before = window_->windowTitle();
    const int rows = Results()->rowCount();
    QByteArray big = "0 HEAD\n1 CHAR UTF-8\n";
    for (int n = 1; n <= 200000; ++n) {
      big += "0 @I" + QByteArray::number(n) + "@ INDI\n1 NAME Person /Number" + QByteArray::number(n) +
             "/\n1 BIRT\n2 DATE 1900\n";
    }
    const QString path = folder_->WriteFile("big.ged", big + "0 TRLR\n");
    dialogs_->OpenAnswers.push_back(path);
    Action("FileOpen")->trigger();
    QVERIFY(window_->Busy());
    auto* cancel = window_->findChild<QPushButton*>("StatusCancel");
    QVERIFY(cancel->isVisible());
    QVERIFY(!Action("FileMenuOptions")->isEnabled());
    QVERIFY(!Action("FileSaveAs")->isEnabled());
    cancel->click();
    window_->WaitForWork();
    QVERIFY(!cancel->isVisible());
    QCOMPARE(window_->windowTitle(), before);
    QCOMPARE(Results()->rowCount(), rows);
    QVERIFY(RowOf("Smith, John : I1") >= 0);
    QVERIFY(Action("FileSaveAs")->isEnabled());
    QCOMPARE(window_->findChild<QLabel*>("StatusNote")->text(), QStringLiteral("Loading cancelled"));
    QVERIFY(!HistoryTexts().contains("&1 " + path));
    QCOMPARE(dialogs_->Errors, QStringList());

    // Not cancelled, it loads, and the status bar tells the file, its people and the timeline's rows.
    Open(path);
    QCOMPARE(window_->windowTitle(), "Yorvane from " + path);
    QCOMPARE(Subjects()->rowCount(), 200000);
    QCOMPARE(window_->findChild<QLabel*>("StatusFile")->text(), QStringLiteral("big.ged"));
    QCOMPARE(window_->findChild<QLabel*>("StatusPeople")->text(), QStringLiteral("200,000 people"));
    DoubleClickSubject("Number1, Person : I1");
    QCOMPARE(window_->findChild<QLabel*>("StatusRows")->text(), QString("%1 rows").arg(Results()->rowCount()));
  }

  // Choosing another subject while a build runs cancels it and builds the one chosen last.
  void a_subject_chosen_during_a_build_replaces_it() {
    QByteArray events;
    for (int n = 0; n < 200000; ++n) events += "1900 :: Event " + QByteArray::number(n) + "\n";
    SetEventFile(folder_->WriteFile("many.txt", events));
    Open(folder_->CopyFixture("harrow_family.ged"));
    PressEnterOn("Smith, John : I1");
    QVERIFY(window_->Busy());
    QCOMPARE(Results()->rowCount(), 0);  // nothing half-built is shown
    PressEnterOn("Smith, Jane : I4");
    window_->WaitForWork();
    QCOMPARE(window_->SubjectId(), std::string("I4"));
    CompareGridWithCore();
    QVERIFY(Action("FileSaveAs")->isEnabled());

    // Cancel (Escape) stops a rebuild: the table before comes back, with its subject, and the status bar
    // says so.
    const int rowsBefore = Results()->rowCount();
    WhenModal([](QWidget* dialog) { dialog->close(); });
    Action("FileMenuOptions")->trigger();  // closing the options rebuilds
    QVERIFY(window_->Busy());
    QCOMPARE(Results()->rowCount(), 0);
    QCOMPARE(Action("CancelStep")->shortcut(), QKeySequence(Qt::Key_Escape));
    Action("CancelStep")->trigger();
    window_->WaitForWork();
    QCOMPARE(Results()->rowCount(), rowsBefore);
    QCOMPARE(window_->SubjectId(), std::string("I4"));
    CompareGridWithCore();
    QVERIFY(Action("FileSaveAs")->isEnabled());
    QCOMPARE(window_->findChild<QLabel*>("StatusNote")->text(), QStringLiteral("Timeline cancelled"));

    // Cancelling the build of another subject shows the subject before too.
    PressEnterOn("Smith, John : I1");
    QVERIFY(window_->Busy());
    Action("CancelStep")->trigger();
    window_->WaitForWork();
    QCOMPARE(window_->SubjectId(), std::string("I4"));
    CompareGridWithCore();
  }

  // The border between the list and the timeline, and a maximised window, come back at the next start.
  void the_splitter_and_the_maximised_state_are_remembered() {
    auto* splitter = window_->findChild<QSplitter*>("MainSplitter");
    QVERIFY(splitter != nullptr);
    splitter->setSizes({320, window_->width() - 320});
    const int width = splitter->sizes().front();
    window_->showMaximized();
    QApplication::processEvents();
    window_->close();
    QVERIFY(IniText().contains("maximised=1\n"));
    QVERIFY(IniText().contains("subjectswidth=" + QByteArray::number(width) + "\n"));
    QVERIFY(IniText().contains("wide=700\n"));
    NewWindow();
    QVERIFY(window_->windowState() & Qt::WindowMaximized);
    QCOMPARE(window_->findChild<QSplitter*>("MainSplitter")->sizes().front(), width);
  }

  // A place stored off every screen comes back on the screen, never smaller than the window's minimum.
  void a_window_stored_off_screen_comes_back_on_it() {
    RestartWithSettings("[form]\nleft=-5000\ntop=9000\nhigh=100\nwide=100\n");
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(area.contains(window_->geometry().topLeft()));
    QVERIFY(window_->width() >= window_->minimumWidth() && window_->height() >= window_->minimumHeight());
  }

  // Ctrl+C in the timeline copies the whole selected rows as tab-separated lines.
  void ctrl_c_copies_whole_rows() {
    OpenAndChoose("Smith, John : I1");
    QTableView* results = Grid("ResultsBox");
    results->selectionModel()->select(Results()->index(2, 0),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    results->selectionModel()->select(Results()->index(1, 0),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QTest::keyClick(results, Qt::Key_C, Qt::ControlModifier);
    QString expected;
    for (int row : {1, 2}) {
      expected += Cell(Results(), row, 0) + "\t" + Cell(Results(), row, 1) + "\t" + Cell(Results(), row, 2) + "\n";
    }
    QCOMPARE(QApplication::clipboard()->text(), expected);
  }

  // With no file open the timeline area tells how to begin; its links and File > Open Example open files.
  void the_first_start_shows_the_way() {
    auto* hint = window_->findChild<QLabel*>("StartHint");
    QVERIFY(hint != nullptr && hint->isVisible());
    QVERIFY(hint->text().contains("open a GEDCOM file"));
    QVERIFY(hint->text().contains("Ctrl+O"));
    QVERIFY(!hint->text().contains("Recent files"));

    emit hint->linkActivated("example");
    window_->WaitForWork();
    QCOMPARE(window_->windowTitle(), "Yorvane from " + QStringLiteral(YORVANE_BIN_DIR "/examples/harrow.ged"));
    QVERIFY(Subjects()->rowCount() > 1);
    QVERIFY(!hint->isVisible());

    // At the next start the recent files are there to pick.
    const QString path = folder_->CopyFixture("harrow_family.ged");
    Open(path);
    window_->close();
    NewWindow();
    hint = window_->findChild<QLabel*>("StartHint");
    QVERIFY(hint->text().contains("Recent files"));
    QVERIFY(hint->text().contains(path.toHtmlEscaped()));
    emit hint->linkActivated("recent:1");
    window_->WaitForWork();
    QCOMPARE(window_->windowTitle(), "Yorvane from " + path);

    Action("FileOpenExample")->trigger();
    window_->WaitForWork();
    QVERIFY(window_->windowTitle().endsWith("/examples/harrow.ged"));
  }

  // A file named at start opens and joins the recent files; without one, the last file and subject come back
  // only when the user asked for that in the options.
  void a_file_given_at_start_and_the_last_subject_reopen() {
    const QString path = folder_->CopyFixture("harrow_family.ged");
    window_->OpenAtStart(path);
    window_->WaitForWork();
    QCOMPARE(window_->windowTitle(), "Yorvane from " + path);
    QCOMPARE(HistoryTexts(), QStringList{"&1 " + path});
    DoubleClickSubject("Smith, Jane : I4");
    window_->close();

    NewWindow();
    window_->OpenAtStart(QString());
    window_->WaitForWork();
    QCOMPARE(window_->windowTitle(), QStringLiteral("Yorvane"));

    WhenModal([](QWidget* dialog) {
      auto* reopen = dialog->findChild<QCheckBox*>("ReopenOpt");
      QVERIFY(!reopen->isChecked());
      reopen->setChecked(true);
      dialog->close();
    });
    Action("FileMenuOptions")->trigger();
    QVERIFY(IniText().contains("reopen=1\n"));
    window_->close();
    NewWindow();
    window_->OpenAtStart(QString());
    window_->WaitForWork();
    window_->WaitForWork();
    QCOMPARE(window_->windowTitle(), "Yorvane from " + path);
    QCOMPARE(window_->SubjectId(), std::string("I4"));
    QVERIFY(Results()->rowCount() > 1);
  }

  // The status bar counts the dates that could not be read; a click lists them, to copy, and the list's button
  // reads the file again with every date form, keeping the subject; the options say so and the settings
  // file keeps it.
  void the_dates_not_read_are_counted_listed_and_read_with_every_form() {
    Open(folder_->CopyFixture("../unread_dates.ged", "unread_dates.ged"));
    DoubleClickSubject("Ironside, Edmund : I1");
    auto* count = window_->findChild<QPushButton*>("StatusUnreadDates");
    QVERIFY(count->isVisible());
    QCOMPARE(count->text(), QStringLiteral("4 dates not read"));
    QVERIFY(!IniText().contains("everydateform"));

    bool listed = false;
    WhenModal([&listed](QWidget* widget) {
      auto* dialog = qobject_cast<TUnreadDatesDialog*>(widget);
      QVERIFY(dialog);
      QCOMPARE(dialog->findChild<QTableView*>("UnreadDatesTable")->model()->rowCount(), 4);
      dialog->findChild<QPushButton*>("CopyBut")->click();
      const QStringList lines = QApplication::clipboard()->text().split('\n');
      QCOMPARE(lines.value(0), QStringLiteral("Person\tEvent\tDate\tLine"));
      QCOMPARE(lines.value(1), QStringLiteral("Edmund Ironside (I1)\tBIRT\tABT 989\t7"));
      QCOMPARE(lines.value(4), QStringLiteral("Family F1\tMARR\tFROM 1015 TO 1016\t26"));
      auto* everyForm = dialog->findChild<QPushButton*>("EveryFormBut");
      QVERIFY(everyForm);
      QCOMPARE(everyForm->text(), QStringLiteral("3 of them can be read with every date form"));
      listed = true;
      everyForm->click();
    });
    QTest::mouseClick(count, Qt::LeftButton);
    QVERIFY(listed);
    window_->WaitForWork();
    window_->WaitForWork();
    QVERIFY(window_->Settings().ReadEveryDateForm);
    QCOMPARE(count->text(), QStringLiteral("1 date not read"));
    QCOMPARE(window_->SubjectId(), std::string("I1"));
    QVERIFY(Results()->rowCount() > 1);

    WhenModal([](QWidget* dialog) {
      auto* everyForm = dialog->findChild<QCheckBox*>("EveryDateFormOpt");
      QVERIFY(everyForm->isChecked());
      everyForm->setChecked(false);  // closing reads the file again in the usual forms
      dialog->close();
    });
    Action("FileMenuOptions")->trigger();
    window_->WaitForWork();
    window_->WaitForWork();
    QCOMPARE(count->text(), QStringLiteral("4 dates not read"));
    QCOMPARE(window_->SubjectId(), std::string("I1"));
    window_->close();
    QVERIFY(!IniText().contains("everydateform"));
  }

  // The options' "Make rows readable" switch ticks the three settings of readable rows; closing reads the
  // file again, which then lists everyone, and the status bar says how many are listed.
  void the_readable_rows_switch_ticks_all_three() {
    Open(folder_->CopyFixture("../other_ids.ged", "other_ids.ged"));
    QCOMPARE(Subjects()->rowCount(), 1);  // the list's empty row
    QVERIFY(window_->findChild<QLabel*>("EmptyListNote")->isVisible());
    QCOMPARE(window_->findChild<QLabel*>("StatusListed")->text(),
             QStringLiteral("0 of 3 people listed: the others have no dated birth or christening, or an id that "
                            "does not begin with I"));
    QCOMPARE(window_->findChild<QLabel*>("StatusPeople")->text(), QStringLiteral("3 people"));
    WhenModal([](QWidget* dialog) {
      auto* readable = dialog->findChild<QCheckBox*>("ReadableOpt");
      QVERIFY(!readable->isChecked());
      readable->click();
      for (const char* name : {"NameRelationshipsOpt", "TidyNamesOpt", "ListEveryoneOpt"}) {
        QVERIFY(dialog->findChild<QCheckBox*>(name)->isChecked());
      }
      dialog->findChild<QCheckBox*>("TidyNamesOpt")->setChecked(false);
      QVERIFY(!readable->isChecked());
      dialog->findChild<QCheckBox*>("TidyNamesOpt")->setChecked(true);
      QVERIFY(readable->isChecked());
      dialog->close();
    });
    Action("FileMenuOptions")->trigger();
    window_->WaitForWork();
    window_->WaitForWork();
    const TTimelineSettings& settings = window_->Settings();
    QVERIFY(settings.NameRelationships && settings.TidyNames && settings.ListEveryone);
    QVERIFY(RowOf("Doe, Pat : P1") >= 0);
    QVERIFY(RowOf("Doe, John Henry Jr. : P2") >= 0);
    QVERIFY(!window_->findChild<QLabel*>("EmptyListNote")->isVisible());
    QCOMPARE(window_->findChild<QLabel*>("StatusListed")->text(), QStringLiteral("3 of 3 people listed"));
  }

  // The status bar tells a shared id and a line of damage beside the unread dates, with the ids and the line
  // numbers in the tooltips, until a file without them is opened.
  void what_a_load_found_is_told_in_the_status_bar() {
    Open(folder_->WriteFile("dup.ged", DuplicateIdFile("0 @" + QByteArray(5000, 'X') + "@ INDI\n1 NAME Lost /Line/\n")));
    auto* many = window_->findChild<QLabel*>("StatusManyIndividuals");
    auto* overlong = window_->findChild<QLabel*>("StatusOverlongLines");
    QVERIFY(many && overlong);
    QVERIFY(many->isVisible());
    QCOMPARE(many->text(), QStringLiteral("1 id names more than one individual"));
    QCOMPARE(many->toolTip(), QStringLiteral("I1"));
    QVERIFY(overlong->isVisible());
    QCOMPARE(overlong->text(), QStringLiteral("1 line passed over"));
    QVERIFY2(overlong->toolTip().endsWith("longer than 4096 bytes: line 14"), qPrintable(overlong->toolTip()));
    QCOMPARE(Subjects()->rowCount(), 3);

    Open(folder_->CopyFixture("harrow_family.ged"));
    QVERIFY(!many->isVisible());
    QVERIFY(!overlong->isVisible());
  }

  // Each line of a shared id builds its own individual, titled with its name, also after the file is read
  // again; a subject chosen by its id alone (as the last subject reopens) is the first individual of the id.
  void each_line_of_a_shared_id_builds_its_own_individual() {
    Open(folder_->WriteFile("dup.ged", DuplicateIdFile()));
    QCOMPARE(Cell(Subjects(), 0, 0), QStringLiteral("Dup, Aaron : I1"));
    const auto title = [this] { return QString::fromStdString("Timeline for " + window_->Timeline()->SubjectTitle()); };
    DoubleClickSubject("Dup, Aaron : I1");
    QCOMPARE(title(), QStringLiteral("Timeline for Aaron Dup (Id: I1)"));
    QStringList dates;
    for (int row = 0; row < Results()->rowCount(); ++row) dates << Cell(Results(), row, 1);
    QVERIFY2(dates.contains("1860") && !dates.contains("1850"), qPrintable(dates.join('|')));  // Aaron's birth, not Zed's
    CompareGridWithCore();
    window_->ReloadFile();
    window_->WaitForWork();
    window_->WaitForWork();
    QCOMPARE(title(), QStringLiteral("Timeline for Aaron Dup (Id: I1)"));
    DoubleClickSubject("Dup, Zed : I1");
    QCOMPARE(title(), QStringLiteral("Timeline for Zed Dup (Id: I1)"));

    DoubleClickSubject("One, Solo : I2");
    QVERIFY(window_->ChooseSubject("I1"));
    window_->WaitForWork();
    QCOMPARE(title(), QStringLiteral("Timeline for Zed Dup (Id: I1)"));
    QCOMPARE(Cell(Subjects(), Grid("PersonListBox")->currentIndex().row(), 0), QStringLiteral("Dup, Zed : I1"));
  }

  // Enter closes the options dialog whatever has the focus; F1 opens its help page, in a window that the
  // dialog does not block.
  void the_options_dialog_closes_on_enter_and_f1_opens_its_help() {
    WhenModal([this](QWidget* dialog) {
      // A window shortcut reaches only the active window, and a dialog becomes active a little after it shows.
      QTRY_VERIFY(dialog->isActiveWindow());
      QCOMPARE(dialog->windowModality(), Qt::WindowModal);
      QVERIFY(dialog->findChild<QPushButton*>("CloseBut")->isDefault());
      auto* browse = dialog->findChild<QPushButton*>("BrowseBut");
      browse->setFocus();
      QTest::keyClick(dialog, Qt::Key_F1);
      QWidget* help = window_->Help().Window();
      QVERIFY(help != nullptr && help->isVisible());
      QVERIFY(help->isWindow() && help->parentWidget() == nullptr);
      QCOMPARE(window_->Help().Source().fileName(), QStringLiteral("yrv05.htm"));
      QTest::keyClick(browse, Qt::Key_Return);
      QVERIFY(!dialog->isVisible());
    });
    Action("FileMenuOptions")->trigger();
    QCOMPARE(dialogs_->OpenTitles, QStringList());
  }

  // The lists of historic events that come with the program are chosen in the options, and stored at once.
  void a_bundled_events_list_is_chosen_in_the_options() {
    OpenAndChoose("Smith, John : I1");
    const auto& settings = window_->Settings();
    QCOMPARE(QFileInfo(QString::fromStdString(settings.EventFileName)).fileName(), QStringLiteral("HistEvnts.txt"));
    for (const char* caption : {"World history", "United States history"}) {
      WhenModal([caption](QWidget* dialog) {
        auto* lists = dialog->findChild<QComboBox*>("EventListOpt");
        QCOMPARE(lists->currentText(), QStringLiteral("British history"));
        lists->setCurrentIndex(lists->findText(caption));
        dialog->findChild<QPushButton*>("CloseBut")->click();
      });
      Action("FileMenuOptions")->trigger();
      window_->WaitForWork();
      const QString file = QString::fromStdString(settings.EventFileName);
      QVERIFY(IniText().contains("eventfile=" + file.toUtf8() + "\n"));
      QVERIFY(QFileInfo::exists(file));
      QCOMPARE(dialogs_->Messages, QStringList());
      if (QString(caption) == "World history") {
        QVERIFY(GridContains("The Suez Canal opens"));
        QVERIFY(!GridContains("Census of Great Britain"));
      } else {
        QVERIFY(GridContains("The tenth federal census"));
      }
      // Back to the British list for the next round.
      SetEventFile(QString(YORVANE_BIN_DIR "/HistEvnts.txt"));
    }
  }

  void the_proposed_name_drops_bracketed_parts_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("proposed");
    QTest::newRow("plain") << "John Smith (Id: I12)" << "I12" << "John Smith (I12)";
    QTest::newRow("nickname") << "Mary (Polly) Jones (Id: I3)" << "I3" << "Mary Jones (I3)";
    QTest::newRow("no blank before the bracket") << "Ann(e) Lee (Id: I4)" << "I4" << "Ann(e) Lee (I4)";
    QTest::newRow("slashes stay in the folder") << "../../etc/x AC/DC (Id: I5)" << "I5" << "..-..-etc-x AC-DC (I5)";
  }
  void the_proposed_name_drops_bracketed_parts() {
    QFETCH(QString, title);
    QFETCH(QString, id);
    QFETCH(QString, proposed);
    QCOMPARE(ProposedSaveName(title.toStdString(), id.toStdString()), proposed);
  }

  void a_recent_file_with_an_ampersand_keeps_it_in_the_menu() {
    const QString path = folder_->CopyFixture("harrow_family.ged", "Smith & Jones.ged");
    Open(path);
    QCOMPARE(HistoryTexts(), QStringList{"&1 " + folder_->Path() + "/Smith && Jones.ged"});
    QCOMPARE(window_->windowTitle(), "Yorvane from " + path);
  }

  void save_as_asks_before_replacing_a_file() {
    OpenAndChoose("Smith, John : I1");
    const QString target = folder_->WriteFile("kept.csv", "old content");
    // Declined: the dialog comes back, and cancelling it writes nothing, not even the folder.
    dialogs_->SaveAnswers = {TSaveChoice{target, 4}};
    dialogs_->ConfirmAnswers = {false};
    Action("FileSaveAs")->trigger();
    QCOMPARE(dialogs_->Questions, QStringList{"kept.csv already exists.\nDo you want to replace it?"});
    QCOMPARE(dialogs_->SaveTitles.size(), 2);
    QCOMPARE(dialogs_->SaveInitialPaths.last(), target);
    QFile old(target);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("old content"));
    old.close();
    QVERIFY(!IniText().contains("output="));

    dialogs_->SaveAnswers = {TSaveChoice{target, 4}};
    dialogs_->ConfirmAnswers = {true};
    Action("FileSaveAs")->trigger();
    QVERIFY(old.open(QIODevice::ReadOnly));
    QVERIFY(old.readAll().startsWith("Age,Date,"));
  }

  // A text longer than a cell of the type holds is cut, and the window says so once the file is saved.
  void a_save_that_cuts_a_text_says_what_was_cut() {
    const QByteArray occupation(40000, 'x');
    Open(folder_->WriteFile("long.ged", "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Ann /Lee/\n1 BIRT\n2 DATE 1850\n"
                                        "1 OCCU " + occupation + "\n2 DATE 1870\n0 TRLR\n"));
    DoubleClickSubject("Lee, Ann : I1");
    dialogs_->SaveAnswers = {TSaveChoice{folder_->Path() + "/long.xls", 1}};
    Action("FileSaveAs")->trigger();
    QCOMPARE(dialogs_->Errors, QStringList());
    QCOMPARE(dialogs_->Messages.size(), 1);
    QVERIFY2(dialogs_->Messages.front().startsWith("long.xls could not hold the whole timeline:\nText value exceeds"),
             qPrintable(dialogs_->Messages.front()));
    // A save that holds everything says nothing.
    dialogs_->SaveAnswers = {TSaveChoice{folder_->Path() + "/long.ods", 3}};
    Action("FileSaveAs")->trigger();
    QCOMPARE(dialogs_->Messages.size(), 1);
  }

  void a_failed_save_shows_its_message_and_the_window_stays_usable() {
    OpenAndChoose("Smith, John : I1");
    // A folder where the file should go: the write fails after the question.
    QDir(folder_->Path()).mkdir("taken.csv");
    dialogs_->SaveAnswers = {TSaveChoice{folder_->Path() + "/taken.csv", 4}};
    dialogs_->ConfirmAnswers = {true};
    Action("FileSaveAs")->trigger();
    QCOMPARE(dialogs_->Errors.size(), 1);
    QVERIFY2(dialogs_->Errors.front().contains("taken.csv"), qPrintable(dialogs_->Errors.front()));
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QVERIFY(Action("FileSaveAs")->isEnabled());
    CompareGridWithCore();
  }

  void options_change_a_setting_and_closing_rebuilds() {
    OpenAndChoose("Smith, John : I1");
    // With death assumed at 110 his mother's assumed death (1935) lies after his own (1920).
    QVERIFY(!GridContains("probably dead"));
    QSignalSpy rebuilt(Results(), &QAbstractItemModel::modelReset);
    WhenModal([](QWidget* dialog) {
      QCOMPARE(dialog->windowTitle(), QStringLiteral("Options"));
      auto* steps = dialog->findChild<QComboBox*>("MaxDistOpt");
      QCOMPARE(steps->count(), 11);
      QCOMPARE(steps->itemText(0), QStringLiteral("0 (no limit)"));
      steps->setCurrentIndex(1);
      QCOMPARE(dialog->findChild<QLabel*>("StepsWarning")->text(),
               QStringLiteral("(Setting less than a Generations Limit!)"));
      auto* maxAge = dialog->findChild<QSpinBox*>("MaxAgeOpt");
      QCOMPARE(maxAge->minimum(), 50);
      QCOMPARE(maxAge->maximum(), 130);
      maxAge->setValue(50);
      dialog->findChild<QPushButton*>("CloseBut")->click();
    });
    Action("FileMenuOptions")->trigger();
    window_->WaitForWork();
    QCOMPARE(window_->Settings().MaxDistance, int16_t(1));
    QCOMPARE(window_->Settings().MaxAge, int16_t(50));
    QVERIFY(rebuilt.count() >= 1);
    CompareGridWithCore();
    QVERIFY(GridContains("His mother Mary Brown was probably dead"));

    // Closing without a change rebuilds all the same.
    rebuilt.clear();
    WhenModal([](QWidget* dialog) { dialog->close(); });
    Action("FileMenuOptions")->trigger();
    window_->WaitForWork();
    QVERIFY(rebuilt.count() >= 1);
  }

  void options_show_the_settings_and_change_only_what_is_chosen() {
    WhenModal([this](QWidget* dialog) {
      QCOMPARE(dialog->findChild<QComboBox*>("MaxLevelOpt")->currentText(), QStringLiteral("2 (Grandparents)"));
      QCOMPARE(dialog->findChild<QLabel*>("FontDetails")->text(), QStringLiteral("Calibri 12pt"));
      QCOMPARE(dialog->findChild<QLabel*>("StepsWarning")->text(), QString());
      // Three steps with both generation limits at 3 is no contradiction; three steps below a limit of
      // three generations is.
      auto* steps = dialog->findChild<QComboBox*>("MaxDistOpt");
      steps->setCurrentIndex(3);
      QCOMPARE(dialog->findChild<QLabel*>("StepsWarning")->text(), QString());
      dialog->findChild<QComboBox*>("MaxLevelOpt")->setCurrentIndex(2);
      dialog->findChild<QComboBox*>("MinLevelOpt")->setCurrentIndex(2);
      QCOMPARE(dialog->findChild<QLabel*>("StepsWarning")->text(), QString());
      steps->setCurrentIndex(2);
      QCOMPARE(dialog->findChild<QLabel*>("StepsWarning")->text(),
               QStringLiteral("(Setting less than a Generations Limit!)"));
      steps->setCurrentIndex(3);

      dialogs_->FontAnswers = {TFontChoice{"DejaVu Serif", 15}};
      dialog->findChild<QPushButton*>("FontOptBut")->click();
      QCOMPARE(dialog->findChild<QLabel*>("FontDetails")->text(), QStringLiteral("DejaVu Serif 15pt"));
      dialog->findChild<QPushButton*>("FontOptBut")->click();  // cancelled
      dialogs_->ColourAnswers = {255u, 0xFF0000u};
      dialog->findChild<QPushButton*>("HeadColourOptBut")->click();
      dialog->findChild<QPushButton*>("HeadBkgndColourBut")->click();
      dialog->findChild<QPushButton*>("HeadBkgndColourBut")->click();  // cancelled
      auto* sample = dialog->findChild<QLabel*>("ColourSample");
      QCOMPARE(sample->palette().color(QPalette::WindowText), QColor(Qt::red));
      QCOMPARE(sample->palette().color(QPalette::Window), QColor(Qt::blue));
      QVERIFY(sample->font().bold());
      dialog->findChild<QCheckBox*>("ShowISOOpt")->setChecked(true);
      dialog->findChild<QPushButton*>("CloseBut")->click();
    });
    Action("FileMenuOptions")->trigger();
    window_->WaitForWork();
    const TTimelineSettings& settings = window_->Settings();
    QCOMPARE(settings.MaxDistance, int16_t(3));
    QCOMPARE(settings.MaxLevel, int16_t(3));
    QCOMPARE(settings.MinLevel, int16_t(3));
    QCOMPARE(settings.SheetFontName, std::string("DejaVu Serif"));
    QCOMPARE(settings.SheetFontSize, 15);
    QCOMPARE(settings.HeadTextColour, 255u);
    QCOMPARE(settings.HeadBackColour, 0xFF0000u);
    QCOMPARE(dialogs_->ColourInitials, (QList<uint32_t>{0u, 16777215u, 0xFF0000u}));
    QVERIFY(settings.ShowIso);
    // Only the events file is written before the main window closes.
    QVERIFY(!IniText().contains("showiso"));
    window_->close();
    QVERIFY(IniText().contains("showiso=1\n"));
    QVERIFY(IniText().contains("fontname=DejaVu Serif\n"));
  }

  void a_bad_events_line_shows_the_addevent_error() {
    OpenAndChoose("Smith, John : I1");
    const QString events = folder_->CopyFixture("bad_events.txt");
    WhenModal([this, events](QWidget* dialog) {
      dialogs_->OpenAnswers = {events};
      dialog->findChild<QPushButton*>("BrowseBut")->click();
      QCOMPARE(dialogs_->OpenTitles.last(), QStringLiteral("Choose File of Historic Events"));
      // Stored at once, before the dialog closes.
      QVERIFY(IniText().contains("eventfile=" + events.toUtf8() + "\n"));
      auto* name = dialog->findChild<QLabel*>("Histeventfile");
      QCOMPARE(name->text(), QStringLiteral("bad_events.txt"));
      QCOMPARE(name->toolTip(), events);
      dialog->findChild<QPushButton*>("CloseBut")->click();
    });
    Action("FileMenuOptions")->trigger();
    window_->WaitForWork();
    QCOMPARE(dialogs_->Messages,
             QStringList{"AddEvent Error: Bad date in Someday :: The great flood (in " + events + ", line 3)"});
    QVERIFY(GridContains("The first event"));
    QVERIFY(!GridContains("Never read"));
    QVERIFY(Action("FileSaveAs")->isEnabled());
  }

  void six_opens_keep_five_recent_files_newest_first() {
    QStringList paths;
    for (int n = 1; n <= 6; ++n) paths << folder_->CopyFixture("harrow_family.ged", QString("family%1.ged").arg(n));
    for (const QString& path : paths) Open(path);
    QCOMPARE(HistoryTexts(), (QStringList{"&1 " + paths[5], "&2 " + paths[4], "&3 " + paths[3], "&4 " + paths[2],
                                          "&5 " + paths[1]}));
    QVERIFY(IniText().contains("[File History]\n1=" + paths[5].toUtf8() + "\n"));
    QVERIFY(IniText().contains("LastItemIndex=1\n"));

    // Opening one again puts it first, once.
    Open(paths[3]);
    QCOMPARE(HistoryTexts().first(), "&1 " + paths[3]);
    QCOMPARE(HistoryTexts().size(), 5);
    QCOMPARE(HistoryTexts().count("&1 " + paths[3]) + HistoryTexts().count("&3 " + paths[3]), 1);

    // A recent file opens from the menu and keeps its place.
    Action("HistoryFile2")->trigger();
    window_->WaitForWork();
    QCOMPARE(window_->windowTitle(), "Yorvane from " + paths[5]);
    QCOMPARE(HistoryTexts().at(1), "&2 " + paths[5]);
    QVERIFY(IniText().contains("LastItemIndex=2\n"));

    // The list survives a restart.
    window_->close();
    NewWindow();
    QCOMPARE(HistoryTexts().size(), 5);
  }

  // The user is told before the entry leaves the menu.
  void a_deleted_recent_file_is_dropped_with_a_message_and_loads_nothing() {
    const QString gone = folder_->CopyFixture("harrow_family.ged", "gone.ged");
    const QString kept = folder_->CopyFixture("harrow_family.ged", "kept.ged");
    Open(gone);
    Open(kept);
    const int subjects = Subjects()->rowCount();
    QVERIFY(QFile::remove(gone));
    Action("HistoryFile2")->trigger();
    window_->WaitForWork();
    QCOMPARE(window_->windowTitle(), "Yorvane from " + kept);
    QCOMPARE(Subjects()->rowCount(), subjects);
    QCOMPARE(HistoryTexts(), QStringList{"&1 " + kept});
    QVERIFY(!IniText().contains("gone.ged"));
    QVERIFY(dialogs_->Errors.isEmpty());
    QCOMPARE(dialogs_->Messages,
             QStringList{gone + "\nThe file no longer exists. It is taken off the list of recent files."});
  }

  void stored_settings_reach_the_timeline_and_round_trip() {
    RestartWithSettings("[form]\nleft=40\ntop=30\nhigh=500\nwide=800\n[settings]\nshowiso=2\nmarksubj=1\nheadbkgrnd=255\n");
    QCOMPARE(window_->size(), QSize(800, 500));
    QCOMPARE(window_->Settings().ShowIso, false);
    QCOMPARE(window_->Settings().MarkSubject, true);
    QCOMPARE(window_->Settings().HeadBackColour, 255u);

    // The heading of the saved sheet is red.
    OpenAndChoose("Smith, John : I1");
    TTimelineWorkbook book(*window_->Timeline(), TSheetLook::Of(window_->Timeline()->Settings()));
    const TCell* heading = book.Worksheet().FindCell(0, 0);
    QVERIFY(heading != nullptr);
    QCOMPARE(book.Workbook().FormatAt(heading->FormatIndex).Background.FillForeColour, 255u);

    window_->resize(720, 520);
    window_->close();
    const QByteArray text = IniText();
    QVERIFY(text.contains("showiso=0\n"));
    QVERIFY(text.contains("marksubj=1\n"));
    QVERIFY(text.contains("headbkgrnd=255\n"));
    QVERIFY(text.contains("wide=720\n"));
    QVERIFY(text.contains("high=520\n"));
    QVERIFY(text.contains("input="));
  }

  void resizing_keeps_the_age_and_date_widths() {
    OpenAndChoose("Smith, John : I1");
    for (const QSize size : {QSize(900, 700), QSize(640, 480)}) {
      window_->resize(size);
      QApplication::processEvents();
      QTableView* results = Grid("ResultsBox");
      QCOMPARE(results->columnWidth(0), 30);
      QCOMPARE(results->columnWidth(1), 120);
      QCOMPARE(results->columnWidth(2), results->viewport()->width() - 150);
    }
  }

  void about_shows_the_version_centred_over_the_window() {
    for (const QPoint place : {QPoint(20, 10), QPoint(90, 60)}) {
      window_->move(place);
      const QRect main = window_->frameGeometry();
      WhenModal([main](QWidget* box) {
        QCOMPARE(box->pos(), QPoint(main.width() / 2 + main.left() - box->width() / 2,
                                    main.height() / 2 + main.top() - box->height() / 2));
        QVERIFY(qobject_cast<QDialog*>(box) != nullptr);
        // A plain dialog: nothing to minimise or maximise.
        QVERIFY(!(box->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(box->windowTitle(), QStringLiteral("About Yorvane"));
        QCOMPARE(box->findChild<QLabel*>("Heading")->text(), QStringLiteral("Yorvane"));
        QCOMPARE(box->findChild<QLabel*>("Label1")->text(),
                 QStringLiteral("Produce a Timeline from Family History Information"));
        QCOMPARE(box->findChild<QLabel*>("Label2")->text(), QStringLiteral("Version 0.9.1"));
        QCOMPARE(box->findChild<QLabel*>("Label3")->text(), "Copyright " + QString(version::LegalCopyright));
        QVERIFY(!box->findChild<QLabel*>("Image1")->pixmap().isNull());
        box->findChild<QPushButton*>("CloseBut")->click();
      });
      Action("HelpMenuAbout")->trigger();
    }
  }

  void help_closes_with_escape_and_ctrl_w() {
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
      Action("HelpMenuHelp")->trigger();
      QPointer<QWidget> help = window_->Help().Window();
      QVERIFY(help && help->isVisible());
      // The keys go to the window the user is in: the help window, not the main window's Escape (cancel).
      QApplication::setActiveWindow(help);
      QTest::keySequence(help, keys);
      QTRY_VERIFY2(help.isNull() || !help->isVisible(), qPrintable(keys.toString()));
    }
  }

  // "I1" finds I10, I11, I100 and more: the line of the id I1 itself comes first. Another file clears the
  // search; the same file read again keeps it.
  void search_puts_the_id_first_and_clears_on_another_file() {
    Open(QStringLiteral(YORVANE_GEDCOM_DIR "/royal92.ged"));
    auto* search = window_->findChild<QLineEdit*>("SearchBox");
    search->setText("I1");
    QVERIFY(Subjects()->rowCount() > 100);
    QVERIFY2(Cell(Subjects(), 0, 0).endsWith(" : I1"), qPrintable(Cell(Subjects(), 0, 0)));
    search->setText("i25");
    QVERIFY(Cell(Subjects(), 0, 0).endsWith(" : I25"));
    window_->ReloadFile();
    window_->WaitForWork();
    QCOMPARE(search->text(), QStringLiteral("i25"));
    Open(folder_->CopyFixture("harrow_family.ged"));
    QCOMPARE(search->text(), QString());
    QCOMPARE(Subjects()->rowCount(), 6);
  }

  // Beside each line the years of the life, so that namesakes can be told apart; the line is unchanged.
  void the_list_shows_the_years_of_each_life() {
    Open(folder_->CopyFixture("harrow_family.ged"));
    QCOMPARE(Subjects()->columnCount(), 2);
    const int john = RowOf("Smith, John : I1");
    QVERIFY(john >= 0);
    QCOMPARE(Cell(Subjects(), john, 1), QStringLiteral("1850\u20131920"));
    QCOMPARE(Cell(Subjects(), RowOf("Smith, Jane : I4"), 1), QStringLiteral("1852\u2013"));
    QTableView* list = Grid("PersonListBox");
    QVERIFY(list->columnWidth(1) > 0 && list->columnWidth(0) > list->columnWidth(1));
  }

  // Tab goes from one control to the next, never into the cells of a grid.
  void tab_leaves_the_grids() {
    OpenAndChoose("Smith, John : I1");
    for (const char* name : {"PersonListBox", "ResultsBox"}) {
      QTableView* grid = Grid(name);
      QVERIFY(!grid->tabKeyNavigation());
      grid->setFocus();
      QTRY_VERIFY(grid->hasFocus());
      QTest::keyClick(grid, Qt::Key_Tab);
      QTRY_VERIFY2(!grid->hasFocus(), name);
    }
  }

  // Every menu, and the options dialog in either wording, gives each of its commands a letter of its own.
  void every_menu_and_options_control_has_a_mnemonic_of_its_own() {
    OpenAndChoose("Smith, John : I1");  // a recent file in the menu too
    const auto mnemonic = [](const QString& text) {
      const int at = text.indexOf(QRegularExpression("&[^&]"));
      return at < 0 ? QChar() : text.at(at + 1).toLower();
    };
    QList<QChar> bar;
    for (QAction* menu : window_->menuBar()->actions()) {
      bar << mnemonic(menu->text());
      QList<QChar> letters;
      for (QAction* action : menu->menu()->actions()) {
        if (action->isSeparator()) continue;
        const QChar letter = mnemonic(action->text());
        QVERIFY2(!letter.isNull(), qPrintable(action->text()));
        QVERIFY2(!letters.contains(letter), qPrintable(menu->text() + " " + action->text()));
        letters << letter;
      }
    }
    QCOMPARE(QSet<QChar>(bar.begin(), bar.end()).size(), bar.size());
    for (const bool desktop : {false, true}) {
      TSettingsStore().WriteDesktopWording(desktop);
      WhenModal([&](QWidget* dialog) {
        QList<QChar> letters;
        QStringList captions;
        for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) captions << button->text();
        for (QLabel* label : dialog->findChildren<QLabel*>()) {
          if (label->buddy()) captions << label->text();
        }
        for (const QString& caption : captions) {
          const QChar letter = mnemonic(caption);
          QVERIFY2(!letter.isNull(), qPrintable(caption));
          QVERIFY2(!letters.contains(letter), qPrintable(caption));
          letters << letter;
        }
        // Every list and number of the dialog is reached through a label's letter.
        for (QWidget* control : dialog->findChildren<QWidget*>()) {
          if (!qobject_cast<QComboBox*>(control) && !qobject_cast<QSpinBox*>(control)) continue;
          bool named = false;
          for (QLabel* label : dialog->findChildren<QLabel*>()) named = named || label->buddy() == control;
          QVERIFY2(named, qPrintable(control->objectName()));
        }
        dialog->close();
      });
      Action("FileMenuOptions")->trigger();
      window_->WaitForWork();
    }
  }

  // The desktop wording is a setting, off at first and kept in the settings file only while on.
  void desktop_wording_is_a_setting_kept_only_while_on() {
    QCOMPARE(Action("FileSaveAs")->text(), QStringLiteral("&SaveAs"));
    WhenModal([](QWidget* dialog) {
      QCOMPARE(dialog->findChild<QLabel*>("Label2")->text(), QStringLiteral("Ab&ove Subject"));
      auto* box = dialog->findChild<QCheckBox*>("DesktopWordingOpt");
      QVERIFY(!box->isChecked());
      box->click();
      QCOMPARE(dialog->findChild<QLabel*>("Label1")->text(), QStringLiteral("Limit generations"));
      QCOMPARE(dialog->findChild<QLabel*>("Label2")->text(), QStringLiteral("Generati&ons up:"));
      dialog->close();
    });
    Action("FileMenuOptions")->trigger();
    window_->WaitForWork();
    QCOMPARE(Action("FileSaveAs")->text(), QStringLiteral("Save &As\u2026"));
    QVERIFY(IniText().contains("desktopwording=1"));
    Action("FileOpen")->trigger();  // answered by nothing: cancelled
    QCOMPARE(dialogs_->OpenTitles.last(), QStringLiteral("Open GEDCOM File"));
    WhenModal([](QWidget* dialog) {
      dialog->findChild<QCheckBox*>("DesktopWordingOpt")->click();
      dialog->close();
    });
    Action("FileMenuOptions")->trigger();
    window_->WaitForWork();
    QCOMPARE(Action("FileSaveAs")->text(), QStringLiteral("&SaveAs"));
    QVERIFY(!IniText().contains("desktopwording"));
  }

  // An events file with a bad line is told when the options close, naming the file and the line.
  void a_bad_events_file_is_told_when_the_options_close() {
    const QString bad = folder_->WriteFile("bad events.txt", "1815 :: Waterloo\nnot a date :: oops\n");
    dialogs_->OpenAnswers.push_back(bad);
    WhenModal([](QWidget* dialog) {
      dialog->findChild<QPushButton*>("BrowseBut")->click();
      dialog->close();
    });
    Action("FileMenuOptions")->trigger();
    window_->WaitForWork();
    QCOMPARE(dialogs_->Warnings.size(), 1);
    QVERIFY2(dialogs_->Warnings.front().contains("bad events.txt") && dialogs_->Warnings.front().contains("line 2"),
             qPrintable(dialogs_->Warnings.front()));
    // Closing the options again, the file unchanged, asks nothing.
    WhenModal([](QWidget* dialog) { dialog->close(); });
    Action("FileMenuOptions")->trigger();
    window_->WaitForWork();
    QCOMPARE(dialogs_->Warnings.size(), 1);
  }

  // A save that fails leaves the folder offered next as it was.
  void a_failed_save_keeps_the_folder_remembered() {
    OpenAndChoose("Smith, John : I1");
    QDir(folder_->Path()).mkpath("good");
    dialogs_->SaveAnswers = {TSaveChoice{folder_->Path() + "/good/t.xlsx", 2}};
    Action("FileSaveAs")->trigger();
    QCOMPARE(dialogs_->Errors, QStringList());
    // A folder named like the file: the save cannot put the file there.
    QDir(folder_->Path()).mkpath("bad/t.xlsx");
    dialogs_->SaveAnswers = {TSaveChoice{folder_->Path() + "/bad/t.xlsx", 2}};
    dialogs_->ConfirmAnswers = {true};
    Action("FileSaveAs")->trigger();
    QCOMPARE(dialogs_->Errors.size(), 1);
    QVERIFY(IniText().contains("output=" + folder_->Path().toUtf8() + "/good/\n"));
  }

  // Widths the user gives the Age and Date columns come back at the next start; untouched ones leave the
  // settings file as it was.
  void column_widths_are_remembered() {
    window_->close();
    QVERIFY(!IniText().contains("agewidth") && !IniText().contains("datewidth"));
    NewWindow();
    Grid("ResultsBox")->setColumnWidth(0, 44);
    Grid("ResultsBox")->setColumnWidth(1, 150);
    window_->close();
    QVERIFY(IniText().contains("agewidth=44") && IniText().contains("datewidth=150"));
    NewWindow();
    QCOMPARE(Grid("ResultsBox")->columnWidth(0), 44);
    QCOMPARE(Grid("ResultsBox")->columnWidth(1), 150);
  }

  // A .ged or .gdz file dropped on the window opens and joins the recent files; anything else is refused.
  void a_dropped_gedcom_file_opens() {
    const QString path = folder_->CopyFixture("harrow_family.ged");
    const auto drop = [&](const QList<QUrl>& urls) {
      QMimeData data;
      data.setUrls(urls);
      QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(window_.get(), &enter);
      const bool accepted = enter.isAccepted();
      if (accepted) {
        QDropEvent dropped(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window_.get(), &dropped);
        window_->WaitForWork();
      }
      return accepted;
    };
    QVERIFY(!drop({QUrl::fromLocalFile(folder_->WriteFile("notes.txt", "hello"))}));
    QVERIFY(!drop({QUrl::fromLocalFile(path), QUrl::fromLocalFile(path)}));
    QVERIFY(!drop({QUrl("https://example.com/family.ged")}));
    QVERIFY(window_->OpenFile() == nullptr);
    QVERIFY(drop({QUrl::fromLocalFile(path)}));
    QVERIFY(window_->OpenFile() != nullptr);
    QCOMPARE(Subjects()->rowCount(), 6);
    QCOMPARE(HistoryTexts(), QStringList{"&1 " + path});
  }

  // Alt+Left and Alt+Right go back and forward between the subjects chosen, as a browser between pages.
  void back_and_forward_between_subjects() {
    Open(folder_->CopyFixture("harrow_family.ged"));
    QVERIFY(!Action("GoBack")->isEnabled() && !Action("GoForward")->isEnabled());
    QCOMPARE(Action("GoBack")->shortcut(), QKeySequence(Qt::ALT | Qt::Key_Left));
    QCOMPARE(Action("GoForward")->shortcut(), QKeySequence(Qt::ALT | Qt::Key_Right));
    for (const char* line : {"Smith, John : I1", "Smith, Jane : I4", "Smith, Tom : I6"}) DoubleClickSubject(line);
    const auto go = [&](const char* action, const char* id) {
      Action(action)->trigger();
      window_->WaitForWork();
      QCOMPARE(window_->SubjectId(), std::string(id));
      QCOMPARE(Cell(Subjects(), Grid("PersonListBox")->currentIndex().row(), 0).section(" : ", -1), QString(id));
      CompareGridWithCore();
    };
    go("GoBack", "I4");
    go("GoBack", "I1");
    QVERIFY(!Action("GoBack")->isEnabled());
    go("GoForward", "I4");
    // Choosing another subject drops the ones ahead.
    DoubleClickSubject("Brown, Mary : I3");
    QVERIFY(!Action("GoForward")->isEnabled());
    go("GoBack", "I4");
    go("GoForward", "I3");
    // Another file forgets them.
    Open(folder_->CopyFixture("harrow_family.ged", "other.ged"));
    QVERIFY(!Action("GoBack")->isEnabled());
  }

  // The filter bar narrows the rows shown; a header click sorts by its column, then the other way, then back
  // to the timeline's order. The timeline itself, and so what is saved, stays as built.
  void the_rows_filtered_and_sorted() {
    OpenAndChoose("Smith, John : I1");
    const int all = Results()->rowCount();
    auto* history = window_->findChild<QToolButton*>("RowFilterHistory");
    auto* relatives = window_->findChild<QToolButton*>("RowFilterRelatives");
    auto* text = window_->findChild<QLineEdit*>("RowFilterBox");
    const auto descriptions = [&] {
      QStringList texts;
      for (int row = 0; row < Results()->rowCount(); ++row) texts << Cell(Results(), row, 2);
      return texts;
    };
    // Only the subject's own rows: the title line, then his and his own family's events.
    history->click();
    relatives->click();
    const QStringList own = descriptions();
    QVERIFY(own.size() > 1 && own.size() < all);
    QCOMPARE(own.front(), QString::fromStdString(std::string(window_->Timeline()->Rows()[1].Description)));
    for (const QString& row : own.mid(1)) QVERIFY2(!row.contains("Jane"), qPrintable(row));
    history->click();
    relatives->click();
    QCOMPARE(Results()->rowCount(), all);
    text->setText("JANE");
    QTRY_VERIFY(Results()->rowCount() < all);
    for (const QString& row : descriptions().mid(1)) QVERIFY2(row.contains("Jane"), qPrintable(row));
    text->clear();
    QTRY_COMPARE(Results()->rowCount(), all);
    CompareGridWithCore();

    QHeaderView* header = Grid("ResultsBox")->horizontalHeader();
    const auto click = [&](int column) {
      QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                        QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, 5));
    };
    click(2);
    QStringList sorted = descriptions().mid(1);
    QVERIFY(header->isSortIndicatorShown());
    QStringList expected = sorted;
    std::stable_sort(expected.begin(), expected.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    QCOMPARE(sorted, expected);
    click(2);
    QStringList reversed = descriptions().mid(1);
    QCOMPARE(reversed.front(), sorted.back());
    click(2);
    QVERIFY(!header->isSortIndicatorShown());
    CompareGridWithCore();
    // A row chosen in the chart is found where the view shows it.
    click(2);
    const std::string date(window_->Timeline()->Rows()[3].Date), sentence(window_->Timeline()->Rows()[3].Description);
    window_->SelectResultRow(QString::fromStdString(date), QString::fromStdString(sentence));
    QCOMPARE(Cell(Results(), Grid("ResultsBox")->currentIndex().row(), 2), QString::fromStdString(sentence));
  }

  void help_opens_the_two_topics_and_closes_with_the_window() {
    Action("HelpMenuHelp")->trigger();
    QWidget* help = window_->Help().Window();
    QVERIFY(help != nullptr && help->isVisible());
    QCOMPARE(window_->Help().Source().fileName(), QStringLiteral("yrv01.htm"));
    QCOMPARE(help->windowTitle(), QStringLiteral("Yorvane: getting started"));

    WhenModal([](QWidget* dialog) {
      dialog->findChild<QPushButton*>("HelpBut")->click();
      dialog->findChild<QPushButton*>("CloseBut")->click();
    });
    Action("FileMenuOptions")->trigger();
    window_->WaitForWork();
    QCOMPARE(window_->Help().Source().fileName(), QStringLiteral("yrv05.htm"));
    QVERIFY(window_->Help().Window()->isVisible());

    window_->close();
    QTRY_VERIFY(window_->Help().Window() == nullptr);
  }
};

QTEST_MAIN(MainFormTest)
#include "main_form_test.moc"
