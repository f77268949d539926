// The Chart tab.
#include "shell/chart_view.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

#include "shell/chart_painter.h"

namespace yorvane {
namespace {

constexpr double kZoomStep = 1.25;
constexpr double kLeastScale = 0.05;
constexpr double kGreatestScale = 400;

QString Text(const std::string& text) { return QString::fromStdString(text); }

// "12 MAR 1850: He was born in Leeds", or the sentence alone without a date.
std::string DatedSentence(const std::string& date, const std::string& sentence) {
  return date.empty() ? sentence : date + ": " + sentence;
}

}  // namespace

std::optional<std::size_t> GridRowOf(const std::vector<TGridRow>& rows, const std::string& date,
                                     const std::string& sentence) {
  for (std::size_t r = 1; r < rows.size(); ++r) {
    if (rows[r].Description == sentence && rows[r].Date == date) return r;
  }
  return std::nullopt;
}

TChartView::TChartView(QWidget* parent) : QAbstractScrollArea(parent) {
  setObjectName("ChartView");
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setMouseTracking(true);
  viewport()->setAutoFillBackground(false);
  horizontalScrollBar()->setSingleStep(20);
  verticalScrollBar()->setSingleStep(20);
}

void TChartView::SetTimeline(std::shared_ptr<const TTimeline> timeline) {
  timeline_ = std::move(timeline);
  stale_ = true;
  fitPending_ = true;
  // The old model names records of the old timeline: it goes now, not at the next paint.
  model_ = TChartModel();
  layout_ = std::make_unique<TChartLayout>(model_, style_);
  viewport()->update();
}

void TChartView::Refresh() {
  if (!stale_) return;
  stale_ = false;
  model_ = timeline_ ? MakeChartModel(*timeline_) : TChartModel();
  if (timeline_) {
    style_.FontName = timeline_->Settings().SheetFontName;
    style_.FontSize = std::clamp(timeline_->Settings().SheetFontSize, 6, 48);
  }
  layout_ = std::make_unique<TChartLayout>(model_, style_);
  if (fitPending_ && viewport()->width() > 0) {
    fitPending_ = false;
    style_.PixelsPerYear = TChartLayout::PixelsPerYearToFit(model_, style_, viewport()->width());
    layout_ = std::make_unique<TChartLayout>(model_, style_);
  }
  UpdateScrollBars();
}

const TChartModel& TChartView::Model() {
  Refresh();
  return model_;
}

const TChartLayout& TChartView::Layout() {
  Refresh();
  return *layout_;
}

void TChartView::SetScale(double pixelsPerYear, double anchorViewportX) {
  Refresh();
  pixelsPerYear = std::clamp(pixelsPerYear, kLeastScale, kGreatestScale);
  // The year under the anchor stays under it.
  const double year = layout_->YearAt(anchorViewportX + horizontalScrollBar()->value());
  style_.PixelsPerYear = pixelsPerYear;
  layout_ = std::make_unique<TChartLayout>(model_, style_);
  UpdateScrollBars();
  horizontalScrollBar()->setValue(int(std::lround(layout_->X(year) - anchorViewportX)));
  viewport()->update();
}

void TChartView::ZoomIn() { SetScale(PixelsPerYear() * kZoomStep, viewport()->width() / 2.0); }
void TChartView::ZoomOut() { SetScale(PixelsPerYear() / kZoomStep, viewport()->width() / 2.0); }

void TChartView::ZoomToFit() {
  Refresh();
  SetScale(TChartLayout::PixelsPerYearToFit(model_, style_, viewport()->width()), 0);
  horizontalScrollBar()->setValue(0);
}

void TChartView::UpdateScrollBars() {
  if (!layout_) return;
  const QSize page = viewport()->size();
  horizontalScrollBar()->setPageStep(page.width());
  verticalScrollBar()->setPageStep(page.height());
  horizontalScrollBar()->setRange(0, std::max(0, int(std::ceil(layout_->Width())) - page.width()));
  verticalScrollBar()->setRange(0, std::max(0, int(std::ceil(layout_->Height())) - page.height()));
}

QPointF TChartView::ChartPointOf(QPoint viewportPoint) const {
  return QPointF(viewportPoint.x() + horizontalScrollBar()->value(), viewportPoint.y() + verticalScrollBar()->value());
}

bool TChartView::AxisStripShown() const {
  return layout_ && verticalScrollBar()->value() > layout_->AxisBaseline() - style_.FontSize;
}

TChartHit TChartView::HitAt(QPoint viewportPoint) const {
  if (AxisStripShown() && viewportPoint.y() < AxisStripHeight()) return {};
  const QPointF at = ChartPointOf(viewportPoint);
  return layout_->HitTest(at.x(), at.y());
}

QPoint TChartView::ViewportPointOf(QPointF chartPoint) const {
  return QPoint(int(std::lround(chartPoint.x() - horizontalScrollBar()->value())),
                int(std::lround(chartPoint.y() - verticalScrollBar()->value())));
}

void TChartView::paintEvent(QPaintEvent* event) {
  Refresh();
  QPainter painter(viewport());
  const QPointF offset(horizontalScrollBar()->value(), verticalScrollBar()->value());
  painter.translate(-offset);
  const QRectF area = QRectF(event->rect()).translated(offset);
  DrawChart(painter, *layout_, area);
  painted_ = layout_->LanesWithin(area.top(), area.bottom());
  // Once the axis has scrolled out of sight, its years stay along the top.
  if (AxisStripShown()) DrawAxisStrip(painter, *layout_, QRectF(offset, QSizeF(viewport()->size())));
}

void TChartView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  if (fitPending_ && layout_) stale_ = true;  // the first showing fits the width it gets
  UpdateScrollBars();
}

