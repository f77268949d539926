// The subject list is shown as soon as it is made; its search and the counts of the status bar come after it
// from a thread of their own. These tests act in the moment between the two (the load's whenLoaded runs as
// the list is shown, before the rest can have come) and check what the user sees once everything has come.
#include <QAbstractItemModel>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <QThread>

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "family/subject_list.h"
#include "family/subject_search.h"
#include "shell/list_extras.h"
#include "shell/main_form.h"
#include "shell/status_bar.h"
#include "shell_test_support.h"

using namespace yorvane;
using namespace yorvane::testing;

namespace {

// A file of many people, whose search takes a while to make.
QByteArray ManyPeople(int count) {
  QByteArray text = "0 HEAD\n1 CHAR UTF-8\n";
  for (int n = 1; n <= count; ++n) {
    text += "0 @I" + QByteArray::number(n) + "@ INDI\n1 NAME Person /Number" + QByteArray::number(n) +
            "/\n1 BIRT\n2 DATE 1900\n";
  }
  return text + "0 TRLR\n";
}

// What a maker handed back, in order: the file's name, or "failed".
struct TReadies {
  QStringList Files;
  std::shared_ptr<const TSubjectSearch> LastSearch;
  TListExtrasMaker::TReady For(const QString& name) {
    return [this, name](std::exception_ptr failure, TListExtras& extras) {
      Files << (failure ? QStringLiteral("failed") : name);
      LastSearch = extras.Search;
    };
  }
};

}  // namespace

class ListExtrasTest : public QObject, protected TWindowFixture {
  Q_OBJECT

 private:
  const QAbstractItemModel* Subjects() const { return window_->findChild<QTableView*>("PersonListBox")->model(); }
  QTableView* List() const { return window_->findChild<QTableView*>("PersonListBox"); }
  QLineEdit* SearchBox() const { return window_->findChild<QLineEdit*>("SearchBox"); }
  QString Label(const char* name) const { return window_->findChild<QLabel*>(name)->text(); }
  QStringList ShownLines() const {
    QStringList lines;
    for (int row = 0; row < Subjects()->rowCount(); ++row) lines << Subjects()->index(row, 0).data().toString();
    return lines;
  }
  // The lines of the open file that the search of the whole list finds for the query, in its order.
  QStringList LinesFound(const QString& query) const {
    const auto& lines = window_->OpenFile()->SubjectLines();
    QStringList found;
    for (const uint32_t line : TSubjectSearch(lines).Find(query.toStdString())) {
      found << QString::fromStdString(lines[line]);
    }
    return found;
  }
  // The status bar's count of the people listed, as the open file gives it.
  QString ListedOfOpenFile() const {
    const TOpenFile& file = *window_->OpenFile();
    return ListedText(file.SubjectLines().size(), CountListing(file.Records(), file.SubjectRules()));
  }
  // Loads the file and runs the check at the moment its list is shown, then waits for everything.
  void LoadAndAtOnce(const QString& path, std::function<void()> atOnce) {
    bool ran = false;
    window_->LoadGedFile(path, [&] {
      atOnce();
      ran = true;
    });
    window_->WaitForWork();
    QVERIFY(ran);
  }

 private slots:
  void init() {
    FreshStart();
    NewWindow();
  }
  void cleanup() { window_.reset(); }

  // The list is whole and usable at once; the search's count and the status bar's counts follow.
  void the_list_shows_at_once_and_its_counts_follow() {
    const QString path = QStringLiteral(YORVANE_GEDCOM_DIR "/royal92.ged");
    int listedAtOnce = 0;
    QString statusAtOnce = QStringLiteral("not run");
    LoadAndAtOnce(path, [&] {
      listedAtOnce = Subjects()->rowCount();
      statusAtOnce = Label("StatusListed");
    });
    const int all = int(window_->OpenFile()->SubjectLines().size());
    QVERIFY(all > 1000);
    QCOMPARE(listedAtOnce, all);
    QCOMPARE(statusAtOnce, QString());
    QCOMPARE(Subjects()->rowCount(), all);
    QCOMPARE(Label("StatusListed"), ListedOfOpenFile());
    const QString total = CountText(all);
    QCOMPARE(Label("SearchCount"), total + " of " + total);
  }

  // A query typed before the search has come waits for it, the whole list shown meanwhile; then it shows
  // exactly what the same query typed later shows (the id first for an id).
  void a_query_typed_early_gives_the_lines_of_the_search_data() {
    QTest::addColumn<QString>("query");
    QTest::newRow("words in any order") << QStringLiteral("victoria HANOVER");
    QTest::newRow("an id comes first") << QStringLiteral("i1");
    QTest::newRow("nothing found") << QStringLiteral("nobody at all");
    QTest::newRow("blanks find all") << QStringLiteral("  ");
  }
  void a_query_typed_early_gives_the_lines_of_the_search() {
    QFETCH(QString, query);
    int rowsMeanwhile = 0;
    QString countMeanwhile;
    LoadAndAtOnce(QStringLiteral(YORVANE_GEDCOM_DIR "/royal92.ged"), [&] {
      SearchBox()->setText(query);
      rowsMeanwhile = Subjects()->rowCount();
      countMeanwhile = Label("SearchCount");
    });
    const int all = int(window_->OpenFile()->SubjectLines().size());
    QCOMPARE(rowsMeanwhile, all);
    const QStringList found = LinesFound(query);
    QCOMPARE(countMeanwhile, found.size() == all ? CountText(all) + " of " + CountText(all) : "searching\u2026");
    QCOMPARE(SearchBox()->text(), query);
    QCOMPARE(ShownLines(), found);
    QCOMPARE(Label("SearchCount"), CountText(found.size()) + " of " + CountText(all));
    // Typed again once the search is there, it gives the same lines.
    SearchBox()->clear();
    SearchBox()->setText(query);
    QCOMPARE(ShownLines(), found);
  }

