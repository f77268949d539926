// The timing the benchmarks share: the best wall time of a few runs of a step.
#pragma once

#include <algorithm>
#include <chrono>
#include <functional>

namespace yorvane::bench {

// The best wall time of three runs, in milliseconds.
inline double BestMs(const std::function<void()>& step) {
  double best = 1e300;
  for (int run = 0; run < 3; ++run) {
    const auto start = std::chrono::steady_clock::now();
    step();
    best = std::min(best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  return best;
}

}  // namespace yorvane::bench
