// Measures the main window over a large file, on the offscreen platform:
//   window_bench FILE.ged [SMALL.ged [SUBJECT-ID]]
// - the time to open the file (from LoadGedFile until the list is shown and painted, then until its search
//   and counts have come), the longest time the window's thread did not answer meanwhile (the largest gap
//   between the ticks of a 10 ms timer), and the longest time the progress bar stood at one value;
// - each keystroke of typing a name into the search box, each followed by the repaint of the window;
// - the build of the timeline of a subject (the first of the list by default) without a step or generation
//   limit, the longest gap during it, and how
//   soon a build cancelled after 0.3 s stops;
// - the Chart tab of that timeline: how soon it shows (its model made on its own thread), the longest gap
//   meanwhile, what it left out, and the memory then and at its peak;
// - the memory in use (resident set) with the large file open and after switching to the small one.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "shell/chart_view.h"
#include "shell/main_form.h"

namespace {

// A size of /proc/self/status ("VmRSS:", the resident set; "VmHWM:", its peak), in MB.
double StatusMegabytes(const QByteArray& key) {
  QFile status("/proc/self/status");
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith(key)) return line.mid(key.size()).trimmed().split(' ').front().toDouble() / 1024;
  }
  return 0;
}

// The resident set of this process, in MB.
double ResidentMegabytes() { return StatusMegabytes("VmRSS:"); }

// The longest gap between the ticks of a timer on the window's thread while it runs.
class TGapWatch {
 public:
  TGapWatch() {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      longest_ = std::max(longest_, clock_.restart());
    });
  }
  void Start() {
    longest_ = 0;
    clock_.start();
    timer_.start();
  }
  qint64 Stop() {
    timer_.stop();
    return std::max(longest_, clock_.elapsed());
  }

 private:
  QTimer timer_;
  QElapsedTimer clock_;
  qint64 longest_ = 0;
};

// The longest time a progress bar stood at one value while it was shown, and that value (in thousandths).
class TBarWatch {
 public:
  explicit TBarWatch(const QProgressBar* bar) : bar_(bar) {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
  }
  void Start() {
    longest_ = 0;
    value_ = -1;
    clock_.start();
    timer_.start();
  }
  void Stop() {
    Look();
    timer_.stop();
  }
  qint64 Longest() const { return longest_; }
  int LongestAt() const { return longestAt_; }

 private:
  void Look() {
    const int value = bar_->isVisible() ? bar_->value() : -1;
    if (value != value_ || value < 0) {
      value_ = value;
      clock_.restart();
      return;
    }
    if (clock_.elapsed() > longest_) {
      longest_ = clock_.elapsed();
      longestAt_ = value;
    }
  }

  const QProgressBar* bar_;
  QTimer timer_;
  QElapsedTimer clock_;
  int value_ = -1;
  qint64 longest_ = 0;
  int longestAt_ = 0;
};

