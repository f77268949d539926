// Reading a file in parts through the record-reader library's readrgpartswork.
#include "family/ged_parts.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <new>
#include <unordered_map>

#include "family/ged_read_error.h"
#include "family/gedfile.h"
#include "platform/kinfile/kinfile.h"

namespace yorvane {

namespace {

// What the library's callbacks share: the caller's work and take, what the work made and has not been taken
// (deleted at the end when the reading stopped before it), and the first exception of either.
class TPartReading {
 public:
  TPartReading(const std::function<std::unique_ptr<TPartWork>(TPartLines&)>& work,
               const std::function<bool(std::unique_ptr<TPartWork>, const TPartPlace&)>& take,
               std::optional<std::size_t> textSize)
      : work_(work), take_(take), textSize_(textSize) {}

  ~TPartReading() {
    for (const auto& made : made_) delete made.first;
  }

  static void* Work(void* context, const kinpart* part) {
    auto& reading = *static_cast<TPartReading*>(context);
    try {
      TPartLines lines(*part);
      std::unique_ptr<TPartWork> made = reading.work_(lines);
      std::size_t lastLine = part->count > 0 ? part->lines[part->count - 1].lineno : 0;
      if (part->skipcount > 0) lastLine = std::max<std::size_t>(lastLine, part->skiplines[part->skipcount - 1]);
      const std::lock_guard lock(reading.mutex_);
      reading.made_.emplace(made.get(), lastLine);
      return made.release();
    } catch (...) {
      reading.Fail(std::current_exception());
      return nullptr;
    }
  }

  static int Take(void* context, const kinpart* part) {
    auto& reading = *static_cast<TPartReading*>(context);
    auto* made = static_cast<TPartWork*>(part->work);
    {
      const std::lock_guard lock(reading.mutex_);
      if (made == nullptr || reading.failure_) return 1;  // the work failed
      const auto found = reading.made_.find(made);
      reading.linesTaken_ = part->linesbefore + found->second;
      reading.made_.erase(found);
    }
    try {
      const TPartPlace place{part->linesbefore, {part->skiplines, part->skipcount}, reading.textSize_,
                             part->ged7 == 1};
      return reading.take_(std::unique_ptr<TPartWork>(made), place) ? 0 : 1;
    } catch (...) {
      reading.Fail(std::current_exception());
      return 1;
    }
  }

  // Throws the first exception of a work or a take, if there was one.
  void ThrowFailure() const {
    if (failure_) std::rethrow_exception(failure_);
  }
  // The number of the last line of the parts taken.
  std::size_t LinesTaken() const { return linesTaken_; }

 private:
  void Fail(std::exception_ptr failure) {
    const std::lock_guard lock(mutex_);
    if (!failure_) failure_ = std::move(failure);
  }

  const std::function<std::unique_ptr<TPartWork>(TPartLines&)>& work_;
  const std::function<bool(std::unique_ptr<TPartWork>, const TPartPlace&)>& take_;
  std::optional<std::size_t> textSize_;
  std::mutex mutex_;
  std::unordered_map<TPartWork*, std::size_t> made_;  // with the number of its last line in its part
  std::size_t linesTaken_ = 0;
  std::exception_ptr failure_;
};

}  // namespace

void ReadGedInParts(const std::string& fileName, const std::function<std::unique_ptr<TPartWork>(TPartLines&)>& work,
                    const std::function<bool(std::unique_ptr<TPartWork>, const TPartPlace&)>& take,
                    unsigned threads) {
  const TGedText text = GedTextOf(fileName);
  if (text.Size && *text.Size < kOneThreadBytes) threads = 1;
  TPartReading reading(work, take, text.Size);
  const short result =
      text.Archived ? readrgpartswork(nullptr, text.Archived->data(), text.Archived->size(), threads,
                                      &TPartReading::Work, &TPartReading::Take, &reading)
               : readrgpartswork(fileName.c_str(), nullptr, 0, threads, &TPartReading::Work, &TPartReading::Take,
                                 &reading);
  reading.ThrowFailure();
  if (result == -2) throw std::bad_alloc();
  // The library answers less than 0 when the file could not be read on: the rest of the file is missing, and
  // a model of its first parts would pass for the whole.
  if (result < 0) throw EGedReadError("Cannot read the GEDCOM file \"" + fileName + "\"", fileName,
                                     reading.LinesTaken() + 1);
}

}  // namespace yorvane
