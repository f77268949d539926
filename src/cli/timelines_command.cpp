// yorvane-cli timelines: the timelines of many people of one file, loaded once and built side by side, one
// output file each, with an index of them all.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include "cli/build_options.h"
#include "cli/commands.h"
#include "cli/json_rows.h"
#include "family/duplicate_ids.h"
#include "platform/ascii_case.h"
#include "platform/case_fold.h"
#include "platform/safe_file.h"
#include "spreadsheet/csv_builder.h"
#include "spreadsheet/csv_writer.h"
#include "spreadsheet/timeline_formats.h"
#include "timeline/build.h"
#include "timeline/file_names.h"
#include "timeline/timeline_sheet.h"

namespace yorvane::cli {
namespace {

enum class TSelection { None, All, Ids, IdsFrom, Match };

// The command line of timelines.
struct TBatchArgs : TBuildArgs {
  std::string GedFile;
  TSelection Selection = TSelection::None;
  std::string SelectionValue;  // the ids, the file of ids or the text to match
  std::string OutFolder;
  std::optional<TFormatChoice> Format = FormatOption(kDefaultFormat);  // nothing for JSON Lines
  bool AllowCut = false;
  unsigned Jobs = 0;  // 0: every core of the machine

  static constexpr const char* kDefaultFormat = "xlsx";
  static constexpr const char* kJsonLinesFormat = "jsonl";
};

// Chooses the people: once only.
void Select(TBatchArgs& parsed, TSelection selection, std::string value) {
  if (parsed.Selection != TSelection::None) {
    throw ECommandError("choose the people once: --all, --ids, --ids-from or --match");
  }
  parsed.Selection = selection;
  parsed.SelectionValue = std::move(value);
}

// The --format names of timelines: those of timeline and jsonl.
std::vector<std::string> BatchFormatChoices() {
  std::vector<std::string> names = FormatChoices();
  names.emplace_back(TBatchArgs::kJsonLinesFormat);
  return names;
}

// The same as --help lists them, the default marked.
std::string BatchFormatNames() {
  std::string text;
  for (const TTimelineFormat* format : TimelineFormatsListed()) {
    text += std::string(format->Name) + (format->Name == TBatchArgs::kDefaultFormat ? " (default)" : "") + ", ";
  }
  return text + "or " + TBatchArgs::kJsonLinesFormat;
}

const TOptionTable<TBatchArgs>& BatchOptions() {
  using P = TBatchArgs;
  static const TOptionTable<P> options = [] {
    TOptionTable<P> table{
        FlagOption<P>("--all", "every person of the subject list", [](P& p) { Select(p, TSelection::All, {}); }),
        ValueOption<P>("--ids", "ID,ID,...", "these ids (an id that names no individual is told and left out)",
                       [](P& p, const std::string& v) { Select(p, TSelection::Ids, v); }),
        ValueOption<P>("--ids-from", "FILE",
                       "the ids of a file, one a line (blank lines and lines beginning with #\nleft out)",
                       [](P& p, const std::string& v) { Select(p, TSelection::IdsFrom, v); }),
        ValueOption<P>("--match", "TEXT", "the people whose subject line holds TEXT, ignoring case",
                       [](P& p, const std::string& v) { Select(p, TSelection::Match, v); }),
        ValueOption<P>("-o", "FOLDER", "the folder of the files, made when missing",
                       [](P& p, const std::string& v) { p.OutFolder = v; }),
        WithChoices(ValueOption<P>("--format", "TYPE",
                                   BatchFormatNames() + R"( (the rows of --json, each
object beginning with "subject", the person's id))",
                                   [](P& p, const std::string& v) {
                                     p.Format = v == TBatchArgs::kJsonLinesFormat ? std::nullopt : std::optional(FormatOption(v));
                                   }),
                    BatchFormatChoices()),
        ValueOption<P>("--jobs", "N", "build N timelines at a time, and read the file on N cores (default: one a core)",
                       [](P& p, const std::string& v) {
                         if (v.empty() || v.size() > 3 || !std::all_of(v.begin(), v.end(), ::isdigit) || v == "0") {
                           throw ECommandError("--jobs takes a whole number from 1 to 999, not \"" + v + "\"");
                         }
                         p.Jobs = static_cast<unsigned>(std::stoi(v));
                       }),
    };
    TOption<P> allowCut = FlagOption<P>(
        "--allow-cut", "--allow-cut, and every option of timeline that sets the timeline or the sheet",
        [](P& p) { p.AllowCut = true; });
    allowCut.HelpOnItsOwn = true;
    table.push_back(std::move(allowCut));
    AddOptions(table, BuildOptions(), TListing::Unlisted);
    return table;
  }();
  return options;
}

TBatchArgs ParseArguments(const std::vector<std::string>& args) {
  TBatchArgs parsed;
  const std::vector<std::string> positional = ReadCommandLine(BatchOptions(), args, parsed);
  if (positional.size() != 1) throw ECommandError("timelines takes one GEDCOM file (see yorvane-cli --help)");
  if (parsed.Selection == TSelection::None) throw ECommandError("choose the people: --all, --ids, --ids-from or --match");
  if (parsed.OutFolder.empty()) throw ECommandError("timelines needs -o FOLDER");
  parsed.GedFile = positional[0];
  return parsed;
}

// The ids of a comma-separated list or of a file of one id a line (blank lines and lines beginning with #
// left out), in order, each once.
std::vector<std::string> ListedIds(const TBatchArgs& args) {
  std::vector<std::string> ids;
  if (args.Selection == TSelection::Ids) {
    std::stringstream list(args.SelectionValue);
    for (std::string id; std::getline(list, id, ',');) {
      if (!id.empty()) ids.push_back(id);
    }
  } else {
    std::ifstream file(args.SelectionValue, std::ios::binary);
    if (!file) throw ECommandError("cannot read the file of ids \"" + args.SelectionValue + "\"");
    for (std::string id; std::getline(file, id);) {
      // A file saved by an editor that marks UTF-8 begins with the byte-order mark, which is no part of an id.
      if (ids.empty() && id.starts_with("\xEF\xBB\xBF")) id.erase(0, 3);
      if (!id.empty() && id.back() == '\r') id.pop_back();
      if (!id.empty() && id[0] != '#') ids.push_back(id);
    }
    if (file.bad()) throw ECommandError("cannot read the file of ids \"" + args.SelectionValue + "\"");
  }
  std::vector<std::string> once;
  std::set<std::string> seen;
  for (std::string& id : ids) {
    if (seen.insert(id).second) once.push_back(std::move(id));
  }
  return once;
}

// One person of the run.
struct TPerson {
  TPerson(std::string id, TRecordIndex record) : Id(std::move(id)), Record(record) {}
  std::string Id;       // as given, or as stored for --all and --match
  TRecordIndex Record;  // the individual: its line's for --all and --match, else the one the id names
  std::string File;  // the output file's name in the folder
  // What the build gave.
  std::size_t Rows = 0;
  bool Built = false;
  std::vector<std::string> Problems;  // why the file is missing or not whole
  std::vector<std::string> Notes;     // what the build told (a bad line of the historic events)
};

// The people chosen, in order; the ids that name no individual are told and counted.
std::vector<TPerson> ChoosePeople(const TBatchArgs& args, const TOpenFile& file, std::ostream& err,
                                  std::size_t& unknown) {
  std::vector<TPerson> people;
  const auto& lines = file.SubjectLines();
  const auto& ids = file.SubjectIds();
  switch (args.Selection) {
    case TSelection::All:
      for (std::size_t i = 0; i < ids.size(); ++i) people.emplace_back(ids[i], file.SubjectPlaces()[i]);
      break;
    case TSelection::Match:
      for (std::size_t i = 0; i < lines.size(); ++i) {
        if (ContainsFoldingCase(lines[i], args.SelectionValue)) people.emplace_back(ids[i], file.SubjectPlaces()[i]);
      }
      break;
    default:
      for (std::string& id : ListedIds(args)) {
        const TRecordIndex record = file.Records().FindIndividual(id);
        if (record == kNoRecord) {
          err << "yorvane-cli timelines: \"" << OneLine(id) << "\" names no individual in " << args.GedFile << "\n";
          ++unknown;
        } else {
          people.emplace_back(std::move(id), record);
        }
      }
  }
  return people;
}

// The ordinal words of the individuals after the first under one id, in file names.
std::string PlaceWord(std::size_t place) {
  static constexpr const char* kWords[] = {"second", "third", "fourth", "fifth", "sixth", "seventh", "eighth", "ninth"};
  return place - 2 < std::size(kWords) ? kWords[place - 2] : std::to_string(place) + "th";
}

// Gives each person the name the window proposes for a saved timeline, with the extension; a name that
// another person has already (ignoring case, as some file systems do) gets a number. A later individual under
// an id that names more than one says which it is: "Second Dup (I1, second)", never taken for the first.
void NameFiles(std::vector<TPerson>& people, const TRecordList& records, std::string_view extension) {
  std::set<std::string> taken;
  const auto folded = [](std::string name) {
    for (char& c : name) c = UpperAscii(c);
    return name;
  };
  for (TPerson& person : people) {
    const TIndividual& record = records.Individual(person.Record);
    const std::size_t place = PlaceUnderItsId(records, person.Record);
    const std::string idPart = place == 1 ? person.Id : person.Id + ", " + PlaceWord(place);
    std::string base = ProposedFileName(std::string(record.Name) + " (Id: " + person.Id + ")", idPart);
    // A name that begins with "." would be a hidden file.
    if (base.starts_with('.')) base[0] = '_';
    // Room for the number and the extension within the 255 bytes a file name may have. The cut falls in the
    // name, so that the file keeps its "(ID)", and keeps whole UTF-8 characters.
    constexpr std::size_t kLongest = 200;
    if (base.size() > kLongest) {
      const std::size_t idPart = base.size() - std::min(base.rfind(" ("), base.size());
      const std::size_t keep = idPart < kLongest ? kLongest - idPart : 0;
      std::size_t cut = idPart < kLongest ? keep : kLongest;
      while (cut > 0 && (static_cast<unsigned char>(base[cut]) & 0xC0) == 0x80) --cut;
      base = idPart < kLongest ? base.substr(0, cut) + base.substr(base.size() - idPart) : base.substr(0, cut);
    }
    std::string name = base + std::string(extension);
    for (int n = 2; !taken.insert(folded(name)).second; ++n) name = base + " " + std::to_string(n) + std::string(extension);
    person.File = std::move(name);
  }
}

// The date text of the individual's first entry of a group (births, deaths), or empty.
std::string FirstDate(const TRecordList& records, TRecordIndex record, bool births) {
  const TIndividual& person = records.Individual(record);
  for (const TDateEntry& e : records.Entries(person)) {
    const TEntryKindInfo& info = KindInfo(e.Kind);
    if (births ? info.StartsLife : info.EndsLife) return std::string(e.Date);
  }
  return {};
}

// Shows how far the run is: a bar with the rate and the time left on a terminal, else a plain count.
class TRunProgressLine {
 public:
  TRunProgressLine(std::ostream& err, std::size_t total)
      : err_(err), total_(total), terminal_(&err == &std::cerr && isatty(STDERR_FILENO)),
        start_(std::chrono::steady_clock::now()) {}

