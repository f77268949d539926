// The bar that narrows the timeline's rows.
#include "shell/row_filter_bar.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>

namespace yorvane {
namespace {

// A long timeline is searched again only once the user stops typing for a moment.
constexpr int TypingPauseMs = 150;

}  // namespace

TRowFilterBar::TRowFilterBar(QWidget* parent) : QWidget(parent) {
  setObjectName("RowFilterBar");
  edit_ = new QLineEdit(this);
  edit_->setObjectName("RowFilterBox");
  edit_->setPlaceholderText(QStringLiteral("Show rows with…"));
  edit_->setClearButtonEnabled(true);
  typing_ = new QTimer(this);
  typing_->setSingleShot(true);
  typing_->setInterval(TypingPauseMs);
  // Each keystroke restarts the single-shot timer, so Changed fires only once typing pauses for
  // TypingPauseMs: typing "Anne" quickly gives one search, not four.
  connect(edit_, &QLineEdit::textChanged, typing_, qOverload<>(&QTimer::start));
  connect(typing_, &QTimer::timeout, this, &TRowFilterBar::Changed);
  subject_ = AddToggle("RowFilterSubject", QStringLiteral("Subject"), QStringLiteral("The subject's own events"));
  relatives_ = AddToggle("RowFilterRelatives", QStringLiteral("Relatives"), QStringLiteral("The relatives' events"));
  history_ = AddToggle("RowFilterHistory", QStringLiteral("History"), QStringLiteral("Events of general history"));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(edit_, 1);
  layout->addWidget(subject_);
  layout->addWidget(relatives_);
  layout->addWidget(history_);
}

// Toggles start checked, so a new bar shows every group; flipping one emits Changed at once, with
// no typing pause.
QToolButton* TRowFilterBar::AddToggle(const char* name, const QString& caption, const QString& tip) {
  auto* toggle = new QToolButton(this);
  toggle->setObjectName(name);
  toggle->setText(caption);
  toggle->setToolTip(tip);
  toggle->setCheckable(true);
  toggle->setChecked(true);
  connect(toggle, &QToolButton::toggled, this, &TRowFilterBar::Changed);
  return toggle;
}

// The text is read directly from the box, so while the typing timer runs it can be ahead of the
// last Changed.
TRowView TRowFilterBar::View() const {
  TRowView view;
  view.Text = edit_->text().toStdString();
  view.Subject = subject_->isChecked();
  view.Relatives = relatives_->isChecked();
  view.History = history_->isChecked();
  return view;
}

void TRowFilterBar::Clear() {
  {
    // Blocking the bar's own signals keeps each reset toggle from emitting Changed; the timer is
    // stopped after the text is cleared, because clearing starts it, so exactly one Changed
    // follows once the block ends.
    const QSignalBlocker quiet(this);
    edit_->clear();
    typing_->stop();
    for (QToolButton* toggle : {subject_, relatives_, history_}) toggle->setChecked(true);
  }
  emit Changed();
}

}  // namespace yorvane
