// The Chart tab of the main window: the lifeline chart of the last timeline, drawn with QPainter, with zoom,
// scrolling, tooltips and a click that picks the matching row of the timeline grid. The chart's model is made
// on a thread of its own when the tab is first shown, with a progress bar and Cancel, and holds at most the
// kDefaultMaxLanes lanes nearest the subject.
#pragma once

#include <QAbstractScrollArea>
#include <QWidget>

#include <memory>
#include <optional>

#include "chart/chart_layout.h"
#include "chart/chart_model.h"
#include "timeline/timeline.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace yorvane {

class TBackgroundTask;

// The row of the grid whose date and sentence are these, counted as a timeline's grid rows (row 1 is the
// title line); nothing when no row shows them (an entry the table leaves out).
std::optional<std::size_t> GridRowOf(const std::vector<TGridRow>& rows, const std::string& date,
                                     const std::string& sentence);

class TChartView : public QAbstractScrollArea {
  Q_OBJECT

 public:
  explicit TChartView(QWidget* parent = nullptr);
  ~TChartView() override;

  // The timeline to draw (null: none, as while another is built). The chart is made from it when next shown.
  void SetTimeline(std::shared_ptr<const TTimeline> timeline);
  // The chart as it is now, made from the timeline first if it is out of date (waiting for a making that runs).
  const TChartModel& Model();
  const TChartLayout& Layout();
  // The most lanes a chart holds (0: all); the window keeps kDefaultMaxLanes.
  void SetMaxLanes(std::size_t maxLanes) { maxLanes_ = maxLanes; }
  std::size_t MaxLanes() const { return maxLanes_; }

  // Whether the model is being made on the other thread, a cancel of that, and a wait until it has ended.
  bool Making() const;
  void CancelMaking();
  void WaitForMaking();
  // The fraction made of the running making.
  double MakingFraction() const;
  // What the tab tells over the chart: the lanes left out, a cancelled or failed making; empty for nothing.
  const QString& Note() const { return note_; }
  // Whether a making was cancelled (or failed) and waits for DrawAgain.
  bool Stopped() const { return stopped_; }
  // Makes the chart that was cancelled.
  void DrawAgain();
  // Marks the lane and entry of the date and sentence (the grid's selected row); nothing when no entry is.
  void SelectEntry(const QString& date, const QString& sentence);
  // The lane and entry marked, if any.
  std::optional<std::pair<std::size_t, std::size_t>> SelectedEntry() const { return selected_; }

  // The scale of the year axis; the zoom commands change it.
  double PixelsPerYear() {
    EnsureModel();
    return style_.PixelsPerYear;
  }
  void ZoomIn();
  void ZoomOut();
  // The whole span of years in the width of the view.
  void ZoomToFit();

  // The tooltip text at a point of the view's viewport; empty over nothing.
  QString ToolTipAt(QPoint viewportPoint);
  // The point of the viewport where a chart point shows now.
  QPoint ViewportPointOf(QPointF chartPoint) const;
  // What the last paint drew: the lanes [first, last).
  std::pair<std::size_t, std::size_t> LastPaintedLanes() const { return painted_; }

 signals:
  // An entry of the chart was clicked: its date and sentence, as the grid shows them.
  void EntryClicked(const QString& date, const QString& sentence);
  // The making of the model started, or ended (made, cancelled or failed: see Note).
  void MakingStarted();
  void MakingEnded();
  void NoteChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  bool viewportEvent(QEvent* event) override;

 private:
  // Makes the model anew when it is out of date and none is being made: on the other thread while the view is
  // shown, else on the spot. Whether a model for the timeline is there now.
  bool Refresh();
  // Makes the model on the spot (wait: a making that runs ends first).
  void EnsureModel();
  void StartMaking();
  // Takes a made model in: lays it out, fits a new chart to the width and brings the subject's lane in view.
  void Install(TChartModel model);
  void SetScale(double pixelsPerYear, double anchorViewportX);
  void UpdateScrollBars();
  QPointF ChartPointOf(QPoint viewportPoint) const;
  // Whether the years stay along the top of the view (the axis has scrolled away), and the strip's height.
  bool AxisStripShown() const;
  // Whether the names are drawn over the left of the view (the years have scrolled).
  bool NamesPinned() const;
  // Fits a new chart to the view's width once it has one, and brings the subject's lane into view.
  void FitNewChart();
  // The scale that shows all years, the plot kept readable in a narrow view.
  double FittedScale() const;
  double AxisStripHeight() const { return 1.6 * style_.FontSize; }
  // What lies under a point of the viewport; nothing under the strip of years.
  TChartHit HitAt(QPoint viewportPoint) const;

  std::shared_ptr<const TTimeline> timeline_;
  TChartStyle style_;
  std::size_t maxLanes_ = kDefaultMaxLanes;
  std::unique_ptr<TBackgroundTask> task_;
  QString note_;
  uint64_t generation_ = 0;  // counts the timelines set: a making's end knows whether its timeline is still the one
  bool stopped_ = false;
  std::optional<std::pair<std::size_t, std::size_t>> selected_;  // lane, entry
  QString selectedDate_;
  QString selectedSentence_;
  bool stale_ = true;
  bool fitPending_ = true;  // a new chart is first shown whole
  TChartModel model_;
  std::unique_ptr<TChartLayout> layout_;
  std::pair<std::size_t, std::size_t> painted_{0, 0};
};

// The tab: a row of zoom buttons and the chart's note over the view; while the model is made, a progress bar
// and Cancel.
class TChartPane : public QWidget {
  Q_OBJECT

 public:
  explicit TChartPane(QWidget* parent = nullptr);
  TChartView* View() const { return view_; }

 private:
  void ShowState();

  TChartView* view_;
  QLabel* note_;
  QProgressBar* bar_;
  QPushButton* cancel_;
  QPushButton* draw_;
  QTimer* timer_;
};

}  // namespace yorvane
