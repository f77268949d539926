// Measures the search of the subject list and the answer to a cancel of a load:
//   search_bench FILE.ged [query...]
// Loads the file, folds its subject lines for the search, then times each query (a keystroke of the search
// box: the whole list searched) as the best and the median of nine runs. Then it starts the load again on
// another thread, cancels it after a second and prints how long the load took to stop.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "family/subject_search.h"
#include "timeline/open_file.h"

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: search_bench FILE.ged [query...]\n");
    return 2;
  }
  const std::string fileName = argv[1];
  std::vector<std::string> queries;
  for (int i = 2; i < argc; ++i) queries.emplace_back(argv[i]);
  if (queries.empty()) queries = {"a", "sm", "smith", "smith john", "john smith", "i12345", "zzzz", "e"};

  auto start = Clock::now();
  const auto file = yorvane::TOpenFile::Read(fileName);
  std::printf("load and list: %.0f ms, %zu subject lines\n", MillisecondsSince(start), file->SubjectLines().size());
  start = Clock::now();
  const yorvane::TSubjectSearch search(file->SubjectLines());
  std::printf("search index: %.0f ms\n", MillisecondsSince(start));

  for (const std::string& query : queries) {
    std::vector<double> times;
    std::size_t found = 0;
    for (int run = 0; run < 9; ++run) {
      start = Clock::now();
      found = search.Find(query).size();
      times.push_back(MillisecondsSince(start));
    }
    std::sort(times.begin(), times.end());
    std::printf("query %-14s %8zu found  best %6.1f ms  median %6.1f ms\n", ("\"" + query + "\"").c_str(), found,
                times.front(), times[times.size() / 2]);
  }

  yorvane::TProgress progress;
  std::atomic<bool> stopped{false};
  Clock::time_point stoppedAt;
  std::thread load([&] {
    try {
      yorvane::TOpenFile::Read(fileName, yorvane::TSubjectListing::Make, &progress);
    } catch (const yorvane::ECancelled&) {
    }
    stoppedAt = Clock::now();
    stopped = true;
  });
  std::this_thread::sleep_for(std::chrono::seconds(1));
  const double fraction = progress.Fraction();
  const auto cancelledAt = Clock::now();
  progress.Cancel();
  load.join();
  std::printf("load cancelled at %.0f%%: stopped %.1f ms after the cancel\n", fraction * 100,
              std::chrono::duration<double, std::milli>(stoppedAt - cancelledAt).count());
  return 0;
}
