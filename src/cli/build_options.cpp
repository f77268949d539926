// The options and formats shared by the commands that build timelines.
#include "cli/build_options.h"

#include <charconv>
#include <filesystem>
#include <fstream>

#include "cli/load_notes.h"
#include "platform/program_files.h"
#include "spreadsheet/timeline_formats.h"

namespace yorvane::cli {
namespace {

// A whole number within the limits of a setting, as the options dialog offers them.
long NumberOption(const TNumberSetting& number, std::string_view value) {
  // The whole value must be read: "12x", an empty value, a leading "+" and a number too large for
  // long all fail, as does one outside the setting's limits.
  long parsed = 0;
  auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), parsed);
  if (ec != std::errc() || end != value.data() + value.size() || !number.Holds(parsed)) {
    // The message gives the setting's own limits, so it matches the help line.
    throw ECommandError(std::string(number.CliOption) + " takes a whole number from " + std::to_string(number.Low) +
                        " to " + std::to_string(number.High) + ", not \"" + std::string(value) + "\"");
  }
  return parsed;
}

// The option of a number of the settings, with its help line: "generations above the subject, 1 to 3
// (default 2)".
TOption<TBuildArgs> NumberSettingOption(const TNumberSetting& number) {
  // The help line joins what the setting is, its limits, the text after them and its default; the
  // handler keeps a reference to the setting, which must outlive the option table.
  return ValueOption<TBuildArgs>(
      number.CliOption, "N",
      std::string(number.What) + ", " + std::to_string(number.Low) + " to " + std::to_string(number.High) +
          number.After + " (default " + std::to_string(number.Default()) + ")",
      [&number](TBuildArgs& parsed, const std::string& value) {
        number.Set(parsed.Settings, NumberOption(number, value));
      });
}

// "YYYY-MM-DD", a real date, as "yyyymmdd".
std::string TodayOption(std::string_view value) {
  auto bad = [&] { return ECommandError("--today takes a date YYYY-MM-DD, not \"" + std::string(value) + "\""); };
  // Only the exact shape of four digits, a dash, two digits, a dash and two digits passes on to
  // the digit check.
  if (value.size() != 10 || value[4] != '-' || value[7] != '-') throw bad();
  // Year, month and day digits are joined without the dashes into the yyyymmdd form the program
  // uses.
  std::string digits = std::string(value.substr(0, 4)) + std::string(value.substr(5, 2)) + std::string(value.substr(8, 2));
  // Every one of the eight characters must be a digit, so the conversions below see no sign or
  // space.
  for (char c : digits) {
    if (c < '0' || c > '9') throw bad();
  }
  const int year = std::stoi(digits.substr(0, 4));
  const int month = std::stoi(digits.substr(4, 2));
  const int day = std::stoi(digits.substr(6, 2));
  // February is listed with 29 days; the 29th is then refused only outside a leap year, so 2000
  // allows it and 1900 does not.
  static constexpr int kDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  if (month < 1 || month > 12 || day < 1 || day > kDays[month - 1] || (month == 2 && day == 29 && !leap)) {
    throw bad();
  }
  return digits;
}

// The items listed as --help lists them: "a, b, c or d".
std::string Listed(const std::vector<std::string>& items) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // The last item is joined with " or ", the others with ", ": one item stands alone, three give
    // "a, b or c", none gives an empty text.
    if (i > 0) text += i + 1 == items.size() ? " or " : ", ";
    text += items[i];
  }
  return text;
}

}  // namespace

std::vector<std::string> FormatChoices() {
  std::vector<std::string> names;
  // The names come in the order the formats are listed.
  for (const TTimelineFormat* format : TimelineFormatsListed()) names.emplace_back(format->Name);
  return names;
}

std::string FormatNames() { return Listed(FormatChoices()); }

std::string ChoosingExtensions() {
  // The extension of the format that any other name gets is not listed: "anything else" says it.
  const TTimelineFormat& otherNames = TimelineFormatOfExtension({});
  std::string text;
  for (const TTimelineFormat* format : TimelineFormatsListed()) {
    if (format == &otherNames) continue;
    // The extensions are joined with commas only.
    text += (text.empty() ? "" : ", ") + std::string(format->Extension);
  }
  return text;
}

TFormatChoice FormatOption(std::string_view value) {
  const TTimelineFormat* format = FindTimelineFormat(value);
  if (format == nullptr) throw ECommandError("--format takes " + FormatNames() + ", not \"" + std::string(value) + "\"");
  // The format's id, delimiter and extension are returned, the extension as its own string.
  return {format->FormatId, format->Delimiter, std::string(format->Extension)};
}

