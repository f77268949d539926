// How a long step (loading a file, building a timeline) tells how far it has come and learns that the user
// has cancelled it. The step calls Step() every few thousand lines or records; Step() reports the fraction
// done and throws ECancelled once the flag is set. A step given no progress runs as before.
#pragma once

#include <atomic>
#include <cstdint>
#include <exception>

namespace yorvane {

// Thrown out of a step that was cancelled; whatever the step would have replaced stays as it was. A cancel
// is not an error: it is no std::runtime_error, so that a handler of errors does not show it as one.
class ECancelled : public std::exception {
 public:
  const char* what() const noexcept override { return "Cancelled"; }
};

class TProgress {
 public:
  // How many of the items between two looks at the flag: small enough that a cancel answers at once.
  static constexpr uint32_t kStride = 4096;

  // The fraction done, 0 to 1, as the step last told it. Any thread may read it.
  double Fraction() const { return fraction_.load(std::memory_order_relaxed); }
  // Asks the step to stop; any thread may call it.
  void Cancel() { cancelled_.store(true, std::memory_order_relaxed); }
  bool Cancelled() const { return cancelled_.load(std::memory_order_relaxed); }

  // Tells the fraction done and throws ECancelled when the step should stop.
  void Step(double fraction) {
    Report(fraction);
    if (Cancelled()) throw ECancelled();
  }
  void Report(double fraction) {
    fraction_.store(fraction < 0 ? 0 : fraction > 1 ? 1 : fraction, std::memory_order_relaxed);
  }

 private:
  std::atomic<double> fraction_{0};
  std::atomic<bool> cancelled_{false};
};

// One phase of a step: the part of the whole from From to To. A phase without a progress does nothing.
struct TProgressSpan {
  TProgress* Progress = nullptr;
  double From = 0;
  double To = 1;

  // Tells the fraction done of this phase (0 to 1) and throws ECancelled when the step should stop.
  void Step(double fraction) const {
    if (Progress) Progress->Step(From + (To - From) * fraction);
  }
};

}  // namespace yorvane