  // The file read again with a query kept and a subject chosen: the subject's line stays chosen when the
  // query finds it, and the query is cleared when it would hide it, as before the search comes.
  void a_reload_keeps_the_subject_line_shown_and_chosen_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("queryAfter");
    QTest::newRow("the query finds the subject") << QStringLiteral("smith") << QStringLiteral("smith");
    QTest::newRow("the query hides the subject") << QStringLiteral("jane") << QString();
  }
  void a_reload_keeps_the_subject_line_shown_and_chosen() {
    QFETCH(QString, query);
    QFETCH(QString, queryAfter);
    const QString john = QStringLiteral("Smith, John : I1");
    window_->LoadGedFile(folder_->CopyFixture("harrow_family.ged"));
    window_->WaitForWork();
    QVERIFY(window_->ChooseSubject(QStringLiteral("I1")));
    window_->WaitForWork();
    SearchBox()->setText(query);
    window_->ReloadFile();
    window_->WaitForWork();
    QCOMPARE(SearchBox()->text(), queryAfter);
    QCOMPARE(ShownLines(), LinesFound(queryAfter));
    QCOMPARE(List()->currentIndex().data().toString(), john);
    QCOMPARE(window_->SubjectId(), std::string("I1"));
    QVERIFY(window_->Timeline() != nullptr);
  }

  // The extras of a file asked for while another's are made: the other's are cancelled and never handed
  // back, and these are made after them.
  void the_maker_hands_back_only_the_file_asked_for_last() {
    const auto first = TOpenFile::Read(YORVANE_GEDCOM_DIR "/royal92.ged");
    const auto second = TOpenFile::Read(folder_->CopyFixture("harrow_family.ged").toStdString());
    std::atomic<int> started{0};
    // The first making holds on until it is cancelled.
    TListExtrasMaker maker([&started, first](const TOpenFile& file, TProgress& progress) {
      ++started;
      while (&file == first.get() && !progress.Cancelled()) QThread::msleep(1);
      return MakeListExtras(file, progress);
    });
    TReadies readies;
    maker.Make(first, readies.For("first"));
    QTRY_COMPARE(started.load(), 1);
    maker.Make(second, readies.For("second"));
    maker.WaitUntilIdle();
    QTRY_VERIFY(!maker.Making());
    QCOMPARE(readies.Files, QStringList{"second"});
    QCOMPARE(started.load(), 2);
    QCOMPARE(readies.LastSearch->LineCount(), second->SubjectLines().size());
  }

  // Dropped, nothing is handed back; the same file asked for again is made again; a maker freed while it makes
  // cancels and waits, handing nothing back.
  void a_dropped_making_hands_nothing_back() {
    const auto file = TOpenFile::Read(folder_->CopyFixture("harrow_family.ged").toStdString());
    std::atomic<int> started{0};
    auto holdFirst = [&started](const TOpenFile& made, TProgress& progress) {
      if (++started == 1) {
        while (!progress.Cancelled()) QThread::msleep(1);
      }
      return MakeListExtras(made, progress);
    };
    TReadies readies;
    {
      TListExtrasMaker maker(holdFirst);
      maker.Make(file, readies.For("dropped"));
      QTRY_COMPARE(started.load(), 1);
      maker.Drop();
      maker.Make(file, readies.For("again"));
      maker.WaitUntilIdle();
      QTRY_VERIFY(!maker.Making());
      QCOMPARE(readies.Files, QStringList{"again"});
    }
    started = 0;
    readies.Files.clear();
    {
      TListExtrasMaker maker(holdFirst);
      maker.Make(file, readies.For("freed"));
      QTRY_COMPARE(started.load(), 1);
    }
    QTest::qWait(20);
    QCOMPARE(readies.Files, QStringList());
  }

  // A second file opened as the first one's list is shown, before that list's search has come: the window
  // ends with the second file's list, search and counts only.
  void a_second_file_opened_meanwhile_leaves_only_its_own() {
    const QString second = folder_->CopyFixture("harrow_family.ged");
    LoadAndAtOnce(folder_->WriteFile("many.ged", ManyPeople(100000)), [&] { window_->LoadGedFile(second); });
    QCOMPARE(QString::fromStdString(window_->OpenFile()->FileName()), second);
    QCOMPARE(Label("StatusListed"), ListedOfOpenFile());
    QVERIFY(!window_->findChild<QLabel*>("StatusManyIndividuals")->isVisible());
    QCOMPARE(Label("SearchCount"), QStringLiteral("6 of 6"));
    SearchBox()->setText(QStringLiteral("smith"));
    QCOMPARE(ShownLines(), LinesFound(QStringLiteral("smith")));
    QVERIFY(!ShownLines().isEmpty());
  }

  // Closing the window while the search is being made drops it: nothing comes to a window that is gone.
  void closing_the_window_while_the_search_is_made_drops_it() {
    QPointer<TMainForm> window = window_.get();
    window_->LoadGedFile(folder_->WriteFile("many.ged", ManyPeople(100000)), [this] {
      // Closed and freed once the load's end has been handled, as a user closing it then would.
      QTimer::singleShot(0, [this] {
        window_->close();
        window_.reset();
      });
    });
    QTRY_VERIFY(window.isNull());
    QTest::qWait(50);
  }
};

QTEST_MAIN(ListExtrasTest)
#include "list_extras_test.moc"
