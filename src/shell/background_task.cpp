// A long step on a thread of its own.
#include "shell/background_task.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

#include <new>

#include "timeline/memory_shortage.h"

namespace yorvane {

TBackgroundTask::TBackgroundTask(QObject* parent) : QObject(parent) {}

// The step is asked to stop and waited for here, but done is not run: a step still running when
// its owner is destroyed ends without its done step.
TBackgroundTask::~TBackgroundTask() {
  if (thread_) {
    Cancel();
    thread_->wait();
    TakeOverResults();
    delete thread_;
    thread_ = nullptr;
  }
}

void TBackgroundTask::Start(const QString& what, std::function<void(TProgress&)> work,
                            std::function<void(std::exception_ptr)> done) {
  // One step at a time: thread_ is cleared in Finish before done runs, so a done step may call
  // Start again.
  Q_ASSERT(!thread_);
  what_ = what;
  progress_ = std::make_unique<TProgress>();
  failure_ = nullptr;
  done_ = std::move(done);
  ended_.store(false, std::memory_order_relaxed);
  TProgress* progress = progress_.get();
  // The worker reaches the progress through its own pointer and never reads progress_, which the
  // window's thread reads and a later Start replaces; failure_ is written here and read in Finish
  // only after wait.
  thread_ = QThread::create([this, progress, work = std::move(work)] {
    try {
      work(*progress);
    } catch (...) {
      failure_ = std::current_exception();
    }
    ended_.store(true, std::memory_order_release);
  });
  // The thread's end is handled on this object's thread, after the thread's last write.
  connect(thread_, &QThread::finished, this, &TBackgroundTask::Finish, Qt::QueuedConnection);
  thread_->start();
  emit Started();
}

void TBackgroundTask::Cancel() {
  if (progress_) progress_->Cancel();
}

// Runs on this object's thread through the queued finished signal.
void TBackgroundTask::Finish() {
  if (!thread_) return;
  thread_->wait();
  TakeOverResults();
  // Deleted through the event loop rather than at once, since this runs from a signal of that
  // thread.
  thread_->deleteLater();
  thread_ = nullptr;
  // done_ and failure_ are moved out and cleared before done runs, so that a Start from within
  // done sets its own without having them overwritten here.
  auto done = std::move(done_);
  done_ = nullptr;
  const std::exception_ptr failure = failure_;
  failure_ = nullptr;
  emit Finished();
  if (done) done(failure);
  // The done step may have started the next one; the progress of a finished step stays readable till then.
}

void TBackgroundTask::TakeOverResults() {
  // The acquire pairs with the release the worker makes as its last act.
  const bool ended = ended_.load(std::memory_order_acquire);
  Q_ASSERT(ended);
  Q_UNUSED(ended);
}

void TBackgroundTask::WaitUntilIdle() {
  while (thread_) {
    // Handling events lets the queued Finish run, which is what clears thread_; the short sleep
    // keeps the loop from spinning between rounds.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (thread_) QThread::msleep(2);
  }
}

bool IsCancelled(const std::exception_ptr& failure) {
  if (!failure) return false;
  // An exception_ptr can only be inspected by throwing it again and catching by type.
  try {
    std::rethrow_exception(failure);
  } catch (const ECancelled&) {
    return true;
  } catch (...) {
    return false;
  }
}

bool IsOutOfMemory(const std::exception_ptr& failure) {
  if (!failure) return false;
  try {
    std::rethrow_exception(failure);
  } catch (const std::bad_alloc&) {
    return true;
  } catch (...) {
    return false;
  }
}

QString NotEnoughMemorySentence(std::string_view task) {
  // The text gets a full stop and a capital first letter; an empty text gives just ".", whose
  // first character is left as it is.
  QString sentence = QString::fromStdString(NotEnoughMemoryText(task)) + '.';
  sentence[0] = sentence[0].toUpper();
  return sentence;
}

}  // namespace yorvane
