// What the window tells of a subject list beyond its lines: the search over it, how many people it leaves
// out and why, and the ids stored for more than one individual. The list is shown as soon as its lines are
// made; these follow from a thread of their own, since on a million people they take about half a second
// that the list itself does not need.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "family/progress.h"
#include "family/subject_list.h"
#include "family/subject_search.h"
#include "timeline/open_file.h"

namespace yorvane {

class TBackgroundTask;

struct TListExtras {
  std::shared_ptr<const TSubjectSearch> Search;
  TListingCount Listing;
  std::vector<std::string> ManyIndividuals;  // the ids under which more than one individual is stored
};

// Makes the extras of an open file's list on the calling thread; throws ECancelled between its parts once
// the progress is cancelled.
TListExtras MakeListExtras(const TOpenFile& file, TProgress& progress);

// Makes the extras of the file opened last, one file at a time, on a thread of its own.
class TListExtrasMaker {
 public:
  // What the extras of a file come to: null and the extras when they were made, else what the making threw.
  using TReady = std::function<void(std::exception_ptr failure, TListExtras& extras)>;

  // How the extras of a file are made, on the maker's thread (MakeListExtras but in tests).
  using TMake = std::function<TListExtras(const TOpenFile& file, TProgress& progress)>;

  explicit TListExtrasMaker(TMake make = MakeListExtras);
  // Cancels what is being made and waits for it.
  ~TListExtrasMaker();
  TListExtrasMaker(const TListExtrasMaker&) = delete;
  TListExtrasMaker& operator=(const TListExtrasMaker&) = delete;

  // Starts making the extras of the file; ready runs on the maker's thread (the window's) when they are made.
  // The extras of a file asked for before are cancelled, and their ready never runs.
  void Make(std::shared_ptr<const TOpenFile> file, TReady ready);
  // Cancels what is being made; no ready runs.
  void Drop();
  // Whether extras are being made, and a wait (handling events) until none are.
  bool Making() const;
  void WaitUntilIdle();

 private:
  // Starts making the extras of the file wanted now.
  void StartWanted();

  TMake make_;
  std::unique_ptr<TBackgroundTask> task_;
  std::shared_ptr<const TOpenFile> wanted_;  // the file whose extras are still to come; null for none
  unsigned long long wish_ = 0;              // counts the files asked for and the drops: the last one's number
  TReady ready_;
};

}  // namespace yorvane
