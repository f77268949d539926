// Measures loading a GEDCOM file and building its subject list against a plain line scan of the same file:
//   load_bench FILE.ged
// Prints records, wall times, MB/s, the ratio of the two and the peak memory (getrusage ru_maxrss).
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "family/ged_loader.h"
#include "family/ged_parts.h"
#include "family/gedfile.h"
#include "family/subject_list.h"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

struct TScanResult {
  std::size_t Lines = 0;
  std::size_t Checksum = 0;  // keeps the split parts alive for the optimiser
};

// Splits one line into level, id, tag and value, as a reader must at the least.
void SplitLine(std::string_view line, TScanResult& result) {
  std::size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  int level = 0;
  while (i < line.size() && line[i] >= '0' && line[i] <= '9') level = level * 10 + (line[i++] - '0');
  while (i < line.size() && line[i] == ' ') ++i;
  std::string_view id;
  if (i < line.size() && line[i] == '@') {
    const std::size_t close = line.find('@', i + 1);
    const std::size_t end = close == std::string_view::npos ? line.size() : close;
    id = line.substr(i + 1, end - i - 1);
    i = std::min(line.size(), end + 2);
  }
  const std::size_t tagStart = i;
  while (i < line.size() && line[i] != ' ') ++i;
  const std::string_view tag = line.substr(tagStart, i - tagStart);
  const std::string_view value = i < line.size() ? line.substr(i + 1) : std::string_view();
  ++result.Lines;
  result.Checksum += level + id.size() + tag.size() + value.size();
}

// The plain line scan: the file read in blocks, each line split, nothing kept.
TScanResult ScanLines(const char* fileName) {
  TScanResult result;
  FILE* file = std::fopen(fileName, "rb");
  if (!file) return result;
  std::vector<char> buffer(1 << 20);
  std::size_t kept = 0;
  for (;;) {
    const std::size_t got = std::fread(buffer.data() + kept, 1, buffer.size() - kept, file);
    const std::size_t end = kept + got;
    std::size_t start = 0;
    for (;;) {
      const void* lf = std::memchr(buffer.data() + start, '\n', end - start);
      if (!lf) break;
      const std::size_t stop = static_cast<const char*>(lf) - buffer.data();
      std::size_t lineEnd = stop;
      if (lineEnd > start && buffer[lineEnd - 1] == '\r') --lineEnd;
      SplitLine(std::string_view(buffer.data() + start, lineEnd - start), result);
      start = stop + 1;
    }
    if (got == 0) {
      if (start < end) SplitLine(std::string_view(buffer.data() + start, end - start), result);
      break;
    }
    kept = end - start;
    std::memmove(buffer.data(), buffer.data() + start, kept);
    if (kept == buffer.size()) buffer.resize(buffer.size() * 2);
  }
  std::fclose(file);
  return result;
}

// Processor time of this process (user and system), which other processes on the machine do not inflate.
double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;  // ru_maxrss is in kilobytes on Linux
}

// Every line read through the record-reader library as the loader reads it (level, id, tag and value of
// each), nothing kept: what any load through the library costs at the least. Line by line, or in parts with
// the lines walked on the threads that read them.
template <typename TLines>
void WalkLines(TLines& reader, TScanResult& result) {
  while (reader.ReadNext()) {
    ++result.Lines;
    result.Checksum += static_cast<std::size_t>(reader.GetLevel()) + reader.XrefView().size() +
                       reader.TagView().size() + reader.ValueView().size();
  }
}

struct TWalkedPart final : yorvane::TPartWork {
  TScanResult Result;
};

