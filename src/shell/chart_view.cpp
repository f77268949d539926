// The Chart tab.
#include "shell/chart_view.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <new>

#include "shell/background_task.h"
#include "shell/chart_painter.h"
#include "timeline/memory_shortage.h"

namespace yorvane {
namespace {

// Each zoom step multiplies or divides the pixels per year by 1.25; Ctrl+wheel raises it to the
// number of notches, so two notches give 1.5625 times. SetScale clamps every result to 0.05..400.
constexpr double kZoomStep = 1.25;
constexpr double kLeastScale = 0.05;
constexpr double kGreatestScale = 400;

// The plot keeps at least this width when the chart is fitted to a narrow view: it scrolls rather than
// crushing the bars together.
constexpr double kLeastFittedPlotWidth = 240;
// The label column of the window holds labels of at most so many characters; the tooltip tells the whole.
constexpr std::size_t kWindowLabelCharacters = 22;

QString Text(const std::string& text) { return QString::fromStdString(text); }

// "12 MAR 1850: He was born in Leeds", or the sentence alone without a date. The date as written, without
// the blanks a file may pad it with ("ABT    1802").
QString DatedSentence(const std::string& date, const std::string& sentence) {
  // simplified() trims both ends and collapses inner runs of blanks, so "ABT    1802" becomes "ABT
  // 1802". A date of blanks only counts as no date.
  const QString written = Text(date).simplified();
  return written.isEmpty() ? Text(sentence) : written + ": " + Text(sentence);
}

// The words of a failed making of the chart.
QString MakingFailureText(const std::exception_ptr& failure) {
  // Rethrowing sorts the failure: bad_alloc gets the memory sentence, other std exceptions their
  // own what(), anything else a fixed sentence. A cancelled making is sorted out in done before
  // this is reached.
  try {
    std::rethrow_exception(failure);
  } catch (const std::bad_alloc&) {
    return NotEnoughMemorySentence(kToDrawTheChart);
  } catch (const std::exception& error) {
    return QString::fromUtf8(error.what());
  } catch (...) {
    return QStringLiteral("The chart could not be drawn.");
  }
}

}  // namespace

std::optional<std::size_t> GridRowOf(const std::vector<TGridRow>& rows, const std::string& date,
                                     const std::string& sentence) {
  // Index 0 is never compared. The first row whose sentence and date both match wins, so duplicate
  // entries always give the lowest such index.
  for (std::size_t r = 1; r < rows.size(); ++r) {
    if (rows[r].Description == sentence && rows[r].Date == date) return r;
  }
  return std::nullopt;
}

// Mouse tracking on the viewport lets hover reach it without a button held, and auto-fill is off
// because paintEvent fills or draws the whole exposed rect itself. The layout is built over the
// empty model at once, so layout_ is never null; LabelCharacters is set before that build because
// the layout reads the style when it is made.
TChartView::TChartView(QWidget* parent)
    : QAbstractScrollArea(parent), task_(std::make_unique<TBackgroundTask>()) {
  setObjectName("ChartView");
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setMouseTracking(true);
  viewport()->setAutoFillBackground(false);
  horizontalScrollBar()->setSingleStep(20);
  verticalScrollBar()->setSingleStep(20);
  style_.LabelCharacters = kWindowLabelCharacters;
  style_.HistoricLabelsInside = true;
  layout_ = std::make_unique<TChartLayout>(model_, style_);
}

// The making that runs is cancelled and waited for.
TChartView::~TChartView() = default;

void TChartView::SetTimeline(std::shared_ptr<const TTimeline> timeline) {
  // A making that runs is of the old timeline: it is cancelled, and what it made is dropped when it ends.
  task_->Cancel();
  // A new generation makes the done callback of any making still running drop its model and leave
  // the flags alone.
  ++generation_;
  timeline_ = std::move(timeline);
  stale_ = true;
  stopped_ = false;
  // fitPending_ makes the next installed chart fit the view's width and bring the subject's lane
  // into view.
  fitPending_ = true;
  note_.clear();
  selected_.reset();
  selectedDate_.clear();
  selectedSentence_.clear();
  // The old model names records of the old timeline: it goes now, not at the next paint.
  model_ = TChartModel();
  layout_ = std::make_unique<TChartLayout>(model_, style_);
  UpdateScrollBars();
  emit NoteChanged();
  // A hidden view makes nothing now; showEvent or the next paint starts the making.
  if (isVisible()) StartMaking();
  viewport()->update();
}

// True only when the model is current. False while a making runs, after a cancel or failure that
// waits for DrawAgain, or when a background making is started here; callers then do nothing for
// this event. A hidden view, or one without a timeline, makes the model on the spot.
bool TChartView::Refresh() {
  if (!stale_) return true;
  if (task_->Running() || stopped_) return false;
  if (timeline_ && isVisible()) {
    StartMaking();
    return false;
  }
  EnsureModel();
  return true;
}

void TChartView::EnsureModel() {
  // After the wait, the stale_ test lets a model installed by then stand.
  if (task_->Running()) WaitForMaking();
  if (!stale_) return;
  TChartOptions options;
  options.MaxLanes = maxLanes_;
  try {
    Install(timeline_ ? MakeChartModel(*timeline_, options) : TChartModel());
  } catch (const std::bad_alloc&) {
    model_ = TChartModel();
    layout_ = std::make_unique<TChartLayout>(model_, style_);
    throw std::runtime_error(NotEnoughMemorySentence(kToDrawTheChart).toStdString());
  }
}

void TChartView::StartMaking() {
  // One making at a time, and only for an out-of-date model of a real timeline.
  if (task_->Running() || !stale_ || !timeline_) return;
  note_.clear();
  stopped_ = false;
  auto made = std::make_shared<TChartModel>();
  TChartOptions options;
  options.MaxLanes = maxLanes_;
  // The work holds its own copy of the timeline pointer, so the timeline lives on even if
  // SetTimeline drops it meanwhile. The model is written into the shared `made`, which done then
  // moves into the view.
  auto work = [made, timeline = timeline_, options](TProgress& progress) mutable {
    options.Progress = &progress;
    *made = MakeChartModel(*timeline, options);
  };
  auto done = [this, made, generation = generation_](std::exception_ptr failure) {
    // A stale generation means the timeline was replaced: the result and any failure are ignored.
    if (generation == generation_) {
      if (IsCancelled(failure)) {
        stopped_ = true;
        note_ = QStringLiteral("Chart cancelled.");
      } else if (failure) {
        stopped_ = true;
        note_ = MakingFailureText(failure);
      } else {
        Install(std::move(*made));
      }
    }
    emit MakingEnded();
    // The timeline changed while the old one's chart was made: its own is made now.
    if (stale_ && !stopped_ && isVisible()) StartMaking();
    viewport()->update();
  };
  task_->Start(QStringLiteral("Drawing the chart"), std::move(work), std::move(done));
  emit MakingStarted();
  viewport()->update();
}

void TChartView::Install(TChartModel model) {
  model_ = std::move(model);
  stale_ = false;
  if (timeline_) {
    style_.FontName = timeline_->Settings().SheetFontName;
    // The sheet's font size is kept to 6..48 points: a setting of 72 draws at 48.
    style_.FontSize = std::clamp(timeline_->Settings().SheetFontSize, 6, 48);
  }
  layout_ = std::make_unique<TChartLayout>(model_, style_);
  const std::string leftOut = LanesLeftOutText(model_, maxLanes_);
  // The lanes-left-out text replaces any earlier note, including a cancel or failure note, and an
  // empty text clears it.
  note_ = leftOut.empty() ? QString() : Text(leftOut);
  emit NoteChanged();
  // Indexes into the old model mean nothing now, so the saved date and sentence are looked up
  // again in the new lanes.
  if (!selectedSentence_.isEmpty()) SelectEntry(selectedDate_, selectedSentence_);
  UpdateScrollBars();
  FitNewChart();
  viewport()->update();
}

void TChartView::FitNewChart() {
  // Runs once per timeline and needs an installed model and a laid-out width; resizeEvent calls it
  // again when the first showing gives the view its width.
  if (!fitPending_ || stale_ || viewport()->width() <= 0) return;
  fitPending_ = false;
  style_.PixelsPerYear = FittedScale();
  layout_ = std::make_unique<TChartLayout>(model_, style_);
  UpdateScrollBars();
  horizontalScrollBar()->setValue(0);
  // The subject's lane in view: a chart of many lanes may put it far down, and the start of the subject's bar
  // right of the names when the years scroll.
  for (std::size_t lane = 0; lane < model_.Lanes.size(); ++lane) {
    if (!model_.Lanes[lane].IsSubject) continue;
    const double start = layout_->BarSpan(lane).first;
    if (start > viewport()->width() - layout_->Margin()) {
      // The bar's start is put just right of the pinned names. With start 1500, PlotLeft 200 and
      // Margin 10, the value is 1280 and the bar shows at viewport x 220.
      horizontalScrollBar()->setValue(int(start - layout_->PlotLeft() - 2 * layout_->Margin()));
    }
    const int height = viewport()->height();
    if (layout_->LaneTop(lane) + layout_->LaneHeight() > height) {
      // A lane below the view is put a third of the way down: with height 600 and lane top 1000,
      // the value is 800 and the lane shows at y 200.
      verticalScrollBar()->setValue(int(layout_->LaneTop(lane) - height / 3.0));
    } else {
      verticalScrollBar()->setValue(0);
    }
    // Only the first subject lane is brought into view.
    break;
  }
}

double TChartView::FittedScale() const {
  // In a narrow view the fitted width is widened: with viewport 300, PlotLeft 200 and Margin 10,
  // the scale fits 450 pixels and the plot scrolls. PlotLeft and Margin come from the current
  // layout.
  const double width = std::max<double>(viewport()->width(), layout_->PlotLeft() + kLeastFittedPlotWidth + layout_->Margin());
  return TChartLayout::PixelsPerYearToFit(model_, style_, width);
}

bool TChartView::Making() const { return task_->Running(); }
void TChartView::CancelMaking() { task_->Cancel(); }
void TChartView::WaitForMaking() { task_->WaitUntilIdle(); }
double TChartView::MakingFraction() const { return task_->Fraction(); }

void TChartView::DrawAgain() {
  stopped_ = false;
  if (stale_) StartMaking();
}

void TChartView::SelectEntry(const QString& date, const QString& sentence) {
  // While the model is out of date nothing is searched; the date and sentence are kept so Install
  // can find the entry later. The first match in lane order wins.
  selected_.reset();
  if (!stale_) {
    const std::string d = date.toStdString();
    const std::string text = sentence.toStdString();
    for (std::size_t lane = 0; lane < model_.Lanes.size() && !selected_; ++lane) {
      const std::vector<TChartItem>& items = model_.Lanes[lane].Items;
      for (std::size_t item = 0; item < items.size(); ++item) {
        if (items[item].Date == d && items[item].Sentence == text) {
          selected_ = {lane, item};
          break;
        }
      }
    }
  }
  selectedDate_ = date;
  selectedSentence_ = sentence;
  viewport()->update();
}

// Both may block on a running making and may throw the memory error from EnsureModel.
const TChartModel& TChartView::Model() {
  EnsureModel();
  return model_;
}

const TChartLayout& TChartView::Layout() {
  EnsureModel();
  return *layout_;
}

void TChartView::SetScale(double pixelsPerYear, double anchorViewportX) {
  EnsureModel();
  pixelsPerYear = std::clamp(pixelsPerYear, kLeastScale, kGreatestScale);
  // The year under the anchor stays under it.
  const double year = layout_->YearAt(anchorViewportX + horizontalScrollBar()->value());
  style_.PixelsPerYear = pixelsPerYear;
  layout_ = std::make_unique<TChartLayout>(model_, style_);
  UpdateScrollBars();
  horizontalScrollBar()->setValue(int(std::lround(layout_->X(year) - anchorViewportX)));
  viewport()->update();
}

// The zoom commands wait for nothing: while the chart is made they do nothing.
void TChartView::ZoomIn() {
  if (!Making()) SetScale(PixelsPerYear() * kZoomStep, viewport()->width() / 2.0);
}
void TChartView::ZoomOut() {
  if (!Making()) SetScale(PixelsPerYear() / kZoomStep, viewport()->width() / 2.0);
}

void TChartView::ZoomToFit() {
  if (Making()) return;
  // FittedScale reads model_ and layout_, so the model must be current before it is asked.
  EnsureModel();
  SetScale(FittedScale(), 0);
  horizontalScrollBar()->setValue(0);
}

void TChartView::UpdateScrollBars() {
  if (!layout_) return;
  const QSize page = viewport()->size();
  horizontalScrollBar()->setPageStep(page.width());
  verticalScrollBar()->setPageStep(page.height());
  // The range is the content size less the page, never below 0. The ceil keeps a fractional edge
  // reachable: a width of 1000.4 with a page of 800 gives 201.
  horizontalScrollBar()->setRange(0, std::max(0, int(std::ceil(layout_->Width())) - page.width()));
  verticalScrollBar()->setRange(0, std::max(0, int(std::ceil(layout_->Height())) - page.height()));
}

QPointF TChartView::ChartPointOf(QPoint viewportPoint) const {
  return QPointF(viewportPoint.x() + horizontalScrollBar()->value(), viewportPoint.y() + verticalScrollBar()->value());
}

bool TChartView::AxisStripShown() const {
  // The strip appears once the scroll has passed the axis baseline less a font size, the point
  // where the axis years have left the top.
  return layout_ && verticalScrollBar()->value() > layout_->AxisBaseline() - style_.FontSize;
}

TChartHit TChartView::HitAt(QPoint viewportPoint) const {
  // The strip covers the chart under it, so points there hit nothing.
  if (AxisStripShown() && viewportPoint.y() < AxisStripHeight()) return {};
  QPointF at = ChartPointOf(viewportPoint);
  // The names stay at the left of the view: a point over them is over the name, however far it has scrolled.
  if (NamesPinned() && viewportPoint.x() < layout_->PlotLeft()) at.setX(viewportPoint.x());
  return layout_->HitTest(at.x(), at.y());
}

bool TChartView::NamesPinned() const { return horizontalScrollBar()->value() > 0; }

QPoint TChartView::ViewportPointOf(QPointF chartPoint) const {
  return QPoint(int(std::lround(chartPoint.x() - horizontalScrollBar()->value())),
                int(std::lround(chartPoint.y() - verticalScrollBar()->value())));
}

void TChartView::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  // With no timeline there is nothing to make in the background, so the empty chart is installed
  // here.
  if (stale_ && !timeline_ && !Making()) EnsureModel();  // nothing to make: the empty chart
  if (stale_) {
    // The making starts after the paint, not within it: it changes the widgets of the tab.
    if (!Making() && !stopped_) QTimer::singleShot(0, this, [this] { if (isVisible()) StartMaking(); });
    painter.fillRect(event->rect(), palette().color(QPalette::Base));
    // Nothing was drawn, so the painted lanes are reset to none.
    painted_ = {0, 0};
    if (Making()) {
      painter.setPen(palette().color(QPalette::PlaceholderText));
      painter.drawText(viewport()->rect(), Qt::AlignCenter, QStringLiteral("Drawing the chart\u2026"));
    }
    return;
  }
  const QPointF offset(horizontalScrollBar()->value(), verticalScrollBar()->value());
  painter.translate(-offset);
  // The exposed rect in chart coordinates, as DrawChart and LanesWithin expect.
  const QRectF area = QRectF(event->rect()).translated(offset);
  const QPalette& colours = palette();
  const TChartMark marked{selected_ ? selected_->first : 0, selected_ ? selected_->second : 0};
  // A null mark tells the painter nothing is selected; marked holds zeros only so that it can be
  // built.
  const TChartMark* mark = selected_ ? &marked : nullptr;
  DrawChart(painter, *layout_, area, &colours, mark);
  painted_ = layout_->LanesWithin(area.top(), area.bottom());
  // Once the years have scrolled, the names stay at the left.
  if (NamesPinned()) {
    painter.save();
    // The painter is shifted back by the horizontal scroll: x 0 is the viewport's left edge, while
    // y stays in chart coordinates.
    painter.translate(offset.x(), 0);
    DrawLaneNames(painter, *layout_, QRectF(0, area.top(), layout_->PlotLeft(), area.height()), &colours, mark);
    painter.restore();
  }
  // Once the axis has scrolled out of sight, its years stay along the top.
  if (AxisStripShown()) DrawAxisStrip(painter, *layout_, QRectF(offset, QSizeF(viewport()->size())), &colours);
}

