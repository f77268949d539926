// The options and formats shared by the commands that build timelines.
#include "cli/build_options.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "spreadsheet/format_registry.h"

namespace yorvane::cli {
namespace {

// A whole number within the range the options dialog offers.
long NumberOption(std::string_view option, std::string_view value, long low, long high) {
  long number = 0;
  auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
  if (ec != std::errc() || end != value.data() + value.size() || number < low || number > high) {
    throw ECommandError(std::string(option) + " takes a whole number from " + std::to_string(low) + " to " +
                        std::to_string(high) + ", not \"" + std::string(value) + "\"");
  }
  return number;
}

int16_t LimitOption(std::string_view option, std::string_view value, int low, int high) {
  return static_cast<int16_t>(NumberOption(option, value, low, high));
}

// A colour: 0 to 16777215, red in the low byte.
uint32_t ColourOption(std::string_view option, std::string_view value) {
  return static_cast<uint32_t>(NumberOption(option, value, 0, 16777215));
}

// "YYYY-MM-DD", a real date, as "yyyymmdd".
std::string TodayOption(std::string_view value) {
  auto bad = [&] { return ECommandError("--today takes a date YYYY-MM-DD, not \"" + std::string(value) + "\""); };
  if (value.size() != 10 || value[4] != '-' || value[7] != '-') throw bad();
  std::string digits = std::string(value.substr(0, 4)) + std::string(value.substr(5, 2)) + std::string(value.substr(8, 2));
  for (char c : digits) {
    if (c < '0' || c > '9') throw bad();
  }
  const int year = std::stoi(digits.substr(0, 4));
  const int month = std::stoi(digits.substr(4, 2));
  const int day = std::stoi(digits.substr(6, 2));
  static constexpr int kDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  if (month < 1 || month > 12 || day < 1 || day > kDays[month - 1] || (month == 2 && day == 29 && !leap)) {
    throw bad();
  }
  return digits;
}

}  // namespace

TFormatChoice FormatOption(std::string_view value) {
  static const std::map<std::string_view, TFormatChoice> kFormats{
      {"xls", {sfidExcel8, TsTextDelimiter::tdByFileName, ".xls"}},
      {"xlsx", {sfidOOXML, TsTextDelimiter::tdByFileName, ".xlsx"}},
      {"ods", {sfidOpenDocument, TsTextDelimiter::tdByFileName, ".ods"}},
      {"csv", {sfidCSV, TsTextDelimiter::tdComma, ".csv"}},
      {"txt", {sfidCSV, TsTextDelimiter::tdTab, ".txt"}}};
  auto it = kFormats.find(value);
  if (it == kFormats.end()) {
    throw ECommandError("--format takes xlsx, ods, xls, csv or txt, not \"" + std::string(value) + "\"");
  }
  return it->second;
}

// The format of a file by its extension: .xlsx, .ods, .xls, .csv; anything else is tab-delimited text.
int FormatOfFileName(const std::string& fileName) {
  std::string ext = std::filesystem::path(fileName).extension().string();
  for (char& c : ext) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  if (ext == ".xlsx") return sfidOOXML;
  if (ext == ".ods") return sfidOpenDocument;
  if (ext == ".xls") return sfidExcel8;
  return sfidCSV;
}

namespace {

// HistEvnts.txt in the folder of the running executable.
std::string DefaultEventFile() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return "HistEvnts.txt";
  return (exe.parent_path() / "HistEvnts.txt").string();
}

}  // namespace

// The message of an error on one line.
std::string OneLine(std::string text) {
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return text;
}


TBuildOptions CommandDefaults() {
  TBuildOptions options;
  options.Settings.EventFileName = DefaultEventFile();
  return options;
}

bool TakeBuildOption(const std::vector<std::string>& args, std::size_t& i, TBuildOptions& options) {
  TTimelineSettings& s = options.Settings;
  const std::string& arg = args[i];
  if (arg == "--show-iso") {
    s.ShowIso = true;
    return true;
  }
  if (arg == "--mark-subject") {
    s.MarkSubject = true;
    return true;
  }
  using TValueOption = std::function<void(const std::string&)>;
  const std::map<std::string_view, TValueOption> valueOptions{
      {"--max-level", [&](const std::string& v) { s.MaxLevel = LimitOption("--max-level", v, 1, 3); }},
      {"--min-level", [&](const std::string& v) { s.MinLevel = LimitOption("--min-level", v, 1, 3); }},
      {"--max-distance", [&](const std::string& v) { s.MaxDistance = LimitOption("--max-distance", v, 0, 10); }},
      {"--max-age", [&](const std::string& v) { s.MaxAge = LimitOption("--max-age", v, 50, 130); }},
      {"--adult-age", [&](const std::string& v) { s.AdultAge = LimitOption("--adult-age", v, 10, 25); }},
      {"--events", [&](const std::string& v) { s.EventFileName = v; }},
      {"--font", [&](const std::string& v) { s.SheetFontName = v; }},
      {"--font-size", [&](const std::string& v) { s.SheetFontSize = LimitOption("--font-size", v, 1, 400); }},
      {"--head-text-colour", [&](const std::string& v) { s.HeadTextColour = ColourOption("--head-text-colour", v); }},
      {"--head-back-colour", [&](const std::string& v) { s.HeadBackColour = ColourOption("--head-back-colour", v); }},
      {"--today", [&](const std::string& v) { options.Today = TodayOption(v); }},
  };
  const auto it = valueOptions.find(arg);
  if (it == valueOptions.end()) return false;
  if (i + 1 >= args.size()) throw ECommandError(arg + " needs a value");
  it->second(args[++i]);
  return true;
}

TBuildRequest RequestOf(const TBuildOptions& options, std::string subjectId) {
  TBuildRequest request;
  request.Settings = options.Settings;
  request.SubjectId = std::move(subjectId);
  request.Today = options.Today.empty() ? LocalToday() : options.Today;
  request.Historic = THistoricEvents::Load(options.Settings.EventFileName);
  return request;
}

std::shared_ptr<const TOpenFile> LoadGedFileOrFail(const std::string& fileName, TSubjectListing listing) {
  std::error_code ec;
  // Any input that is not a folder: a pipe is read once, as a file is.
  if (fileName.empty() || std::filesystem::is_directory(fileName, ec) || !std::ifstream(fileName)) {
    throw ECommandError("cannot open the GEDCOM file \"" + fileName + "\"");
  }
  return TOpenFile::Read(fileName, listing);
}

std::shared_ptr<const TOpenFile> LoadSubjectOrFail(const std::string& fileName, const std::string& id) {
  std::shared_ptr<const TOpenFile> file = LoadGedFileOrFail(fileName, TSubjectListing::Skip);
  if (file->Records().FindIndividual(id) == kNoRecord) {
    throw ECommandError("\"" + id + "\" names no individual in " + fileName);
  }
  return file;
}

}  // namespace yorvane::cli