TScanResult ReadLinesThroughLibrary(const char* fileName, yorvane::TReadMode mode) {
  TScanResult result;
  if (mode == yorvane::TReadMode::Stepwise) {
    yorvane::TReadGed reader(fileName, true);
    WalkLines(reader, result);
    return result;
  }
  yorvane::ReadGedInParts(
      fileName,
      [](yorvane::TPartLines& lines) -> std::unique_ptr<yorvane::TPartWork> {
        auto part = std::make_unique<TWalkedPart>();
        WalkLines(lines, part->Result);
        return part;
      },
      [&result](std::unique_ptr<yorvane::TPartWork> made, const yorvane::TPartPlace&) {
        const auto& part = static_cast<const TWalkedPart&>(*made);
        result.Lines += part.Result.Lines;
        result.Checksum += part.Result.Checksum;
        return true;
      });
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  bool everyForm = false;
  bool onlyParts = false;  // the load in parts and the list alone, for a profiler to see nothing else
  for (int arg = 2; arg < argc; ++arg) {
    const std::string_view option = argv[arg];
    everyForm = everyForm || option == "--all-dates";
    onlyParts = onlyParts || option == "--only-parts";
    if (option != "--all-dates" && option != "--only-parts") argc = 0;
  }
  if (argc < 2) {
    std::fprintf(stderr, "usage: load_bench FILE.ged [--all-dates] [--only-parts]\n");
    return 2;
  }
  const char* fileName = argv[1];
  std::error_code error;
  const double megabytes = static_cast<double>(std::filesystem::file_size(fileName, error)) / 1e6;
  if (error) {
    std::fprintf(stderr, "load_bench: cannot read \"%s\"\n", fileName);
    return 2;
  }

  ScanLines(fileName);  // bring the file into the page cache, so both timings read from memory
  const double baseMemory = PeakMegabytes();
  auto start = Clock::now();
  double cpu = CpuSeconds();
  const TScanResult scan = ScanLines(fileName);
  const double scanSeconds = SecondsSince(start);
  const double scanCpu = CpuSeconds() - cpu;

  start = Clock::now();
  cpu = CpuSeconds();
  if (!onlyParts) ReadLinesThroughLibrary(fileName, yorvane::TReadMode::Stepwise);
  const double readerSeconds = SecondsSince(start);
  const double readerCpu = CpuSeconds() - cpu;
  start = Clock::now();
  cpu = CpuSeconds();
  if (!onlyParts) ReadLinesThroughLibrary(fileName, yorvane::TReadMode::InParts);
  const double partsSeconds = SecondsSince(start);
  const double partsCpu = CpuSeconds() - cpu;
  start = Clock::now();
  cpu = CpuSeconds();
  const std::size_t stepwiseCount =
      onlyParts ? 0
                : yorvane::ReadGedRecords(fileName, {}, everyForm ? yorvane::TDateForms::Every : yorvane::TDateForms::Usual,
                              yorvane::TReadMode::Stepwise)
          .Count();
  const double stepwiseSeconds = SecondsSince(start);
  const double stepwiseCpu = CpuSeconds() - cpu;

  start = Clock::now();
  cpu = CpuSeconds();
  const yorvane::TRecordList records = yorvane::ReadGedRecords(
      fileName, {}, everyForm ? yorvane::TDateForms::Every : yorvane::TDateForms::Usual, yorvane::TReadMode::InParts);
  const double loadSeconds = SecondsSince(start);
  const double loadCpu = CpuSeconds() - cpu;
  start = Clock::now();
  cpu = CpuSeconds();
  const std::vector<std::string> subjects = yorvane::FillSubjectList(records);
  const double listSeconds = SecondsSince(start);
  const double listCpu = CpuSeconds() - cpu;
  const double peak = PeakMegabytes();

  const double total = loadSeconds + listSeconds;
  std::printf("file            %s: %.1f MB, %zu lines\n", fileName, megabytes, scan.Lines);
  std::printf("records         %zu (%zu subjects; dates read in %s, %zu not read)\n", records.Count(),
              subjects.size(), everyForm ? "every form" : "the usual forms", records.UnreadDates().size());
  std::printf("                wall time               processor time\n");
  std::printf("line scan       %.3f s  %5.0f MB/s     %.3f s\n", scanSeconds, megabytes / scanSeconds, scanCpu);
  std::printf("reader alone    %.3f s  %5.0f MB/s     %.3f s   (the lines through the library, nothing kept: "
              "%.2f x the scan)\n", readerSeconds, megabytes / readerSeconds, readerCpu, readerCpu / scanCpu);
  std::printf("reader in parts %.3f s  %5.0f MB/s     %.3f s   (%.2f x the scan, wall)\n", partsSeconds,
              megabytes / partsSeconds, partsCpu, partsSeconds / scanSeconds);
  std::printf("load by lines   %.3f s  %5.0f MB/s     %.3f s   (%zu records, read line by line)\n", stepwiseSeconds,
              megabytes / stepwiseSeconds, stepwiseCpu, stepwiseCount);
  std::printf("load in parts   %.3f s  %5.0f MB/s     %.3f s\n", loadSeconds, megabytes / loadSeconds, loadCpu);
  std::printf("subject list    %.3f s                  %.3f s\n", listSeconds, listCpu);
  std::printf("load + list     %.3f s  %5.0f MB/s     %.3f s\n", total, megabytes / total, loadCpu + listCpu);
  std::printf("ratio to scan   %.2f x (wall)            %.2f x (processor)   target 5\n", total / scanSeconds,
              (loadCpu + listCpu) / scanCpu);
  std::printf("peak memory     %.1f MB  = %.2f x the file (target 2; %.1f MB before loading)\n", peak,
              peak / megabytes, baseMemory);
  return 0;
}