void TChartView::showEvent(QShowEvent* event) {
  QAbstractScrollArea::showEvent(event);
  if (stale_ && !stopped_) StartMaking();
}

void TChartView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  // The scroll bar ranges depend on the viewport's size.
  UpdateScrollBars();
  FitNewChart();  // the first showing fits the width it gets
}

void TChartView::wheelEvent(QWheelEvent* event) {
  // Ctrl and the wheel zoom about the mouse; the wheel alone scrolls.
  if (event->modifiers() & Qt::ControlModifier) {
    // A notch is 120 units: 240 gives 2 steps and -120 gives one step out. Integer division turns
    // smaller deltas into 0 steps, which zoom nothing, but the event is still accepted so it does
    // not scroll.
    const int steps = event->angleDelta().y() / 120;
    if (steps != 0 && !Making()) SetScale(PixelsPerYear() * std::pow(kZoomStep, steps), event->position().x());
    event->accept();
    return;
  }
  QAbstractScrollArea::wheelEvent(event);
}

void TChartView::keyPressEvent(QKeyEvent* event) {
  // Escape cancels only while a making runs; otherwise the base class gets it.
  if (event->key() == Qt::Key_Escape && Making()) {
    CancelMaking();
    return;
  }
  if (event->modifiers() & Qt::ControlModifier) {
    switch (event->key()) {
      case Qt::Key_Plus:
      case Qt::Key_Equal: ZoomIn(); return;
      case Qt::Key_Minus: ZoomOut(); return;
      case Qt::Key_0: ZoomToFit(); return;
      default: break;
    }
  }
  QAbstractScrollArea::keyPressEvent(event);
}

