// yorvane-cli subjects: the subject list of a GEDCOM file.
#include "cli/build_options.h"
#include "cli/commands.h"
#include "cli/option_table.h"

namespace yorvane::cli {
namespace {

// The only state the subjects options set: the date reading (--all-dates) and the listing rules
// that RunSubjectsCommand passes to the loader.
struct TSubjectsArgs {
  TTimelineSettings Settings;  // the date reading and the listing rules
};

const TOptionTable<TSubjectsArgs>& SubjectsOptions() {
  // Built once, on the first call, and shared by the command-line reading and the help text, so
  // both always list the same options.
  static const TOptionTable<TSubjectsArgs> options = [] {
    TOptionTable<TSubjectsArgs> table{
        FlagOption<TSubjectsArgs>(kAllDatesOption, kAllDatesHelp,
                                  [](TSubjectsArgs& p) { p.Settings.ReadEveryDateForm = true; }),
    };
    // The readable options go in after the --all-dates flag, so the table holds that flag first.
    for (auto& option : ReadableOptions<TSubjectsArgs>()) table.push_back(std::move(option));
    return table;
  }();
  return options;
}

}  // namespace

int RunSubjectsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  try {
    TSubjectsArgs parsed;
    const std::vector<std::string> files = ReadCommandLine(SubjectsOptions(), args, parsed);
    // Zero files or two files both end here with exit code 2 and nothing written to out.
    if (files.size() != 1) {
      err << "yorvane-cli: subjects needs one argument, the GEDCOM file (see yorvane-cli --help)\n";
      return 2;
    }
    // TSubjectListing::Make asks the loader for the subject list; the settings are turned into the
    // date forms and the subject rules it uses.
    const auto file = LoadGedFileOrFail(files.front(), TSubjectListing::Make, err, DateFormsOf(parsed.Settings),
                                        SubjectRulesOf(parsed.Settings));
    for (const std::string& line : file->SubjectLines()) out << line << '\n';
  } catch (const std::exception& e) {
    err << "yorvane-cli: " << OneLine(e.what()) << "\n";
    return 2;
  }
  return 0;
}

// Takes its option list from SubjectsOptions, the table the command line is read with.
TCommandDoc SubjectsDoc() {
  return {"subjects", "subjects FILE.ged [--all-dates] [--tidy-names] [--list-everyone]",
          R"(Lists the subjects of a GEDCOM file (every individual with a dated birth or christening, or every
individual with --list-everyone), one line each in the order of the program's subject list:
"Surname, Given names : ID".)",
          OptionDocs(SubjectsOptions())};
}

std::string SubjectsHelp() { return CommandHelp(SubjectsDoc()); }

}  // namespace yorvane::cli
