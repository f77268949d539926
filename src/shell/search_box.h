// The search box above the subject list: it filters the list as the user types and shows how many lines
// are left ("12 of 1,735"); Enter or Down moves into the list.
#pragma once

#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

#include "family/subject_search.h"

class QLabel;
class QLineEdit;

namespace yorvane {

class TSearchBox : public QWidget {
  Q_OBJECT

 public:
  explicit TSearchBox(QWidget* parent);

  // A new list to search; the query is kept and applied to it.
  void SetLines(std::shared_ptr<const TSubjectSearch> search);
  // The positions of the lines shown, in list order.
  const std::vector<uint32_t>& Shown() const { return shown_; }
  QLineEdit* Edit() const { return edit_; }
  // Puts the cursor in the box with its text selected.
  void Focus();

 signals:
  // The lines shown have changed.
  void Filtered();
  // Enter or Down: the user wants to go on in the list.
  void MoveIntoList();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Apply();

  QLineEdit* edit_;
  QLabel* count_;
  std::shared_ptr<const TSubjectSearch> search_;
  std::vector<uint32_t> shown_;
};

}  // namespace yorvane
