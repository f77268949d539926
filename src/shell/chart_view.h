// The Chart tab of the main window: the lifeline chart of the last timeline, drawn with QPainter, with zoom,
// scrolling, tooltips and a click that picks the matching row of the timeline grid.
#pragma once

#include <QAbstractScrollArea>
#include <QWidget>

#include <memory>
#include <optional>

#include "chart/chart_layout.h"
#include "chart/chart_model.h"
#include "timeline/timeline.h"

class QLabel;

namespace yorvane {

// The row of the grid whose date and sentence are these, counted as a timeline's grid rows (row 1 is the
// title line); nothing when no row shows them (an entry the table leaves out).
std::optional<std::size_t> GridRowOf(const std::vector<TGridRow>& rows, const std::string& date,
                                     const std::string& sentence);

class TChartView : public QAbstractScrollArea {
  Q_OBJECT

 public:
  explicit TChartView(QWidget* parent = nullptr);

  // The timeline to draw (null: none, as while another is built). The chart is made from it when next shown.
  void SetTimeline(std::shared_ptr<const TTimeline> timeline);
  // The chart as it is now, made from the timeline first if it is out of date.
  const TChartModel& Model();
  const TChartLayout& Layout();

  // The scale of the year axis; the zoom commands change it.
  double PixelsPerYear() {
    Refresh();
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

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  bool viewportEvent(QEvent* event) override;

 private:
  void Refresh();  // makes the model anew when it is out of date
  void SetScale(double pixelsPerYear, double anchorViewportX);
  void UpdateScrollBars();
  QPointF ChartPointOf(QPoint viewportPoint) const;
  // Whether the years stay along the top of the view (the axis has scrolled away), and the strip's height.
  bool AxisStripShown() const;
  double AxisStripHeight() const { return 1.6 * style_.FontSize; }
  // What lies under a point of the viewport; nothing under the strip of years.
  TChartHit HitAt(QPoint viewportPoint) const;

  std::shared_ptr<const TTimeline> timeline_;
  TChartStyle style_;
  bool stale_ = true;
  bool fitPending_ = true;  // a new chart is first shown whole
  TChartModel model_;
  std::unique_ptr<TChartLayout> layout_;
  std::pair<std::size_t, std::size_t> painted_{0, 0};
};

// The tab: a row of zoom buttons over the view.
class TChartPane : public QWidget {
  Q_OBJECT

 public:
  explicit TChartPane(QWidget* parent = nullptr);
  TChartView* View() const { return view_; }

 private:
  TChartView* view_;
};

}  // namespace yorvane
