// Widgets at fixed places whose anchored edges follow the window.
#include "shell/anchored_layout.h"

#include <QWidget>
#include <QWidgetItem>

namespace yorvane {

TAnchoredLayout::TAnchoredLayout(QWidget* parent, QSize designSize) : QLayout(parent), designSize_(designSize) {
  setContentsMargins(0, 0, 0, 0);
}

TAnchoredLayout::~TAnchoredLayout() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

void TAnchoredLayout::AddAt(QWidget* widget, QRect place, int anchors) {
  addChildWidget(widget);
  entries_.append({new QWidgetItem(widget), place, anchors});
  invalidate();
}

void TAnchoredLayout::addItem(QLayoutItem* item) { entries_.append({item, item->geometry(), TopLeft}); }

int TAnchoredLayout::count() const { return int(entries_.size()); }

QLayoutItem* TAnchoredLayout::itemAt(int index) const {
  return index >= 0 && index < entries_.size() ? entries_[index].Item : nullptr;
}

QLayoutItem* TAnchoredLayout::takeAt(int index) {
  if (index < 0 || index >= entries_.size()) return nullptr;
  return entries_.takeAt(index).Item;
}

QSize TAnchoredLayout::sizeHint() const { return designSize_; }

QSize TAnchoredLayout::minimumSize() const { return {0, 0}; }

void TAnchoredLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  const int grownX = rect.width() - designSize_.width();
  const int grownY = rect.height() - designSize_.height();
  for (const auto& entry : entries_) {
    QRect place = entry.Place;
    // A place without a size takes the widget's own (a label as wide as its text).
    if (place.isEmpty()) place.setSize(entry.Item->sizeHint());
    // An edge anchored on both sides stretches; anchored only to the far side, the widget moves.
    if (entry.Anchors & Right) {
      if (entry.Anchors & Left) place.setRight(place.right() + grownX);
      else place.translate(grownX, 0);
    }
    if (entry.Anchors & Bottom) {
      if (entry.Anchors & Top) place.setBottom(place.bottom() + grownY);
      else place.translate(0, grownY);
    }
    entry.Item->setGeometry(place.translated(rect.topLeft()));
  }
}

}  // namespace yorvane
