// Measures how soon a cancelled build stops, at points spread over the build:
//   cancel_bench FILE.ged [SUBJECT-ID]
// Loads the file, builds the timeline of the subject (the individual nearest the middle of the list by
// default) without a step or generation limit twice to time it, then builds it again on another thread
// and cancels it at tenths of that time, printing the fraction the build had told and the time it took to
// stop after the cancel.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include "timeline/build.h"
#include "timeline/open_file.h"

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: cancel_bench FILE.ged [SUBJECT-ID]\n");
    return 2;
  }
  const auto file = yorvane::TOpenFile::Read(argv[1]);
  const auto& ids = file->SubjectIds();
  yorvane::TBuildRequest request;
  request.SubjectId = argc > 2 ? std::string(argv[2]) : ids.empty() ? std::string() : ids[ids.size() / 2];
  request.Settings.MaxDistance = 0;
  request.Settings.MaxLevel = 30000;
  request.Settings.MinLevel = 30000;
  yorvane::TBuildWorkspace workspace;
  // The first build also takes the memory that later ones reuse: the second is the one timed.
  auto start = Clock::now();
  std::shared_ptr<const yorvane::TTimeline> timeline = yorvane::Build(*file, request, workspace);
  std::printf("first build of %s: %.0f ms, %zu rows\n", request.SubjectId.c_str(),
              MillisecondsBetween(start, Clock::now()), timeline->Rows().size() - 1);
  timeline.reset();
  start = Clock::now();
  timeline = yorvane::Build(*file, request, workspace);
  const double whole = MillisecondsBetween(start, Clock::now());
  timeline.reset();
  std::printf("second build: %.0f ms\n", whole);

  for (int tenth = 1; tenth <= 9; ++tenth) {
    yorvane::TProgress progress;
    Clock::time_point stopped;
    bool cancelled = false;
    std::thread build([&] {
      try {
        timeline = yorvane::Build(*file, request, workspace, &progress);
      } catch (const yorvane::ECancelled&) {
        cancelled = true;
      }
      stopped = Clock::now();
    });
    std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(whole * tenth / 10));
    const double fraction = progress.Fraction();
    const auto cancelledAt = Clock::now();
    progress.Cancel();
    build.join();
    timeline.reset();  // a build that ended gives its memory to the next
    std::printf("cancel at %d/10 of the time (told %.1f%%, last %.1f%%): %s %.1f ms after the cancel\n", tenth,
                fraction * 100, progress.Fraction() * 100, cancelled ? "stopped" : "had ended",
                MillisecondsBetween(cancelledAt, stopped));
  }
  return 0;
}
