// Measures building a timeline against loading the file it comes from:
//   timeline_bench FILE.ged [FILE.ged ...]      (files from gen_gedcom: 10k, 100k, 1M individuals)
// For each file: the load time, then for a subject in the middle of the population a build with the default
// settings, one with MaxDistance 3 and one whose generation window reaches the whole connected population,
// each with the records reached, the entries collected, the grid rows produced, the build time (best of
// three), its share of the load time and the time per r·log2(r) of the records reached r, which stays level
// when a build grows no faster than n log n; then the first of the three builds (which also takes the memory
// the later ones reuse), the phases of the last, and the worksheet a save of it writes (best of three). Times
// are processor seconds of this process, except the phases (wall time).
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "family/ged_loader.h"
#include "timeline/build.h"
#include "timeline/open_file.h"
#include "timeline/timeline_sheet.h"

namespace {

// Processor time of this process: the machine may be shared, and wall time would then measure the others.
double CpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Page faults served without reading the disk (fresh memory taken from the system, page by page), so far.
long MinorFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

// The most memory this process has held so far, in megabytes.
long PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024;
}

// The id of the individual nearest the middle of the file.
std::string MiddleIndividual(const yorvane::TRecordList& records) {
  for (std::size_t i = records.Count() / 2; i < records.Count(); ++i) {
    const yorvane::TRecordRef record = records.RecordAt(i);
    if (record.IsIndividual() && !records.Individual(record.Index).Name.empty()) return std::string(records.KeyAt(i));
  }
  return {};
}

// Three builds of the request in the workspace, each in the memory of the one before.
void MeasureBuild(const yorvane::TOpenFile& file, const yorvane::TBuildRequest& request,
                  yorvane::TBuildWorkspace& workspace, const char* label, double loadSeconds) {
  std::shared_ptr<const yorvane::TTimeline> timeline;
  double best = 1e300;
  double first = 0;
  long firstFaults = 0, laterFaults = 0;
  yorvane::TBuildStats firstStats;
  for (int run = 0; run < 3; ++run) {
    timeline.reset();  // given back to the workspace
    const long faults = MinorFaults();
    const double start = CpuSeconds();
    timeline = yorvane::Build(file, request, workspace);
    const double seconds = CpuSeconds() - start;
    (run == 0 ? firstFaults : laterFaults) = MinorFaults() - faults;
    if (run == 0) {
      first = seconds;
      firstStats = timeline->Stats();
    }
    best = std::min(best, seconds);
  }
  double sheet = 1e300;
  for (int run = 0; run < 3; ++run) {
    const double start = CpuSeconds();
    yorvane::TTimelineWorkbook book(*timeline, yorvane::TSheetLook::Of(request.Settings));
    sheet = std::min(sheet, CpuSeconds() - start);
  }
  const yorvane::TBuildStats& stats = timeline->Stats();
  const double r = static_cast<double>(stats.RecordsReached);
  const double perRLogR = r > 1 ? best / (r * std::log2(r)) * 1e9 : 0;
  std::printf("  %-16s reached %9zu  entries %9zu  rows %7zu  build %8.3f s  (%5.1f%% of load)  %6.2f ns per r.log2(r)\n",
              label, stats.RecordsReached, stats.EntriesCollected, stats.RowsProduced, best,
              100 * best / loadSeconds, perRLogR);
  std::printf("  %-16s first build %.3f s (walk %.3f s, assumed deaths %.3f s, table %.3f s); last build, wall time: "
              "walk %.3f s, assumed deaths %.3f s, table %.3f s; worksheet %.3f s\n",
              "", first, firstStats.WalkSeconds, firstStats.DeathsSeconds, firstStats.TableSeconds, stats.WalkSeconds,
              stats.DeathsSeconds, stats.TableSeconds, sheet);
  std::printf("  %-16s page faults: first build %ld, last build %ld; peak memory of the process so far %ld MB\n", "",
              firstFaults, laterFaults, PeakMegabytes());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: timeline_bench FILE.ged [FILE.ged ...]\n");
    return 2;
  }
  for (int i = 1; i < argc; ++i) {
    const double start = CpuSeconds();
    const auto file = yorvane::TOpenFile::OfRecords(yorvane::ReadGedRecords(argv[i]), argv[i],
                                                    yorvane::TSubjectListing::Skip);
    const double loadSeconds = CpuSeconds() - start;
    yorvane::TBuildWorkspace workspace;
    yorvane::TBuildRequest request;
    request.SubjectId = MiddleIndividual(file->Records());
    std::printf("%s: %zu records, load %.3f s, subject %s, peak memory after the load %ld MB\n", argv[i],
                file->Records().Count(), loadSeconds, request.SubjectId.c_str(), PeakMegabytes());
    MeasureBuild(*file, request, workspace, "default", loadSeconds);
    request.Settings.MaxDistance = 3;
    MeasureBuild(*file, request, workspace, "MaxDistance 3", loadSeconds);
    // Beyond the options dialog's range: a generation window so wide that the walk reaches every record
    // connected to the subject.
    request.Settings.MaxDistance = 0;
    request.Settings.MaxLevel = request.Settings.MinLevel = 30000;
    MeasureBuild(*file, request, workspace, "whole population", loadSeconds);
    std::fflush(stdout);
  }
  return 0;
}