void TChartView::wheelEvent(QWheelEvent* event) {
  // Ctrl and the wheel zoom about the mouse; the wheel alone scrolls.
  if (event->modifiers() & Qt::ControlModifier) {
    const int steps = event->angleDelta().y() / 120;
    if (steps != 0) SetScale(PixelsPerYear() * std::pow(kZoomStep, steps), event->position().x());
    event->accept();
    return;
  }
  QAbstractScrollArea::wheelEvent(event);
}

void TChartView::keyPressEvent(QKeyEvent* event) {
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
  Refresh();
  const TChartHit hit = HitAt(viewportPoint);
  using TWhat = TChartHit::TWhat;
  switch (hit.What) {
    case TWhat::Item: {
      const TChartItem& item = model_.Lanes[hit.Lane].Items[hit.Item];
      return Text(DatedSentence(item.Date, item.Sentence));
    }
    case TWhat::Bar: {
      const TChartLane& lane = model_.Lanes[hit.Lane];
      const TChartItem& item = lane.Items[hit.Item];
      return Text(lane.Label() + "\n" + DatedSentence(item.Date, item.Sentence));
    }
    case TWhat::Label: return Text(model_.Lanes[hit.Lane].Label());
    case TWhat::Historic: {
      const TChartHistoric& h = model_.Historic[hit.Historic];
      return Text(DatedSentence(h.Date, h.Text));
    }
    case TWhat::None: break;
  }
  return {};
}

void TChartView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(event);
  Refresh();
  const TChartHit hit = HitAt(event->position().toPoint());
  using TWhat = TChartHit::TWhat;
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
    return true;
  }
  return QAbstractScrollArea::viewportEvent(event);
}

TChartPane::TChartPane(QWidget* parent) : QWidget(parent) {
  setObjectName("ChartPane");
  view_ = new TChartView(this);
  auto* buttons = new QHBoxLayout;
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
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 2, 0, 0);
  layout->setSpacing(2);
  layout->addLayout(buttons);
  layout->addWidget(view_, 1);
}

}  // namespace yorvane
