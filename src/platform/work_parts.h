// Work on a long range of items cut into parts that threads do side by side.
#pragma once

#include <algorithm>
#include <cstddef>
#include <exception>
#include <future>
#include <system_error>
#include <thread>
#include <vector>

namespace yorvane {

// How far a piece of work is spread: over at most Threads parts, each of at least FewestPerPart items, so
// that a short range, for which starting threads costs more than they save, stays one part.
struct TWorkSharing {
  unsigned Threads = std::max(1u, std::thread::hardware_concurrency());
  std::size_t FewestPerPart = 1;

  // The number of parts for a range of items (1 for an empty range).
  std::size_t PartsFor(std::size_t items) const {
    return std::clamp<std::size_t>(items / std::max<std::size_t>(FewestPerPart, 1), 1, std::max(Threads, 1u));
  }
};

// The first item of part p of a range of items cut into parts of nearly equal size (the end of the last part
// for p == parts).
inline std::size_t PartBegin(std::size_t items, std::size_t parts, std::size_t p) { return items * p / parts; }

// Calls work(p, begin, end) for each part p of [0, items), parts 1 and on each on a thread of its own and part
// 0 on the calling thread, and returns when all are done. A part whose thread cannot be started is done on
// the calling thread. The first exception of a part (in part order) is thrown again here, after every part
// has ended.
template <typename TWork>
void ForEachPart(std::size_t items, std::size_t parts, TWork&& work) {
  parts = std::max<std::size_t>(parts, 1);
  std::vector<std::future<void>> others;
  others.reserve(parts);
  for (std::size_t p = 1; p < parts; ++p) {
    const std::size_t begin = PartBegin(items, parts, p), end = PartBegin(items, parts, p + 1);
    try {
      others.push_back(std::async(std::launch::async, [&work, p, begin, end] { work(p, begin, end); }));
    } catch (const std::system_error&) {
      std::promise<void> done;  // no thread: the part is done here, and its outcome kept like a thread's
      try {
        work(p, begin, end);
        done.set_value();
      } catch (...) {
        done.set_exception(std::current_exception());
      }
      others.push_back(done.get_future());
    }
  }
  std::exception_ptr failure;
  try {
    work(std::size_t{0}, std::size_t{0}, PartBegin(items, parts, 1));
  } catch (...) {
    failure = std::current_exception();
  }
  for (std::future<void>& other : others) {
    try {
      other.get();
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
  }
  if (failure) std::rethrow_exception(failure);
}

}  // namespace yorvane
