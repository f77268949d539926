// The search box above the subject list.
#include "shell/search_box.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "shell/status_bar.h"

namespace yorvane {

TSearchBox::TSearchBox(QWidget* parent) : QWidget(parent), search_(std::make_shared<TSubjectSearch>()) {
  setObjectName("SearchBoxPanel");
  edit_ = new QLineEdit(this);
  edit_->setObjectName("SearchBox");
  edit_->setPlaceholderText(QStringLiteral("Find a person (Ctrl+F)"));
  edit_->setClearButtonEnabled(true);
  edit_->installEventFilter(this);
  count_ = new QLabel(this);
  count_->setObjectName("SearchCount");
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(edit_, 1);
  layout->addWidget(count_);
  connect(edit_, &QLineEdit::textChanged, this, &TSearchBox::Apply);
  Apply();
}

void TSearchBox::SetLines(std::shared_ptr<const TSubjectSearch> search) {
  search_ = std::move(search);
  Apply();
}

void TSearchBox::Focus() {
  edit_->setFocus(Qt::ShortcutFocusReason);
  edit_->selectAll();
}

void TSearchBox::Apply() {
  shown_ = search_->Find(edit_->text().toStdString());
  const auto total = static_cast<long long>(search_->LineCount());
  count_->setText(total == 0 ? QString() : CountText(static_cast<long long>(shown_.size())) + " of " + CountText(total));
  emit Filtered();
}

bool TSearchBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edit_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down) {
      emit MoveIntoList();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace yorvane