  void Show(std::size_t done, bool last) {
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    if (terminal_) {
      const double rate = seconds > 0 ? static_cast<double>(done) / seconds : 0;
      const double left = rate > 0 ? static_cast<double>(total_ - done) / rate : 0;
      constexpr std::size_t kWidth = 30;
      const std::size_t filled = total_ == 0 ? kWidth : done * kWidth / total_;
      char text[160];
      std::snprintf(text, sizeof text, "\r[%s%s] %zu/%zu people, %.1f/s, %d:%02d left ",
                    std::string(filled, '#').c_str(), std::string(kWidth - filled, '.').c_str(), done, total_, rate,
                    static_cast<int>(left) / 60, static_cast<int>(left) % 60);
      err_ << text << (last ? "\n" : "") << std::flush;
    } else if (last || seconds - shownAt_ >= 5) {
      err_ << done << "/" << total_ << " people\n";
      shownAt_ = seconds;
    }
  }

 private:
  std::ostream& err_;
  std::size_t total_;
  bool terminal_;
  std::chrono::steady_clock::time_point start_;
  double shownAt_ = 0;
};

// Set when the run is asked to stop (Ctrl-C); a signal handler may only set a flag that is lock-free.
std::atomic<bool> g_interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void OnInterrupt(int) { g_interrupted.store(true, std::memory_order_relaxed); }

// While it lives, SIGINT, SIGTERM and SIGHUP (the terminal closed) ask the run to stop once the people in hand
// are done, so that the files already written take their names and nothing is left half-done; afterwards the
// signals act as before.
class TInterruptGuard {
 public:
  TInterruptGuard() {
    g_interrupted.store(false);
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &oldInt_);
    sigaction(SIGTERM, &action, &oldTerm_);
    sigaction(SIGHUP, &action, &oldHup_);
  }
  ~TInterruptGuard() {
    sigaction(SIGINT, &oldInt_, nullptr);
    sigaction(SIGTERM, &oldTerm_, nullptr);
    sigaction(SIGHUP, &oldHup_, nullptr);
  }
  TInterruptGuard(const TInterruptGuard&) = delete;
  TInterruptGuard& operator=(const TInterruptGuard&) = delete;

