// Measures the subject list and its search index made on one thread against the same made on every core:
//   subject_list_bench FILE.ged [RUNS [FEWEST]]
// Loads the file once, then RUNS times (5 by default) makes the list and the index each way, the two ways
// taking turns, and prints the best and the median wall and processor times of each, and whether the lists
// and the indexes made each way are the same. FEWEST sets the fewest lines of a part on every core (by
// default the program's own thresholds), to find where parts begin to pay.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "family/ged_loader.h"
#include "family/subject_list.h"
#include "family/subject_order.h"
#include "family/subject_search.h"

namespace {

using Clock = std::chrono::steady_clock;

// Processor time of this process, all threads, in seconds.
double CpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

struct TTimes {
  std::vector<double> Wall, Cpu;

  template <typename TWork>
  void Time(TWork&& work) {
    const auto start = Clock::now();
    const double cpu = CpuSeconds();
    work();
    Cpu.push_back(CpuSeconds() - cpu);
    Wall.push_back(std::chrono::duration<double>(Clock::now() - start).count());
  }
};

void Print(const char* what, TTimes times) {
  auto bestAndMedian = [](std::vector<double>& values) {
    std::sort(values.begin(), values.end());
    return std::make_pair(values.front(), values[values.size() / 2]);
  };
  const auto [wallBest, wallMedian] = bestAndMedian(times.Wall);
  const auto [cpuBest, cpuMedian] = bestAndMedian(times.Cpu);
  std::printf("%-26s wall best %8.2f ms median %8.2f ms   processor best %8.2f ms median %8.2f ms\n", what,
              wallBest * 1e3, wallMedian * 1e3, cpuBest * 1e3, cpuMedian * 1e3);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 4) {
    std::fprintf(stderr, "usage: subject_list_bench FILE.ged [RUNS [FEWEST]]\n");
    return 2;
  }
  const int runs = argc >= 3 ? std::max(1, std::atoi(argv[2])) : 5;
  const std::size_t fewest = argc == 4 ? std::strtoul(argv[3], nullptr, 10) : 0;
  const yorvane::TRecordList records = yorvane::ReadGedRecords(argv[1]);
  const yorvane::TWorkSharing oneThread{.Threads = 1};
  const yorvane::TWorkSharing everyCore{.FewestPerPart = fewest ? fewest : yorvane::kFewestLinesPerSortPart};
  const yorvane::TWorkSharing everyCoreIndex{.FewestPerPart = fewest ? fewest : yorvane::kFewestLinesPerSearchPart};

  TTimes listOne, listAll, indexOne, indexAll;
  std::vector<std::string> one, all;
  bool same = true;
  for (int run = 0; run < runs; ++run) {
    listOne.Time([&] { one = yorvane::detail::FillSubjectList(records, nullptr, nullptr, {}, oneThread); });
    listAll.Time([&] { all = yorvane::detail::FillSubjectList(records, nullptr, nullptr, {}, everyCore); });
    same = same && one == all;
    yorvane::TSubjectSearch indexedOne, indexedAll;
    indexOne.Time([&] { indexedOne = yorvane::TSubjectSearch(all, oneThread); });
    indexAll.Time([&] { indexedAll = yorvane::TSubjectSearch(all, everyCoreIndex); });
    same = same && indexedOne == indexedAll;
  }
  std::printf("file %s: %zu subject lines, %u threads; lists and finds the same each way: %s\n", argv[1],
              all.size(), everyCore.Threads, same ? "yes" : "NO");
  Print("subject list, one thread", listOne);
  Print("subject list, every core", listAll);
  Print("search index, one thread", indexOne);
  Print("search index, every core", indexAll);
  return same ? 0 : 1;
}