QString TChartView::ToolTipAt(QPoint viewportPoint) {
  // While no current model is there, no tooltip is given; the call may start the making.
  if (!Refresh()) return {};
  const TChartHit hit = HitAt(viewportPoint);
  using TWhat = TChartHit::TWhat;
  switch (hit.What) {
    case TWhat::Item: {
      const TChartItem& item = model_.Lanes[hit.Lane].Items[hit.Item];
      return DatedSentence(item.Date, item.Sentence);
    }
    case TWhat::Bar: {
      const TChartLane& lane = model_.Lanes[hit.Lane];
      const TChartItem& item = lane.Items[hit.Item];
      // A bar's tooltip names the lane on a first line, then the entry the bar was hit at.
      return Text(lane.Label()) + "\n" + DatedSentence(item.Date, item.Sentence);
    }
    case TWhat::Label: return Text(model_.Lanes[hit.Lane].Label());
    case TWhat::Historic: {
      const TChartHistoric& h = model_.Historic[hit.Historic];
      return DatedSentence(h.Date, h.Text);
    }
    case TWhat::None: break;
  }
  return {};
}

void TChartView::mousePressEvent(QMouseEvent* event) {
  // Buttons other than the left one go to the base class.
  if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(event);
  if (!Refresh()) return;
  const TChartHit hit = HitAt(event->position().toPoint());
  using TWhat = TChartHit::TWhat;
  // Items and bars both report their entry; historic lines report their own date and text; names
  // and empty space report nothing.
  if (hit.What == TWhat::Item || hit.What == TWhat::Bar) {
    const TChartItem& item = model_.Lanes[hit.Lane].Items[hit.Item];
    emit EntryClicked(Text(item.Date), Text(item.Sentence));
  } else if (hit.What == TWhat::Historic) {
    const TChartHistoric& h = model_.Historic[hit.Historic];
    emit EntryClicked(Text(h.Date), Text(h.Text));
  }
}

