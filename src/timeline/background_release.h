// Freeing large things without waiting for it: a timeline of a million rows takes a few hundred
// milliseconds to free, which a cancelled build or a switch to another file should not spend.
#pragma once

#include <system_error>
#include <thread>
#include <tuple>
#include <utility>

namespace yorvane {

// Takes the things and frees them on a thread of their own; where no thread can be started, at once.
template <typename... T>
void ReleaseInBackground(T&&... things) {
  auto held = std::make_tuple(std::move(things)...);
  try {
    std::thread([held = std::move(held)]() mutable { auto gone = std::move(held); }).detach();
  } catch (const std::system_error&) {
    // No thread: the things go with held, here.
  }
}

}  // namespace yorvane
