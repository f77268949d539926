// Writes everything a timeline build shows for a GEDCOM file into one text file, so that two versions of the
// program can be compared byte for byte (bench/dump_compare.sh):
//   timeline_dump FILE.ged OUT.txt [--subjects N] [--settings all|light] [--events FILE]
// The file is loaded once; the dump holds the subject list, then for N subjects spread over the list (6 by
// default) one build per setting, in a fixed order within the same loaded file, as a user would make them:
// the header, every collected entry with its sort key, every grid row and every worksheet cell. "light" runs
// the first two settings only (for a file of a million people), without the unknown id and the id in the
// other case. Today is fixed at 14 Dec 2026.
//
// Line forms (fields tab-separated; a tab, line end or backslash inside a text is written \t, \n, \r, \\):
//   file  the GEDCOM file's name, all or light, N, the historic events file's name (names without folders)
//   subjects  the number of subject lines
//   S  subject line
//   B  build number, subject id, setting, SubjectTitle, SubjectBirthKey
//   M  a message the build wanted shown ("AddEvent Error: ...")
//   E  sort key, Who, Date, Kind, Detail, RecId, RelCode, LinkDate
//   G  Age, Date, Description                      (grid rows from row 0, the title row)
//   C  row, column, b (bold) or -, text            (worksheet cells in row-then-column order)
//   error  the message of a build that failed
//   end  build number, entries, grid rows, cells, a checksum of the build's lines
//   total  builds, entries, grid rows, cells       (the last line)
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ged_text.h"
#include "spreadsheet/worksheet.h"
#include "timeline/build.h"
#include "timeline/historic_events.h"
#include "timeline/open_file.h"
#include "timeline/timeline_sheet.h"

namespace {

// ===================================================================================================
// THE ONE PLACE THAT READS THE SHAPE OF THE COLLECTED TIMELINE. A redesign of the family model or of the
// timeline entries adapts this function alone: it hands each pair of the timeline's Events, in list order, to emit as
// its eight fields (sort key, Who, Date, Kind, Detail, RecId, RelCode, LinkDate). emit takes an array of
// anything that converts to std::string_view (views, or std::string made here for the call).
// ===================================================================================================
template <typename Emit>
void ForEachEntry(const yorvane::TTimeline& timeline, Emit emit) {
  // The record id is the one the record is stored under, which a link may spell in another case: it is
  // written in capitals, so that dumps of versions that kept the link's spelling compare.
  const yorvane::TEntryTexts texts = timeline.Texts();
  for (const auto& [key, entry] : timeline.Events()) {
    std::string recordId(texts.RecordId(entry));
    for (char& c : recordId) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
    const std::string who = texts.Who(entry), date = texts.Date(entry), code = texts.RelCode(entry);
    emit(std::array<std::string_view, 8>{key.Text(), who, date, yorvane::KindTag(entry.Kind), texts.Detail(entry),
                                         recordId, code, entry.LinkDate.Text()});
  }
}
// ===================================================================================================

// Buffered output in large writes, with a checksum (FNV-1a, 64 bits) of the bytes since the last Mark.
class TDumpFile {
 public:
  explicit TDumpFile(const char* fileName) : file_(std::fopen(fileName, "wb")) {
    if (!file_) {
      std::fprintf(stderr, "timeline_dump: cannot create \"%s\"\n", fileName);
      std::exit(2);
    }
    buffer_.reserve(kFlushBytes + (1 << 16));
  }
  TDumpFile(const TDumpFile&) = delete;
  TDumpFile& operator=(const TDumpFile&) = delete;

  void Raw(std::string_view text) { buffer_ += text; }
  // A field of text: a tab before it unless it starts the line; tabs, line ends and backslashes escaped.
  void Field(std::string_view text) {
    buffer_ += '\t';
    for (char c : text) {
      switch (c) {
        case '\t': buffer_ += "\\t"; break;
        case '\n': buffer_ += "\\n"; break;
        case '\r': buffer_ += "\\r"; break;
        case '\\': buffer_ += "\\\\"; break;
        default: buffer_ += c;
      }
    }
  }
  void Number(std::size_t n) { Field(std::to_string(n)); }
  void EndLine() {
    buffer_ += '\n';
    if (buffer_.size() >= kFlushBytes) Flush();
  }
  // The checksum of everything written since the last Mark, as 16 hex digits; starts the next stretch.
  std::string Mark() {
    HashBuffer();
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash_));
    hash_ = kFnvStart;
    return text;
  }
  void Close() {
    Flush();
    if (std::fclose(file_) != 0) {
      std::fprintf(stderr, "timeline_dump: cannot write the dump\n");
      std::exit(2);
    }
  }

 private:
  static constexpr std::size_t kFlushBytes = 8 << 20;
  static constexpr uint64_t kFnvStart = 14695981039346656037ull;

  void HashBuffer() {
    for (std::size_t i = hashed_; i < buffer_.size(); ++i) {
      hash_ = (hash_ ^ static_cast<unsigned char>(buffer_[i])) * 1099511628211ull;
    }
    hashed_ = buffer_.size();
  }
  void Flush() {
    HashBuffer();
    if (!buffer_.empty() && std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size()) {
      std::fprintf(stderr, "timeline_dump: cannot write the dump\n");
      std::exit(2);
    }
    buffer_.clear();
    hashed_ = 0;
  }

  FILE* file_;
  std::string buffer_;
  std::size_t hashed_ = 0;
  uint64_t hash_ = kFnvStart;
};