bool TChartView::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const QString text = ToolTipAt(help->pos());
    if (text.isEmpty()) {
      QToolTip::hideText();
    } else {
      QToolTip::showText(help->globalPos(), text, viewport());
    }
    // The event is taken here so the base class shows no tooltip of its own. An empty text hides
    // any tooltip already shown.
    return true;
  }
  return QAbstractScrollArea::viewportEvent(event);
}

TChartPane::TChartPane(QWidget* parent) : QWidget(parent) {
  setObjectName("ChartPane");
  view_ = new TChartView(this);
  auto* buttons = new QHBoxLayout;
  // Each tool button's click calls the given slot of the view.
  auto button = [&](const char* name, const QString& text, const QString& tip, auto slot) {
    auto* b = new QToolButton(this);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(tip);
    connect(b, &QToolButton::clicked, view_, slot);
    buttons->addWidget(b);
  };
  button("ChartZoomIn", QStringLiteral("+"), QStringLiteral("Zoom in (Ctrl+plus, Ctrl+wheel)"), &TChartView::ZoomIn);
  button("ChartZoomOut", QStringLiteral("\u2212"), QStringLiteral("Zoom out (Ctrl+minus, Ctrl+wheel)"), &TChartView::ZoomOut);
  button("ChartFit", QStringLiteral("Fit"), QStringLiteral("Show all years (Ctrl+0)"), &TChartView::ZoomToFit);
  note_ = new QLabel(this);
  note_->setObjectName("ChartNote");
  note_->setWordWrap(true);
  note_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  buttons->addWidget(note_, 1);
  bar_ = new QProgressBar(this);
  bar_->setObjectName("ChartProgress");
  // The range of 0..1000 matches the fraction times 1000 that the timer sets every 100 ms.
  bar_->setRange(0, 1000);
  bar_->setTextVisible(false);
  bar_->setMaximumWidth(160);
  buttons->addWidget(bar_);
  cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  cancel_->setObjectName("ChartCancel");
  connect(cancel_, &QPushButton::clicked, view_, &TChartView::CancelMaking);
  buttons->addWidget(cancel_);
  draw_ = new QPushButton(QStringLiteral("Draw"), this);
  draw_->setObjectName("ChartDraw");
  draw_->setToolTip(QStringLiteral("Draw the chart that was cancelled"));
  connect(draw_, &QPushButton::clicked, view_, &TChartView::DrawAgain);
  buttons->addWidget(draw_);
  timer_ = new QTimer(this);
  timer_->setInterval(100);
  connect(timer_, &QTimer::timeout, this, [this] { bar_->setValue(int(view_->MakingFraction() * 1000)); });
  connect(view_, &TChartView::MakingStarted, this, &TChartPane::ShowState);
  connect(view_, &TChartView::MakingEnded, this, &TChartPane::ShowState);
  connect(view_, &TChartView::NoteChanged, this, &TChartPane::ShowState);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 2, 0, 0);
  layout->setSpacing(2);
  layout->addLayout(buttons);
  layout->addWidget(view_, 1);
  // Called once here so the bar, Cancel and Draw start in the view's present state.
  ShowState();
}

void TChartPane::ShowState() {
  const bool making = view_->Making();
  bar_->setVisible(making);
  cancel_->setVisible(making);
  if (making) {
    bar_->setValue(0);
    timer_->start();
  } else {
    timer_->stop();
  }
  // Draw shows only after a cancel or failure, while nothing runs.
  draw_->setVisible(!making && view_->Stopped());
  note_->setText(making ? QStringLiteral("Drawing the chart\u2026") : view_->Note());
  // The tooltip repeats the note's text.
  note_->setToolTip(note_->text());
}

}  // namespace yorvane
