// yorvane-cli subjects: the subject list of a GEDCOM file.
#include <filesystem>
#include <fstream>

#include "cli/commands.h"
#include "cli/load_notes.h"
#include "cli/option_table.h"
#include "family/family_model.h"
#include "family/ged_loader.h"
#include "family/subject_list.h"

namespace yorvane::cli {

int RunSubjectsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 1) {
    err << "yorvane-cli: subjects needs one argument, the GEDCOM file (see yorvane-cli --help)\n";
    return 2;
  }
  const std::string& fileName = args.front();
  // The reader reports nothing for a file it cannot open (it gives no lines), so look first.
  std::error_code ignored;
  if (std::filesystem::is_directory(fileName, ignored) || !std::ifstream(fileName, std::ios::binary).is_open()) {
    err << "yorvane-cli: cannot open the GEDCOM file \"" << fileName << "\"\n";
    return 2;
  }
  try {
    const TRecordList records = ReadGedRecords(fileName);
    TellLoadNotes(records, err);
    for (const std::string& line : FillSubjectList(records)) out << line << '\n';
  } catch (const std::exception& e) {
    err << "yorvane-cli: " << e.what() << "\n";
    return 2;
  }
  return 0;
}

std::string SubjectsHelp() {
  return CommandHelp("subjects FILE.ged",
                     R"(Lists the subjects of a GEDCOM file (every individual with a dated birth or christening), one line
each in the order of the program's subject list: "Surname, Given names : ID".)",
                     {});
}

}  // namespace yorvane::cli
