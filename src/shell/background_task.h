// One long step of the window (loading a file, building a timeline) run on a thread of its own, so that the
// window stays responsive and repaints. The step reports its progress and learns of a cancel through a
// TProgress; what it ends with is handed back on the window's thread.
#pragma once

#include <QObject>
#include <QString>

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <string_view>

#include "family/progress.h"

class QThread;

namespace yorvane {

class TBackgroundTask : public QObject {
  Q_OBJECT

 public:
  explicit TBackgroundTask(QObject* parent = nullptr);
  // Cancels a step still running and waits for it to end.
  ~TBackgroundTask() override;

  // Runs work on another thread. When it ends, done runs on this object's thread with what the work threw
  // (null when it ended well, an ECancelled when it was cancelled). One step at a time: Start must not be
  // called while Running().
  void Start(const QString& what, std::function<void(TProgress&)> work,
             std::function<void(std::exception_ptr)> done);
  bool Running() const { return thread_ != nullptr; }
  // Asks the running step to stop; it ends soon after with ECancelled.
  void Cancel();
  // The fraction done of the running step and what it is ("Loading royal92.ged").
  double Fraction() const { return progress_ ? progress_->Fraction() : 0; }
  const QString& What() const { return what_; }
  // Waits, handling the window's events, until no step runs.
  void WaitUntilIdle();

 signals:
  void Started();
  void Finished();

 private:
  void Finish();
  // Takes over what the ended step wrote; called after its thread has been waited for.
  void TakeOverResults();

  QThread* thread_ = nullptr;
  // Set by the step's thread as its last act. QThread::wait orders the thread's writes before what follows
  // it, but by Qt's own mutex, which ThreadSanitizer (in the tests) cannot see: this release and the acquire
  // in TakeOverResults state the same order in a way it sees.
  std::atomic<bool> ended_{false};
  std::unique_ptr<TProgress> progress_;
  std::exception_ptr failure_;
  std::function<void(std::exception_ptr)> done_;
  QString what_;
};

// Whether a failure is the end of a cancelled step.
bool IsCancelled(const std::exception_ptr& failure);
// Whether a step failed for want of memory.
bool IsOutOfMemory(const std::exception_ptr& failure);
// "Not enough memory to build the timeline; try a step limit." for what was being done (memory_shortage.h).
QString NotEnoughMemorySentence(std::string_view task);

}  // namespace yorvane
