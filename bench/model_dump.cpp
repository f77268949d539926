// Writes the whole family model of a GEDCOM file as loaded, so that two ways of reading the file can be
// compared byte for byte (bench/model_compare.sh):
//   model_dump FILE.ged OUT.txt [--read lines|parts] [--all-dates]
// Every record with its kind and place in the model, every link by place, every entry with its sort key, the
// dates not read with their lines, and the lines passed over as damage.
#include <cstdio>
#include <exception>
#include <fstream>
#include <string_view>

#include "family/ged_loader.h"
#include "support/model_text.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: model_dump FILE.ged OUT.txt [--read lines|parts] [--all-dates]\n");
    return 2;
  }
  yorvane::TReadMode mode = yorvane::TReadMode::InParts;
  yorvane::TDateForms forms = yorvane::TDateForms::Usual;
  for (int i = 3; i < argc; ++i) {
    const std::string_view option = argv[i];
    if (option == "--read" && i + 1 < argc) {
      const std::string_view how = argv[++i];
      mode = how == "lines" ? yorvane::TReadMode::Stepwise : yorvane::TReadMode::InParts;
    } else if (option == "--all-dates") {
      forms = yorvane::TDateForms::Every;
    } else {
      std::fprintf(stderr, "model_dump: unknown option %s\n", argv[i]);
      return 2;
    }
  }
  try {
    const yorvane::TRecordList records = yorvane::ReadGedRecords(argv[1], {}, forms, mode);
    std::ofstream out(argv[2], std::ios::binary);
    yorvane::testing::WriteModelDump(records, out);
    return out ? 0 : 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "model_dump: %s\n", e.what());
    return 1;
  }
}
