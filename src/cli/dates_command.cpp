// yorvane-cli dates: the dates of a GEDCOM file that cannot be read, one line each, or their counts by form.
#include <algorithm>
#include <map>

#include "cli/build_options.h"
#include "cli/commands.h"
#include "cli/option_table.h"
#include "family/date_reading.h"

namespace yorvane::cli {
namespace {

struct TDatesArgs {
  TDateForms Forms = TDateForms::Usual;
  bool Summary = false;
};

const TOptionTable<TDatesArgs>& DatesOptions() {
  static const TOptionTable<TDatesArgs> options{
      FlagOption<TDatesArgs>(kAllDatesOption, kAllDatesHelp, [](TDatesArgs& p) { p.Forms = TDateForms::Every; }),
      FlagOption<TDatesArgs>("--summary", "print the number of dates not read by their form instead",
                             [](TDatesArgs& p) { p.Summary = true; }),
  };
  return options;
}

// A date as one field of a tab-separated line: a tab or line end inside it (a continued DATE line) is a blank.
std::string Field(std::string_view text) {
  std::string field(text);
  std::replace_if(field.begin(), field.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
  return field;
}

void PrintDates(const TRecordList& records, std::ostream& out) {
  out << "line\tid\ttag\tdate\n";
  for (const TUnreadDate& date : records.UnreadDates()) {
    out << date.Line << '\t' << Field(records.IdOf(date.Record)) << '\t' << KindTag(date.Kind) << '\t'
        << Field(date.Date) << '\n';
  }
}

// The counts by form, the most frequent first, then the whole: how many dates were not read of how many, and
// with the usual reading how many every form would read.
void PrintSummary(const TRecordList& records, std::ostream& out) {
  std::map<std::string_view, std::size_t> byForm;
  std::size_t everyFormReads = 0;
  for (const TUnreadDate& date : records.UnreadDates()) {
    ++byForm[DateFormOf(date.Date)];
    if (date.EveryFormReads) ++everyFormReads;
  }
  std::vector<std::pair<std::string_view, std::size_t>> counts(byForm.begin(), byForm.end());
  std::stable_sort(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  std::size_t dated = 0;
  for (std::size_t place = 0; place < records.EntryCount(); ++place) {
    if (!records.EntryAt(static_cast<uint32_t>(place)).Date.empty()) ++dated;
  }
  out << "form\tdates\n";
  for (const auto& [form, count] : counts) out << form << '\t' << count << '\n';
  out << "not read\t" << records.UnreadDates().size() << '\n';
  out << "all dates\t" << dated << '\n';
  if (records.DateForms() == TDateForms::Usual) out << "read with " << kAllDatesOption << '\t' << everyFormReads << '\n';
}

}  // namespace

int RunDatesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  try {
    TDatesArgs parsed;
    const std::vector<std::string> files = ReadCommandLine(DatesOptions(), args, parsed);
    if (files.size() != 1) {
      err << "yorvane-cli: dates needs one argument, the GEDCOM file (see yorvane-cli --help)\n";
      return 2;
    }
    const auto file = LoadGedFileOrFail(files.front(), TSubjectListing::Skip, err, parsed.Forms);
    if (parsed.Summary) {
      PrintSummary(file->Records(), out);
    } else {
      PrintDates(file->Records(), out);
    }
  } catch (const std::exception& e) {
    err << "yorvane-cli: " << OneLine(e.what()) << "\n";
    return 2;
  }
  return 0;
}

TCommandDoc DatesDoc() {
  return {"dates", "dates FILE.ged [--all-dates] [--summary]",
          R"(Lists the dates of events, occupations and residences that cannot be read, one tab-separated line
each after the header "line	id	tag	date": the line of the entry in the file, the record's id, the
entry's tag and the date as written.)",
          OptionDocs(DatesOptions())};
}

std::string DatesHelp() { return CommandHelp(DatesDoc()); }

}  // namespace yorvane::cli
