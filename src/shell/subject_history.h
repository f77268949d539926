// The subjects chosen in the open file, in the order they were chosen, for going back (Alt+Left) and forward
// (Alt+Right) between them as a browser goes between pages.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "family/family_model.h"

namespace yorvane {

// A subject: its id and, when chosen by a line of the list, its record (else kNoRecord).
struct TChosenSubject {
  std::string Id;
  TRecordIndex Record = kNoRecord;
  friend bool operator==(const TChosenSubject&, const TChosenSubject&) = default;
};

class TSubjectHistory {
 public:
  // A subject whose timeline is shown: the subjects after the current one are dropped and it becomes the
  // current one, unless it is the current one already.
  void Visit(const TChosenSubject& subject);
  // The subject before or after the current one, which becomes the current one; nothing at either end.
  std::optional<TChosenSubject> Back();
  std::optional<TChosenSubject> Forward();
  bool CanGoBack() const { return current_ > 0; }
  bool CanGoForward() const { return current_ + 1 < subjects_.size(); }
  // Forgets every subject (another file is open).
  void Clear();

 private:
  std::vector<TChosenSubject> subjects_;
  std::size_t current_ = 0;  // the place of the current subject; 0 when there are none
};

}  // namespace yorvane
