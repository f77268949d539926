// Whether the file is read line by line or in parts on every core, the model is the same: on every shared file
// (every character set and version among them), with the usual and with every date form.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "family/ged_loader.h"
#include "support/model_text.h"

namespace yorvane {
namespace {

TEST(ReadInPartsModel, every_shared_file_gives_the_model_read_line_by_line) {
  int files = 0;
  for (const char* folder : {YORVANE_GEDCOM_DIR, YORVANE_GEDCOM7_DIR, YORVANE_GEDCOM_DIR "/../gedcom-dates",
                             YORVANE_FIXTURE_DIR}) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      const std::string extension = entry.path().extension().string();
      if (extension != ".ged" && extension != ".GED" && extension != ".gdz") continue;
      const std::string file = entry.path().string();
      ++files;
      for (const TDateForms forms : {TDateForms::Usual, TDateForms::Every}) {
        const TRecordList stepwise = ReadGedRecords(file, {}, forms, TReadMode::Stepwise);
        const TRecordList inParts = ReadGedRecords(file, {}, forms, TReadMode::InParts);
        EXPECT_EQ(testing::ModelText(inParts), testing::ModelText(stepwise)) << file;
        EXPECT_EQ(std::vector(inParts.OverlongLines().begin(), inParts.OverlongLines().end()),
                  std::vector(stepwise.OverlongLines().begin(), stepwise.OverlongLines().end()))
            << file;
        EXPECT_EQ(inParts.UnreadDates().size(), stepwise.UnreadDates().size()) << file;
        EXPECT_EQ(inParts.IsGedcom7(), stepwise.IsGedcom7()) << file;
      }
    }
  }
  EXPECT_GT(files, 30);
}

}  // namespace
}  // namespace yorvane