// One setting of a build: a name and the changes it makes to the default settings.
struct TSetting {
  const char* Name;
  void (*Apply)(yorvane::TTimelineSettings&);
};

const TSetting kSettings[] = {
    {"a-defaults", [](yorvane::TTimelineSettings&) {}},
    {"b-whole-population", [](yorvane::TTimelineSettings& s) { s.MaxLevel = s.MinLevel = 30000; }},
    {"c-maxage60-levels3",
     [](yorvane::TTimelineSettings& s) {
       s.MaxAge = 60;
       s.MaxLevel = s.MinLevel = 3;
     }},
    {"d-distance3", [](yorvane::TTimelineSettings& s) { s.MaxDistance = 3; }},
    {"e-distance2-levels9",
     [](yorvane::TTimelineSettings& s) {
       s.MaxDistance = 2;
       s.MaxLevel = s.MinLevel = 9;
     }},
    {"f-iso-marksubject",
     [](yorvane::TTimelineSettings& s) {
       s.ShowIso = true;
       s.MarkSubject = true;
     }},
};
constexpr std::size_t kLightSettings = 2;  // --settings light: (a) and (b)

std::string_view BaseName(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Builds over one open file, one after another in one workspace, so that the assumed marriages one build
// makes are there for the next, as in the window.
class TDumper {
 public:
  TDumper(const yorvane::TOpenFile& file, const std::string& eventFile, TDumpFile& out)
      : file_(file), eventFile_(eventFile), out_(out) {
    try {
      historic_ = yorvane::THistoricEvents::Load(eventFile);
    } catch (const std::exception& e) {  // every build fails with it
      historicError_ = e.what();
    }
  }

  // Builds the timeline of the subject under the setting and dumps it.
  void Build(const std::string& subjectId, const TSetting& setting) {
    yorvane::TBuildRequest request;
    request.Settings.EventFileName = eventFile_;
    setting.Apply(request.Settings);
    request.SubjectId = subjectId;
    request.Today = kToday;
    request.Historic = historic_;
    timeline_.reset();  // its memory serves this build
    std::string error = historicError_;
    try {
      if (error.empty()) timeline_ = yorvane::Build(file_, request, workspace_);
    } catch (const std::exception& e) {  // written down, so that a build that fails shows as a difference
      error = e.what();
    }
    ++builds_;
    out_.Mark();  // the checksum of a build starts here
    out_.Raw("B");
    out_.Number(builds_);
    out_.Field(subjectId);
    out_.Field(setting.Name);
    out_.Field(timeline_ ? timeline_->SubjectTitle() : "");
    out_.Field(timeline_ ? timeline_->SubjectBirthKey().Text() : "");
    out_.EndLine();
    if (timeline_) {
      for (const std::string& message : timeline_->Messages()) {
        out_.Raw("M");
        out_.Field(message);
        out_.EndLine();
      }
    }
    if (!error.empty()) {
      out_.Raw("error");
      out_.Field(error);
      out_.EndLine();
    }
    std::size_t entries = 0, rows = 0, cells = 0;
    if (timeline_) {
      ForEachEntry(*timeline_, [&](const auto& fields) {
        out_.Raw("E");
        for (const auto& field : fields) out_.Field(field);
        out_.EndLine();
        ++entries;
      });
      for (const yorvane::TGridRow& row : timeline_->Rows()) {
        out_.Raw("G");
        out_.Field(row.Age);
        out_.Field(row.Date);
        out_.Field(row.Description);
        out_.EndLine();
      }
      rows = timeline_->Rows().size();
      cells = DumpSheet(*timeline_);
    }
    const std::string checksum = out_.Mark();
    out_.Raw("end");
    out_.Number(builds_);
    out_.Number(entries);
    out_.Number(rows);
    out_.Number(cells);
    out_.Field(checksum);
    out_.EndLine();
    entries_ += entries;
    rows_ += rows;
    cells_ += cells;
  }

  void Total() {
    out_.Raw("total");
    out_.Number(builds_);
    out_.Number(entries_);
    out_.Number(rows_);
    out_.Number(cells_);
    out_.EndLine();
  }

 private:
  static constexpr const char* kToday = "20261214";

  // Writes the worksheet of the timeline, as a save would make it, and dumps its cells; returns their number.
  std::size_t DumpSheet(const yorvane::TTimeline& timeline) {
    yorvane::TTimelineWorkbook book(timeline, yorvane::TSheetLook::Of(timeline.Settings()));
    const yorvane::TsWorksheet& sheet = book.Worksheet();
    std::size_t cells = 0;
    for (const yorvane::TCell& cell : sheet.Cells()) {
      out_.Raw("C");
      out_.Number(cell.Row);
      out_.Number(cell.Col);
      out_.Field((sheet.GetCellFont(&cell).Style & yorvane::fssBold) ? "b" : "-");
      out_.Field(cell.UTF8StringValue);
      out_.EndLine();
      ++cells;
    }
    return cells;
  }

  const yorvane::TOpenFile& file_;
  const std::string eventFile_;
  TDumpFile& out_;
  std::shared_ptr<const yorvane::THistoricEvents> historic_;
  std::string historicError_;  // why the historic events file could not be read
  yorvane::TBuildWorkspace workspace_;
  std::shared_ptr<const yorvane::TTimeline> timeline_;
  std::size_t builds_ = 0, entries_ = 0, rows_ = 0, cells_ = 0;
};

int Usage() {
  std::fprintf(stderr,
               "usage: timeline_dump FILE.ged OUT.txt [--subjects N] [--settings all|light] [--events FILE]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  const char* gedFile = argv[1];
  const char* outFile = argv[2];
  std::size_t subjectCount = 6;
  bool light = false;
  std::string eventFile;
  for (int i = 3; i < argc; ++i) {
    const std::string_view option = argv[i];
    if (i + 1 >= argc) return Usage();
    const std::string_view value = argv[++i];
    if (option == "--subjects" && std::atoi(value.data()) > 0) {
      subjectCount = static_cast<std::size_t>(std::atoi(value.data()));
    } else if (option == "--settings" && (value == "all" || value == "light")) {
      light = value == "light";
    } else if (option == "--events") {
      eventFile = value;
    } else {
      return Usage();
    }
  }

  try {
    const auto file = yorvane::TOpenFile::Read(gedFile);
    TDumpFile out(outFile);
    TDumper dumper(*file, eventFile, out);

    out.Raw("file");
    out.Field(BaseName(gedFile));
    out.Field(light ? "light" : "all");
    out.Number(subjectCount);
    out.Field(BaseName(eventFile));
    out.EndLine();
    const std::vector<std::string>& lines = file->SubjectLines();
    out.Raw("subjects");
    out.Number(lines.size());
    out.EndLine();
    for (const std::string& line : lines) {
      out.Raw("S");
      out.Field(line);
      out.EndLine();
    }

    // The subjects: the first, the last and evenly between, each once; a single subject from the middle.
    std::vector<std::size_t> chosen;
    const std::size_t n = std::min(subjectCount, lines.size());
    for (std::size_t k = 0; k < n; ++k) {
      const std::size_t index = n == 1 ? (lines.size() - 1) / 2 : k * (lines.size() - 1) / (n - 1);
      if (chosen.empty() || chosen.back() != index) chosen.push_back(index);
    }
    const std::size_t settingCount = light ? kLightSettings : std::size(kSettings);
    for (std::size_t index : chosen) {
      const std::optional<std::string> id = file->IdOfLine(lines[index]);
      if (!id) continue;
      for (std::size_t s = 0; s < settingCount; ++s) dumper.Build(*id, kSettings[s]);
    }
    if (!light) {
      // (g) an id that names no record; (h) the first subject's id in the other case, which the lookup
      // ignores.
      dumper.Build("NoSuchRecord404", {"g-unknown-id", kSettings[0].Apply});
      const std::optional<std::string> first = lines.empty() ? std::nullopt : file->IdOfLine(lines.front());
      if (first) dumper.Build(OtherCase(*first), {"h-id-other-case", kSettings[0].Apply});
    }
    dumper.Total();
    out.Close();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "timeline_dump: %s: %s\n", gedFile, e.what());
    return 1;
  }
  return 0;
}
