// The search box above the subject list.
#include "shell/search_box.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <numeric>

#include "shell/status_bar.h"

namespace yorvane {

TSearchBox::TSearchBox(QWidget* parent)
    : QWidget(parent),
      lines_(std::make_shared<const std::vector<std::string>>()),
      search_(std::make_shared<TSubjectSearch>()) {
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
  connect(edit_, &QLineEdit::textChanged, this, [this] {
    Apply();
    emit Filtered();
  });
  Apply();
}

void TSearchBox::SetLines(std::shared_ptr<const std::vector<std::string>> lines) {
  lines_ = std::move(lines);
  search_ = nullptr;
  Apply();
  emit Filtered();
}

void TSearchBox::SetSearch(std::shared_ptr<const TSubjectSearch> search) {
  search_ = std::move(search);
  // The search of a list shown whole with no query changes no line: the list keeps its place and selection.
  if (Apply()) emit Filtered();
}

bool TSearchBox::Finds(std::size_t lineIndex) const {
  if (search_) return std::find(shown_.begin(), shown_.end(), uint32_t(lineIndex)) != shown_.end();
  if (lineIndex >= lines_->size()) return false;
  // The one line searched alone, by the same rule as the whole list.
  return !TSubjectSearch({(*lines_)[lineIndex]}).Find(edit_->text().toStdString()).empty();
}

void TSearchBox::Focus() {
  edit_->setFocus(Qt::ShortcutFocusReason);
  edit_->selectAll();
}

bool TSearchBox::Apply() {
  const std::string query = edit_->text().toStdString();
  const bool waiting = !search_ && !SearchWords(query).empty();
  std::vector<uint32_t> shown;
  if (search_) {
    shown = search_->Find(query);
  } else {
    // Every line, as the search of a query without words gives them, until the search comes.
    shown.resize(lines_->size());
    std::iota(shown.begin(), shown.end(), uint32_t(0));
  }
  const bool changed = shown != shown_;
  shown_ = std::move(shown);
  const auto total = static_cast<long long>(lines_->size());
  if (total == 0) {
    count_->clear();
  } else if (waiting) {
    count_->setText(QStringLiteral("searching\u2026"));
  } else {
    count_->setText(CountText(static_cast<long long>(shown_.size())) + " of " + CountText(total));
  }
  return changed;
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