  static bool Interrupted() { return g_interrupted.load(std::memory_order_relaxed); }

 private:
  struct sigaction oldInt_ {}, oldTerm_ {}, oldHup_ {};
};

// How many files a worker writes before it flushes them to the disk together.
constexpr std::size_t kFilesFlushedTogether = 64;

// Builds and writes the timelines of the people, side by side: each worker has a workspace of its own over
// the loaded file, and each build makes its own assumed marriages, so that each timeline is the one a run for
// that person alone would give.
// A full disk stops the run: the files already whole keep their names, and diskFull is set.
void BuildAll(const TOpenFile& file, const TBuildRequest& base, std::vector<TPerson>& people, const TBatchArgs& args,
              const std::filesystem::path& folder, std::ostream& err, std::atomic<bool>& diskFull) {
  std::atomic<std::size_t> next{0}, done{0};
  std::atomic<unsigned> running{0};
  const auto work = [&] {
    TBuildWorkspace workspace;
    TBuildRequest request = base;
    request.AssumedMarriages = TBuildRequest::TMarriages::OfThisBuild;
    // The files are flushed to the disk a group at a time, not one by one, which was most of the run's time;
    // a person whose file could not take its name is told as one that could not be written.
    // The names are predictable and the folder may be shared: a link planted under one is replaced, never
    // followed.
    TSaveGroup saves(TLinks::Replace);
    std::vector<TPerson*> waiting;
    const auto commit = [&] {
      for (const TSaveGroup::TFailure& failure : saves.Commit()) {
        for (TPerson* person : waiting) {
          if ((folder / person->File).string() != failure.FileName) continue;
          person->Built = false;
          person->Problems.push_back(failure.Message);
        }
      }
      done += waiting.size();
      waiting.clear();
    };
    for (std::size_t i; !TInterruptGuard::Interrupted() && !diskFull && (i = next++) < people.size();) {
      TPerson& person = people[i];
      try {
        request.SubjectId = person.Id;
        request.SubjectRecord = person.Record;
        const std::shared_ptr<const TTimeline> timeline = Build(file, request, workspace);
        person.Notes = timeline->Messages();
        person.Rows = timeline->EntryRowCount();
        const std::string path = (folder / person.File).string();
        if (args.Format) {
          // A worksheet only for the formats that are sheets.
          TTimelineWorkbook book(*timeline, TSheetLook::Of(timeline->Settings()));
          TTimelineFileBytes file = book.Bytes(path, args.Format->FormatId, args.Format->Delimiter);
          saves.Save(path, file.Bytes);
          for (std::string& cut : file.Cuts) {
            (args.AllowCut ? person.Notes : person.Problems).push_back(std::move(cut));
          }
          // A character replaced loses nothing the timeline says: the file counts as written.
          for (std::string& note : file.Notes) person.Notes.push_back(std::move(note));
        } else {
          std::ostringstream json;
          WriteJsonRows(*timeline, json, person.Id);
          saves.Save(path, json.str());
        }
        person.Built = true;
      } catch (const EFileError& e) {
        person.Problems.push_back(e.what());
        if (e.NoRoom()) diskFull = true;
      } catch (const std::exception& e) {
        person.Problems.push_back(e.what());
      }
      waiting.push_back(&person);
      if (saves.Waiting() >= kFilesFlushedTogether) commit();
    }
    commit();
    --running;
  };
  unsigned jobs = args.Jobs != 0 ? args.Jobs : std::max(1u, std::thread::hardware_concurrency());
  jobs = static_cast<unsigned>(std::min<std::size_t>(jobs, std::max<std::size_t>(people.size(), 1)));
  std::vector<std::thread> workers;
  running = jobs;
  for (unsigned j = 0; j < jobs; ++j) workers.emplace_back(work);
  TRunProgressLine progress(err, people.size());
  while (running > 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    progress.Show(done, false);
  }
  for (std::thread& worker : workers) worker.join();
  progress.Show(done, true);
}

// The columns of index.csv, and the one added when it lists the files of more than one run.
constexpr const char* kIndexColumns[] = {"id", "name", "birth", "death", "rows", "file"};
constexpr std::size_t kFileColumn = 5;
constexpr const char* kRunColumn = "run";

// A run is named by the time it began, in ISO form (UTC): "2026-12-14T09:30:00Z".
std::string RunName(std::time_t time) {
  std::tm utc{};
  gmtime_r(&time, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

// The rows of comma-separated text as index.csv is written (fields quoted with doubled quotes where needed,
// rows ending in CR LF or LF).
std::vector<std::vector<std::string>> CsvRows(std::string_view text) {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> row;
  std::string field;
  bool quoted = false, any = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c != '"') {
        field += c;
      } else if (i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else {
        quoted = false;
      }
    } else if (c == '"') {
      quoted = any = true;
    } else if (c == ',') {
      row.push_back(std::exchange(field, {}));
      any = true;
    } else if (c == '\n' || c == '\r') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      if (any || !field.empty()) row.push_back(std::exchange(field, {}));
      if (!row.empty()) rows.push_back(std::exchange(row, {}));
      any = false;
    } else {
      field += c;
    }
  }
  if (any || !field.empty()) row.push_back(std::move(field));
  if (!row.empty()) rows.push_back(std::move(row));
  return rows;
}

