// Going back and forward between the subjects chosen.
#include "shell/subject_history.h"

namespace yorvane {

void TSubjectHistory::Visit(const TChosenSubject& subject) {
  // Visiting the current subject again adds nothing. Otherwise the entries after the current one
  // are dropped: [A, B, C] at B, visiting D gives [A, B, D].
  if (!subjects_.empty() && subjects_[current_] == subject) return;
  if (!subjects_.empty()) subjects_.resize(current_ + 1);
  subjects_.push_back(subject);
  current_ = subjects_.size() - 1;
}

std::optional<TChosenSubject> TSubjectHistory::Back() {
  if (!CanGoBack()) return std::nullopt;
  // Moves back one entry first, then returns the subject now current.
  return subjects_[--current_];
}

std::optional<TChosenSubject> TSubjectHistory::Forward() {
  if (!CanGoForward()) return std::nullopt;
  return subjects_[++current_];
}

void TSubjectHistory::Clear() {
  subjects_.clear();
  current_ = 0;
}

}  // namespace yorvane
