// Picks the command of a yorvane-cli command line.
#include "cli/commands.h"

namespace yorvane::cli {

std::string HelpText() {
  return R"(Usage: yorvane-cli COMMAND ARGUMENTS

Commands:
  subjects FILE.ged
      Lists the subjects of a GEDCOM file (every individual with a dated birth or christening), one line
      each in the order of the program's subject list: "Surname, Given names : ID".

  timeline FILE.ged ID [options]
      Builds the timeline of the individual ID and prints its rows as tab-separated lines:
      Age, Date, Description.
      --max-level N          generations above the subject, 1 to 3 (default 2)
      --min-level N          generations below the subject, 1 to 3 (default 2)
      --max-distance N       steps from the subject, 0 to 10; 0 means no limit (default 0)
      --max-age N            age by which a death is assumed, 50 to 130 (default 110)
      --adult-age N          adult age, 10 to 25 (default 20)
      --events FILE          historic events file (default: HistEvnts.txt beside the program;
                             a file that does not exist means no historic events)
      --show-iso             add the Sort column (the sort keys) to the saved sheet
      --mark-subject         bold the subject's own rows in the saved sheet
      --font NAME            font of the saved sheet (default Calibri)
      --font-size N          size of that font, 1 to 400 (default 12)
      --head-text-colour N   colour of the heading text, 0 to 16777215, red in the low byte (default 0)
      --head-back-colour N   colour of the heading background, 0 to 16777215 (default 16777215)
      --today YYYY-MM-DD     take this date as today (the cut-off and the footer's date)
      -o FILE                save the timeline to FILE instead of printing it
      --format TYPE          xlsx, ods, xls, csv or txt; without it the extension of FILE decides
                             (.xlsx, .ods, .xls, .csv; anything else is tab-delimited text)
      --allow-cut            exit 0 even when the file cannot hold the whole timeline (rows past
                             the format's last row, texts cut); what was lost is still told
      --json                 print the rows as JSON Lines instead, one object a row:
                             {"age":24,"date":"1875","sort":"18750000=","description":"He married
                             Ann Green","kind":"MARR","relationship":"","code":"sd1","id":"F2"}
                             (age null where none is shown; relationship the word of an
                             individual, such as "father"; code the relationship code; id the
                             record's id; all three empty for an event of general history)

  timelines FILE.ged (--all | --ids ID,ID,... | --ids-from FILE | --match TEXT) -o FOLDER [options]
      Builds the timelines of many people of one file, loaded once, side by side on every core, and
      saves each in FOLDER under the name the window proposes ("Victoria Hanover (I1).xlsx"; a name
      taken already gets a number), with FOLDER/index.csv: id, name, birth, death, rows, file.
      Each file is the one "timeline FILE ID -o FILE" gives for that person.
      --all                  every person of the subject list
      --ids ID,ID,...        these ids (an id that names no individual is told and left out)
      --ids-from FILE        the ids of a file, one a line (blank lines and lines beginning with #
                             left out)
      --match TEXT           the people whose subject line holds TEXT, ignoring case
      -o FOLDER              the folder of the files, made when missing
      --format TYPE          xlsx (default), ods, xls, csv, txt, or jsonl (the rows of --json, each
                             object beginning with "subject", the person's id)
      --jobs N               build N timelines at a time (default: one a core)
      --allow-cut, and every option of timeline that sets the timeline or the sheet
      Progress goes to stderr: a bar on a terminal, a count every few seconds otherwise. Ctrl-C stops
      the run once the people in hand are done; the files written so far are whole and listed.

  chart FILE.ged ID [options]
      Draws the lifelines of the timeline of the individual ID as an SVG picture: one lane per
      relative with a bar from birth to death, marriages, occupations and residences on it, and the
      historic events across all lanes. Takes the options of timeline (but not --format); the font
      options choose the chart's font.
      -o FILE                write the SVG to FILE instead of printing it
      --pixels-per-year N    the scale of the year axis, 0.1 to 1000 (default 6)

  --help
      Shows this text.

Exit codes: 0 done; 1 saved, but the file could not hold the whole timeline (told on stderr), or for
timelines: some ids named no individual or some files could not be written (the others are written);
2 bad arguments, or a file or folder that cannot be read, made or written; 130 a timelines run stopped by
Ctrl-C.
)";
}

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) {
    err << HelpText();
    return 2;
  }
  const std::string& command = args.front();
  std::vector<std::string> rest(args.begin() + 1, args.end());
  if (command == "--help" || command == "-h" || command == "help") {
    out << HelpText();
    return 0;
  }
  if (command == "subjects") return RunSubjectsCommand(rest, out, err);
  if (command == "timeline") return RunTimelineCommand(rest, out, err);
  if (command == "timelines") return RunTimelinesCommand(rest, out, err);
  if (command == "chart") return RunChartCommand(rest, out, err);
  err << "yorvane-cli: unknown command \"" << command << "\" (see yorvane-cli --help)\n";
  return 2;
}

}  // namespace yorvane::cli