// Whether the folder holds a regular file (not a link, not a folder) under the name.
bool HoldsFile(const std::filesystem::path& folder, const std::string& name) {
  std::error_code ec;
  return !name.empty() && name.find('/') == std::string::npos &&
         std::filesystem::symlink_status(folder / name, ec).type() == std::filesystem::file_type::regular;
}

// The rows of an earlier run's index.csv in the folder, each with its run (the index's own run column, or,
// for an index written without one, the time the index was written); none without an index. A link planted
// under the name is not read.
std::vector<std::vector<std::string>> EarlierIndexRows(const std::filesystem::path& folder) {
  const std::filesystem::path index = folder / "index.csv";
  if (!HoldsFile(folder, "index.csv")) return {};
  std::ifstream in(index, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  std::vector<std::vector<std::string>> rows = CsvRows(text.str());
  if (rows.empty() || rows[0].size() < std::size(kIndexColumns) || rows[0][0] != kIndexColumns[0]) return {};
  const bool hasRun = rows[0].size() > std::size(kIndexColumns) && rows[0].back() == kRunColumn;
  struct stat info {};
  const std::string indexRun = stat(index.c_str(), &info) == 0 ? RunName(info.st_mtime) : std::string();
  rows.erase(rows.begin());
  std::erase_if(rows, [](const std::vector<std::string>& row) { return row.size() < std::size(kIndexColumns); });
  for (std::vector<std::string>& row : rows) {
    const std::string run = hasRun && row.size() > std::size(kIndexColumns) ? row.back() : indexRun;
    row.resize(std::size(kIndexColumns));
    row.push_back(run);
  }
  return rows;
}

// The run of a timeline file that no index lists (its run was killed before it wrote one).
constexpr const char* kUnindexedRun = "unindexed";

// A row for each timeline file of the folder that no index lists: the id and the name as its file name gives
// them ("Name (ID).xlsx", "Name (ID, second) 2.xlsx"), and the run kUnindexedRun.
std::vector<std::vector<std::string>> UnlistedFileRows(const std::filesystem::path& folder, std::string_view extension,
                                                       const std::vector<std::vector<std::string>>& listed) {
  std::set<std::string> known;
  for (const std::vector<std::string>& row : listed) known.insert(row[kFileColumn]);
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with('.') || name == "index.csv" || !name.ends_with(extension) || known.contains(name) || !HoldsFile(folder, name)) continue;
    names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  std::vector<std::vector<std::string>> rows;
  for (const std::string& name : names) {
    const std::size_t open = name.rfind(" (");
    const std::size_t close = name.rfind(')');
    std::string id, person;
    if (open != std::string::npos && close != std::string::npos && close > open) {
      id = name.substr(open + 2, close - open - 2);
      id = id.substr(0, id.find(", "));
      person = name.substr(0, open);
      if (NeedsFormulaGuard(person)) person.insert(0, "'");
    }
    rows.push_back({id, person, "", "", "", name, kUnindexedRun});
  }
  return rows;
}