int FormatOfFileName(const std::string& fileName) {
  // The extension includes its dot as std::filesystem gives it; a name without one gives an empty
  // extension and so the fallback format.
  return TimelineFormatOfExtension(std::filesystem::path(fileName).extension().string()).FormatId;
}

// The message of an error on one line.
std::string OneLine(std::string text) {
  // Each carriage return and line feed becomes one space, so a CR LF pair leaves two spaces.
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return text;
}

TTimelineSettings TBuildArgs::CommandDefaultSettings() {
  TTimelineSettings settings;
  // The default events file is the one of the program; --events replaces it.
  settings.EventFileName = ProgramFile("HistEvnts.txt").string();
  return settings;
}

const TOptionTable<TBuildArgs>& BuildOptions() {
  using P = TBuildArgs;
  // The table is built once, on first use; its entries stay in the order they are added, with the
  // readable options between the building options and those of the saved sheet.
  static const TOptionTable<TBuildArgs> options = [] {
    TOptionTable<TBuildArgs> table{
      NumberSettingOption(settings::MaxLevel),
      NumberSettingOption(settings::MinLevel),
      NumberSettingOption(settings::MaxDistance),
      NumberSettingOption(settings::MaxAge),
      NumberSettingOption(settings::AdultAge),
      ValueOption<P>("--events", "FILE",
                     "historic events file (default: the HistEvnts.txt of the program;\n"
                     "a file that does not exist means no historic events)",
                     [](P& p, const std::string& v) { p.Settings.EventFileName = v; }),
      FlagOption<P>(kAllDatesOption, kAllDatesHelp, [](P& p) { p.Settings.ReadEveryDateForm = true; }),
    };
    for (TOption<P>& option : ReadableOptions<P>()) table.push_back(std::move(option));
    for (TOption<P>& option : TOptionTable<P>{
      FlagOption<P>("--show-iso", "add the Sort column (the sort keys) to the saved sheet",
                    [](P& p) { p.Settings.ShowIso = true; }),
      FlagOption<P>("--mark-subject", "bold the subject's own rows in the saved sheet",
                    [](P& p) { p.Settings.MarkSubject = true; }),
      FlagOption<P>("--with-chart", "add the lifeline chart below the table of a saved web page (.html)",
                    [](P& p) { p.Settings.ChartInWebPage = true; }),
      ValueOption<P>("--font", "NAME", "font of the saved sheet (default " + TTimelineSettings{}.SheetFontName + ")",
                     [](P& p, const std::string& v) { p.Settings.SheetFontName = v; }),
      NumberSettingOption(settings::SheetFontSize),
      NumberSettingOption(settings::HeadTextColour),
      NumberSettingOption(settings::HeadBackColour),
      ValueOption<P>("--today", "YYYY-MM-DD", "take this date as today (the cut-off and the footer's date)",
                     [](P& p, const std::string& v) { p.Today = TodayOption(v); }),
    }) {
      table.push_back(std::move(option));
    }
    return table;
  }();
  return options;
}

TBuildRequest RequestOf(const TBuildArgs& args, std::string subjectId) {
  TBuildRequest request;
  request.Settings = args.Settings;
  request.SubjectId = std::move(subjectId);
  // Without --today the local date is taken.
  request.Today = args.Today.empty() ? LocalToday() : args.Today;
  // The events file is read for each request, from the name in the settings.
  request.Historic = THistoricEvents::Load(args.Settings.EventFileName);
  return request;
}

std::shared_ptr<const TOpenFile> LoadGedFileOrFail(const std::string& fileName, TSubjectListing listing,
                                                   std::ostream& err, TDateForms forms, TSubjectRules rules,
                                                   unsigned threads) {
  std::error_code ec;
  // Any input that is not a folder: a pipe is read once, as a file is.
  if (fileName.empty() || std::filesystem::is_directory(fileName, ec) || !std::ifstream(fileName)) {
    throw ECommandError("cannot open the GEDCOM file \"" + fileName + "\"");
  }
  std::shared_ptr<const TOpenFile> file = TOpenFile::Read(fileName, listing, nullptr, forms, rules, threads);
  // The notes of the load are written to err before the file is returned.
  TellLoadNotes(file->Records(), err);
  return file;
}

std::shared_ptr<const TOpenFile> LoadSubjectOrFail(const std::string& fileName, const std::string& id,
                                                   std::ostream& err, TDateForms forms) {
  // The subjects are not listed here; the individual named by the id must be in the file, or the
  // command fails naming both.
  std::shared_ptr<const TOpenFile> file = LoadGedFileOrFail(fileName, TSubjectListing::Skip, err, forms);
  if (file->Records().FindIndividual(id) == kNoRecord) {
    throw ECommandError("\"" + id + "\" names no individual in " + fileName);
  }
  return file;
}

}  // namespace yorvane::cli
