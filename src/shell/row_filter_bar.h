// The bar above the timeline that narrows its rows: a text to find and three toggles, the subject's own
// events, the relatives' and those of general history. The timeline stays as built; the grid shows less.
#pragma once

#include <QWidget>

#include "timeline/row_view.h"

class QLineEdit;
class QTimer;
class QToolButton;

namespace yorvane {

class TRowFilterBar : public QWidget {
  Q_OBJECT

 public:
  explicit TRowFilterBar(QWidget* parent);

  // The rows the bar asks for, in the timeline's order.
  TRowView View() const;
  QLineEdit* Edit() const { return edit_; }
  // Shows every row again: no text, every group.
  void Clear();

 signals:
  // What the bar asks for has changed (a text a moment after the last key).
  void Changed();

 private:
  QToolButton* AddToggle(const char* name, const QString& caption, const QString& tip);

  QLineEdit* edit_;
  QToolButton* subject_;
  QToolButton* relatives_;
  QToolButton* history_;
  QTimer* typing_;
};

}  // namespace yorvane