// Removes what a run killed before it ended (SIGKILL, the out-of-memory killer) left in the folder: the
// temporaries of the files a run writes, index.csv's and each timeline file's, which no other program makes.
void RemoveLeftTemporaries(const std::filesystem::path& folder, std::string_view extension) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::optional<std::string> saved = SavedNameOfTemporary(entry.path().filename().string());
    if (!saved || !(*saved == "index.csv" || saved->ends_with(extension))) continue;
    std::error_code ignored;
    if (entry.symlink_status(ignored).type() == std::filesystem::file_type::regular) {
      std::filesystem::remove(entry.path(), ignored);
    }
  }
}

// FOLDER/index.csv: a row per person written (id, name, birth, death, rows, file), in the order chosen, after
// the rows of earlier runs into the folder whose files are still there and were not written again. The file
// column names the file exactly as it is on the disk, so that a script can open it. With rows of earlier runs,
// a last column "run" says which run wrote each file; an index of this run alone is as it always was.
void WriteIndex(const std::vector<TPerson>& people, const TRecordList& records, const std::filesystem::path& folder,
                std::vector<std::vector<std::string>> earlier, const std::string& run) {
  std::set<std::string> written;
  for (const TPerson& person : people) {
    if (person.Built) written.insert(person.File);
  }
  std::erase_if(earlier, [&](const std::vector<std::string>& row) {
    return written.contains(row[kFileColumn]) || !HoldsFile(folder, row[kFileColumn]);
  });
  const bool runs = !earlier.empty();
  TCSVBuilder csv;
  csv.SetOutput(nullptr);
  // A text that a spreadsheet program would take for a formula is written after an apostrophe.
  const auto field = [&](std::string_view text) {
    csv.AddField(NeedsFormulaGuard(text) ? "'" + std::string(text) : std::string(text));
  };
  for (const char* title : kIndexColumns) field(title);
  if (runs) field(kRunColumn);
  csv.EndRow();
  // The rows of earlier runs as they were written, guards and all.
  for (const std::vector<std::string>& row : earlier) {
    for (const std::string& text : row) csv.AddField(text);
    csv.EndRow();
  }
  for (const TPerson& person : people) {
    if (!person.Built) continue;
    field(person.Id);
    field(records.Individual(person.Record).Name);
    field(FirstDate(records, person.Record, true));
    field(FirstDate(records, person.Record, false));
    field(std::to_string(person.Rows));
    csv.AddField(person.File);
    if (runs) csv.AddField(run);
    csv.EndRow();
  }
  SaveBytesSafely((folder / "index.csv").string(), csv.Output(), true, TLinks::Replace);
}

}  // namespace

int RunTimelinesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  try {
    const TBatchArgs parsed = ParseArguments(args);
    // Only --all and --match choose among the listed people.
    const bool listed = parsed.Selection == TSelection::All || parsed.Selection == TSelection::Match;
    const std::shared_ptr<const TOpenFile> file =
        LoadGedFileOrFail(parsed.GedFile, listed ? TSubjectListing::Make : TSubjectListing::Skip, err,
                          DateFormsOf(parsed.Settings), SubjectRulesOf(parsed.Settings), parsed.Jobs);
    const TBuildRequest request = RequestOf(parsed);
    std::size_t unknown = 0;
    std::vector<TPerson> people = ChoosePeople(parsed, *file, err, unknown);
    NameFiles(people, file->Records(), parsed.Format ? std::string_view(parsed.Format->Extension) : ".jsonl");
    const std::filesystem::path folder(parsed.OutFolder);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (!std::filesystem::is_directory(folder)) {
      throw ECommandError("cannot make the folder \"" + parsed.OutFolder + "\"" + (ec ? ": " + ec.message() : ""));
    }
    // What an earlier run into the folder left: its temporaries go, its files stay listed.
    const std::string run = RunName(std::time(nullptr));
    const std::string_view extension = parsed.Format ? std::string_view(parsed.Format->Extension) : ".jsonl";
    RemoveLeftTemporaries(folder, extension);
    std::vector<std::vector<std::string>> earlier = EarlierIndexRows(folder);
    for (std::vector<std::string>& row : UnlistedFileRows(folder, extension, earlier)) earlier.push_back(std::move(row));
    bool interrupted = false;
    std::atomic<bool> diskFull{false};
    {
      const TInterruptGuard guard;
      BuildAll(*file, request, people, parsed, folder, err, diskFull);
      interrupted = TInterruptGuard::Interrupted();
    }
    // A run that stopped early did not reach everybody: those it did not reach are not failures.
    const bool stopped = interrupted || diskFull;
    std::size_t written = 0, failed = 0;
    for (const TPerson& person : people) {
      for (const auto* messages : {&person.Notes, &person.Problems}) {
        for (const std::string& message : *messages) {
          err << "yorvane-cli timelines: " << person.Id << ": " << OneLine(message) << "\n";
        }
      }
      if (person.Built && person.Problems.empty()) {
        ++written;
      } else if (!stopped || !person.Problems.empty()) {
        ++failed;
      }
    }
    try {
      WriteIndex(people, file->Records(), folder, std::move(earlier), run);
    } catch (const EFileError& e) {
      if (!diskFull) throw;
      err << "yorvane-cli timelines: " << OneLine(e.what()) << "\n";  // no room left even for the index
    }
    if (diskFull) {
      err << "yorvane-cli timelines: the disk is full: " << written << " of " << people.size()
          << " timelines written to " << parsed.OutFolder << "\n";
      return 1;
    }
    if (interrupted) {
      err << "yorvane-cli timelines: interrupted: " << written << " of " << people.size() << " timelines written to "
          << parsed.OutFolder << "\n";
      return 130;
    }
    out << written << " of " << people.size() << " timelines written to " << parsed.OutFolder << "\n";
    if (unknown > 0) err << "yorvane-cli timelines: " << unknown << " id(s) named no individual\n";
    if (failed > 0) err << "yorvane-cli timelines: " << failed << " timeline(s) could not be written whole\n";
    return unknown > 0 || failed > 0 ? 1 : 0;
  } catch (const std::exception& e) {
    err << "yorvane-cli timelines: " << OneLine(e.what()) << "\n";
    return 2;
  }
}

TCommandDoc TimelinesDoc() {
  return {"timelines",
          "timelines FILE.ged (--all | --ids ID,ID,... | --ids-from FILE | --match TEXT) -o FOLDER [options]",
          R"(Builds the timelines of many people of one file, loaded once, side by side on every core, and
saves each in FOLDER under the name the window proposes ("Victoria Hanover (I1).xlsx"; a name
taken already gets a number), with FOLDER/index.csv: id, name, birth, death, rows, file.
Each file is the one "timeline FILE ID -o FILE" gives for that person.)",
          OptionDocs(BatchOptions()),
          R"(Progress goes to stderr: a bar on a terminal, a count every few seconds otherwise. Ctrl-C stops
the run once the people in hand are done; the files written so far are whole and listed.)"};
}

std::string TimelinesHelp() { return CommandHelp(TimelinesDoc()); }

}  // namespace yorvane::cli
