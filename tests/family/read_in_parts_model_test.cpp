// Whether the file is read line by line or in parts on every core, the model is the same: on every shared file
// (every character set and version among them), with the usual and with every date form, and on files large
// enough to be read in many parts on several threads, whose records link across parts.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "family/ged_loader.h"
#include "family/ged_parts.h"
#include "platform/kinfile/bulk_reader.h"
#include "support/model_text.h"
#include "support/temp_file.h"

namespace yorvane {
namespace {

void ExpectSameModel(const std::string& file, TDateForms forms) {
  const TRecordList stepwise = ReadGedRecords(file, {}, forms, TReadMode::Stepwise);
  const TRecordList inParts = ReadGedRecords(file, {}, forms, TReadMode::InParts);
  EXPECT_EQ(testing::ModelDump(inParts), testing::ModelDump(stepwise)) << file;
}

TEST(ReadInPartsModel, every_shared_file_gives_the_model_read_line_by_line) {
  int files = 0;
  for (const char* folder : {YORVANE_GEDCOM_DIR, YORVANE_GEDCOM7_DIR, YORVANE_GEDCOM_DIR "/../gedcom-dates",
                             YORVANE_FIXTURE_DIR}) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      const std::string extension = entry.path().extension().string();
      if (extension != ".ged" && extension != ".GED" && extension != ".gdz") continue;
      ++files;
      for (const TDateForms forms : {TDateForms::Usual, TDateForms::Every}) ExpectSameModel(entry.path(), forms);
    }
  }
  EXPECT_GT(files, 30);
}

// A file of `people` individuals and half as many families, whose links reach far ahead and behind (into other
// parts), with ids repeated in the other case (the first of an id is the one a link names), dates that cannot
// be read, lines of damage passed over, occupations and residences.
std::string LinkedPeople(int people, const std::string& header) {
  std::string text = header;
  const int families = people / 2;
  for (int i = 0; i < people; ++i) {
    const std::string n = std::to_string(i);
    text += i % 500 == 499 ? "0 @i" + std::to_string(i - 400) + "@ INDI\n" : "0 @I" + n + "@ INDI\n";
    text += "1 NAME Given" + n + " /Sur" + std::to_string(i % 97) + "/\n1 SEX " + (i % 2 ? "F" : "M") + "\n";
    text += "1 BIRT\n2 DATE " + (i % 7 == 0 ? "sometime " + n : std::to_string(1 + i % 28) + " MAR 18" +
                                                                       std::to_string(10 + i % 80)) + "\n2 PLAC Town" + n + "\n";
    if (i % 3 == 0) text += "1 OCCU Smith\n2 DATE FROM 1850 TO 18" + std::to_string(51 + i % 40) + "\n";
    if (i % 5 == 0) text += "1 RESI\n2 TOWN Leeds\n2 DATE in the spring\n";
    if (i % 1000 == 17) text += "1 " + std::string(5000, 'X') + " damage\n2 DATE 1800\n";
    text += "1 FAMC @F" + std::to_string((i * 7919LL) % families) + "@\n";
    text += "1 FAMS @F" + std::to_string(i / 2) + "@\n";
  }
  for (int f = 0; f < families; ++f) {
    text += "0 @F" + std::to_string(f) + "@ FAM\n1 HUSB @I" + std::to_string(2 * f) + "@\n1 WIFE @I" +
            std::to_string(2 * f + 1) + "@\n1 CHIL @I" + std::to_string((f * 104729LL) % people) + "@\n1 CHIL @F" +
            std::to_string(f) + "@\n1 MARR\n2 DATE ABT 18" + std::to_string(30 + f % 60) + "\n";
  }
  return text + "0 TRLR\n";
}

TEST(ReadInPartsModel, a_file_of_many_parts_read_on_several_threads_gives_the_model_read_line_by_line) {
  const std::string file55 = LinkedPeople(60000, "0 HEAD\n1 CHAR UTF-8\n");
  ASSERT_GT(file55.size(), kOneThreadBytes);  // read on several threads
  ASSERT_GT(file55.size(), 8 * kinfile::kPartBytes);
  const testing::TTempFile five(file55);
  ExpectSameModel(five.Path(), TDateForms::Usual);
  const testing::TTempFile seven(LinkedPeople(60000, "0 HEAD\n1 GEDC\n2 VERS 7.0\n"));
  ExpectSameModel(seven.Path(), TDateForms::Usual);
}

}  // namespace
}  // namespace yorvane
