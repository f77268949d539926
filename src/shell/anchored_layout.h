// A layout that keeps every widget at its place in a window of design size and lets chosen edges follow
// the window when it is resized (a list anchored to the bottom grows with the window).
#pragma once

#include <QLayout>
#include <QList>
#include <QRect>

namespace yorvane {

class TAnchoredLayout : public QLayout {
 public:
  enum Anchor { Left = 1, Top = 2, Right = 4, Bottom = 8, TopLeft = Left | Top, All = Left | Top | Right | Bottom };

  // designSize: the size of the area the places below are given in.
  TAnchoredLayout(QWidget* parent, QSize designSize);
  ~TAnchoredLayout() override;

  // Adds a widget at its design place; the anchored edges keep their distance from the area's edges. A place
  // of size 0 gives the widget the size it asks for.
  void AddAt(QWidget* widget, QRect place, int anchors = TopLeft);

  void addItem(QLayoutItem* item) override;
  int count() const override;
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  void setGeometry(const QRect& rect) override;

 private:
  struct TEntry {
    QLayoutItem* Item;
    QRect Place;
    int Anchors;
  };
  QSize designSize_;
  QList<TEntry> entries_;
};

}  // namespace yorvane
