// The search box above the subject list: it filters the list as the user types and shows how many lines
// are left ("12 of 1,735"); Enter or Down moves into the list. A new list shows whole until its search is
// made; a query typed meanwhile is kept and applied then.
#pragma once

#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "family/subject_search.h"

class QLabel;
class QLineEdit;

namespace yorvane {

class TSearchBox : public QWidget {
  Q_OBJECT

 public:
  explicit TSearchBox(QWidget* parent);

  // A new list whose search is still to come: every line is shown, and the query is kept.
  void SetLines(std::shared_ptr<const std::vector<std::string>> lines);
  // The search of the list set last; the query is applied to it.
  void SetSearch(std::shared_ptr<const TSubjectSearch> search);
  // Whether the list's search has come.
  bool Searchable() const { return search_ != nullptr; }
  // The positions of the lines shown, in list order.
  const std::vector<uint32_t>& Shown() const { return shown_; }
  // Whether the query finds the line at that position of the list, also before the list's search has come.
  bool Finds(std::size_t lineIndex) const;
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
  // Shows the lines the query finds, and their count; whether the lines shown changed.
  bool Apply();

  QLineEdit* edit_;
  QLabel* count_;
  std::shared_ptr<const std::vector<std::string>> lines_;
  std::shared_ptr<const TSubjectSearch> search_;  // null until the search of lines_ comes
  std::vector<uint32_t> shown_;
};

}  // namespace yorvane