// Handles the window's events for the time given, sleeping between them.
void WaitHandlingEvents(int milliseconds) {
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: window_bench FILE.ged [SMALL.ged]\n");
    return 2;
  }
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QTemporaryDir settings;
  setenv("appdata", settings.path().toUtf8().constData(), 1);
  QApplication app(argc, argv);
  const QString big = QString::fromLocal8Bit(argv[1]);
  const QString small = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();

  yorvane::TMainForm window;
  window.resize(1000, 700);
  window.show();
  QApplication::processEvents();
  std::printf("memory at start: %.0f MB\n", ResidentMegabytes());

  TGapWatch gaps;
  TBarWatch bar(window.findChild<QProgressBar*>("StatusProgress"));
  QElapsedTimer clock;
  gaps.Start();
  bar.Start();
  clock.start();
  window.LoadGedFile(big);
  // The list is shown once the load's step has ended (its end handled) and the window has painted it.
  // The window's thread sleeps between events, as it does in use (the gap watch's timer wakes it every 10 ms):
  // a loop that polls would take a core from the load.
  while (window.Busy()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  bar.Stop();
  window.repaint();
  const qint64 listShown = clock.elapsed();
  const qint64 listGap = gaps.Stop();
  gaps.Start();
  window.WaitForWork();
  QApplication::processEvents();
  std::printf("open %s: the list shown in %.3f s, its search and counts in %.3f s; the window's thread "
              "answered within %lld ms, then %lld ms; the progress bar stood still at most %lld ms (at %.1f%%)\n",
              qPrintable(big), listShown / 1000.0, clock.elapsed() / 1000.0, listGap, gaps.Stop(), bar.Longest(),
              bar.LongestAt() / 10.0);
  std::printf("memory with it open: %.0f MB, %zu subjects\n", ResidentMegabytes(), window.OpenFile()->SubjectLines().size());

  auto* box = window.findChild<QLineEdit*>("SearchBox");
  for (const QString& word : {QStringLiteral("harrow mary"), QStringLiteral("i12345")}) {
    box->clear();
    QApplication::processEvents();
    std::printf("typing \"%s\":", qPrintable(word));
    for (const QChar c : word) {
      clock.start();
      box->insert(QString(c));
      window.repaint();
      QApplication::processEvents();
      std::printf(" %lld", clock.elapsed());
    }
    std::printf(" ms per keystroke\n");
  }
  box->clear();
  QApplication::processEvents();

  std::string first = window.OpenFile()->SubjectIds().empty() ? std::string() : window.OpenFile()->SubjectIds().front();
  if (argc > 3) first = argv[3];
  yorvane::TTimelineSettings timelineSettings = window.Settings();
  timelineSettings.MaxDistance = 0;
  // A generation window far wider than the options dialog offers: the walk reaches every connected record.
  timelineSettings.MaxLevel = 30000;
  timelineSettings.MinLevel = 30000;
  window.ApplySettings(timelineSettings);
  // The question before a large timeline is not asked: the build is measured as it is.
  window.Store().WriteSkipLargeQuestion();
  gaps.Start();
  clock.start();
  window.ChooseSubject(QString::fromStdString(first));
  window.WaitForWork();
  std::printf("build of %s without a limit: %.2f s, %lld rows; the thread answered within %lld ms\n",
              first.c_str(), clock.elapsed() / 1000.0, (long long)window.Timeline()->Rows().size() - 1, gaps.Stop());
  std::printf("memory with the timeline shown: %.0f MB\n", ResidentMegabytes());
  {
    auto* tabs = window.findChild<QTabWidget*>("ResultTabs");
    auto* chart = window.findChild<yorvane::TChartView*>("ChartView");
    gaps.Start();
    clock.start();
    tabs->setCurrentIndex(1);
    chart->WaitForMaking();
    chart->viewport()->repaint();
    QApplication::processEvents();
    std::printf("the Chart tab shows in %.2f s (%zu lanes; %s); the thread answered within %lld ms\n",
                clock.elapsed() / 1000.0, chart->Model().Lanes.size(), qPrintable(chart->Note()), gaps.Stop());
    std::printf("memory with the chart shown: %.0f MB, peak %.0f MB\n", ResidentMegabytes(),
                StatusMegabytes("VmHWM:"));
    tabs->setCurrentIndex(0);
  }
  window.BuildTimeline();
  WaitHandlingEvents(300);
  clock.start();
  const bool running = window.Busy();
  window.CancelWork();
  window.WaitForWork();
  std::printf("a build cancelled after 0.3 s %s: idle %lld ms after the cancel\n",
              running ? "while running" : "(already done)", clock.elapsed());

  if (!small.isEmpty()) {
    window.LoadGedFile(small);
    window.WaitForWork();
    QApplication::processEvents();
    std::printf("memory after switching to %s: %.0f MB at once,", qPrintable(small), ResidentMegabytes());
    // The previous file's model is freed on a thread of its own.
    WaitHandlingEvents(2000);
    std::printf(" %.0f MB two seconds later\n", ResidentMegabytes());
  }
  window.close();
  return 0;
}
