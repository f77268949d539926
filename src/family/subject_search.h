// Finding people in the subject list as the user types: any part of a line, case and accents ignored, the
// words of the query in any order ("victoria hanover" finds "Hanover, Victoria : I1"), or an id.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/work_parts.h"

namespace yorvane {

// A text as the search compares it: letters in their case-folded form with accents taken off ("Zoë
// BRONTË" gives "zoe bronte").
std::string FoldForSearch(std::string_view text);

// The words of a query, folded: split at blanks and commas, empty words dropped.
std::vector<std::string> SearchWords(std::string_view query);

// How the folding of lines is spread by default: a list is cut in parts of at least this many lines, below
// which threads cost more than they save.
inline constexpr std::size_t kFewestLinesPerSearchPart = 20000;

// The folded lines of one subject list, kept in one block so that a query runs through a million lines in
// a few tens of milliseconds.
class TSubjectSearch {
 public:
  TSubjectSearch() = default;
  // The lines folded in parts side by side as sharing allows; the index is the same whatever the sharing.
  explicit TSubjectSearch(const std::vector<std::string>& lines,
                          TWorkSharing sharing = {.FewestPerPart = kFewestLinesPerSearchPart});

  bool operator==(const TSubjectSearch&) const = default;

  std::size_t LineCount() const { return starts_.empty() ? 0 : starts_.size() - 1; }
  // The positions of the lines that hold every word of the query, in list order, except that the lines whose
  // id (the text after their last " : ") is the query come first; every line for a query without words.
  std::vector<uint32_t> Find(std::string_view query) const;

 private:
  std::string text_;              // the folded lines, each ended by a line feed
  std::vector<uint32_t> starts_;  // where each line starts in text_, and the end of the last
};

}  // namespace yorvane
