// Freeing large things without waiting for it: a timeline of a million rows takes a few hundred
// milliseconds to free, which a cancelled build or a switch to another file should not spend.
#pragma once

#include <system_error>
#include <thread>
#include <tuple>
#include <utility>

namespace yorvane {

// Hands memory that has been freed back to the system. The allocator keeps what a thread frees in that
// thread's own pool until asked.
void GiveBackFreedMemory();

// Takes the things and frees them on a thread of their own, which then gives the memory back to the system;
// where no thread can be started, at once.
template <typename... T>
void ReleaseInBackground(T&&... things) {
  auto held = std::make_tuple(std::move(things)...);
  try {
    std::thread([held = std::move(held)]() mutable {
      { auto gone = std::move(held); }
      GiveBackFreedMemory();
    }).detach();
  } catch (const std::system_error&) {
    // No thread: the things go with held, here.
  }
}

}  // namespace yorvane
