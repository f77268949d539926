// What the window tells of a subject list beyond its lines, made on a thread of its own.
#include "shell/list_extras.h"

#include "family/duplicate_ids.h"
#include "shell/background_task.h"
#include "timeline/background_release.h"

namespace yorvane {

TListExtras MakeListExtras(const TOpenFile& file, TProgress& progress) {
  TListExtras extras;
  extras.Search = std::make_shared<const TSubjectSearch>(file.SubjectLines());
  progress.Step(0.7);
  extras.ManyIndividuals = IdsOfManyIndividuals(file.Records());
  progress.Step(0.95);
  extras.Listing = CountListing(file.Records(), file.SubjectRules());
  progress.Step(1);
  return extras;
}

TListExtrasMaker::TListExtrasMaker(TMake make)
    : make_(std::move(make)), task_(std::make_unique<TBackgroundTask>()) {}

TListExtrasMaker::~TListExtrasMaker() {
  Drop();
  task_.reset();
}

void TListExtrasMaker::Make(std::shared_ptr<const TOpenFile> file, TReady ready) {
  wanted_ = std::move(file);
  ++wish_;
  ready_ = std::move(ready);
  // The making of another file's extras ends first; its end starts these.
  if (task_->Running()) {
    task_->Cancel();
    return;
  }
  StartWanted();
}

void TListExtrasMaker::Drop() {
  wanted_ = nullptr;
  ++wish_;
  ready_ = nullptr;
  task_->Cancel();
}

bool TListExtrasMaker::Making() const { return task_->Running(); }

void TListExtrasMaker::WaitUntilIdle() { task_->WaitUntilIdle(); }

void TListExtrasMaker::StartWanted() {
  auto made = std::make_shared<TListExtras>();
  // The making lets go of the file on its own thread: a file closed meanwhile, maybe of a million people, is
  // not freed on the window's.
  auto lent = std::make_shared<std::shared_ptr<const TOpenFile>>(wanted_);
  auto work = [make = make_, lent, made](TProgress& progress) {
    const std::shared_ptr<const TOpenFile> file = std::move(*lent);
    *made = make(*file, progress);
  };
  auto done = [this, wish = wish_, made](std::exception_ptr failure) mutable {
    // Made for a wish that is not the last (another file was asked for, or the making dropped): let go, and
    // the file wanted now, if any, has its turn.
    if (wish != wish_ || IsCancelled(failure)) {
      ReleaseInBackground(std::move(made));
      if (wanted_) StartWanted();
      return;
    }
    wanted_ = nullptr;
    if (auto ready = std::exchange(ready_, nullptr)) ready(failure, *made);
  };
  task_->Start(QStringLiteral("Preparing the search"), std::move(work), std::move(done));
}

}  // namespace yorvane
