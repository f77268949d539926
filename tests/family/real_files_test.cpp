// The reading rules on real GEDCOM files written by genealogy programs.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "family/ged_loader.h"
#include "family/subject_list.h"
#include "platform/text_codec.h"
#include "support/model_text.h"
#include "support/test_files.h"

namespace yorvane {
namespace {

using testing::ModelText;

std::string GedcomPath(std::string_view name) { return std::string(YORVANE_GEDCOM_DIR "/") + std::string(name); }

// The caller's records are filled so that a test can look into them, and the ModelText dump is
// returned so that whole models can be compared.
std::string Load(std::string_view name, TRecordList& records) {
  ReadGedRecords(GedcomPath(name), records);
  return ModelText(records);
}

std::string LoadText(std::string_view name) {
  TRecordList records;
  return Load(name, records);
}

// Counts the level-0 INDI and FAM lines of an 8-bit file with a plain scan of its bytes.
std::size_t CountRecordLines(std::string_view name) {
  // Every CR becomes LF, so getline splits files that end lines with a lone CR as well as those
  // with CR LF; a CR LF pair leaves an empty line, which the pattern never matches.
  std::string text = test::ReadFile(GedcomPath(name));
  for (char& c : text) {
    if (c == '\r') c = '\n';
  }
  // A line counts only if the whole of it is level 0, an optional id between @ signs, and then
  // exactly INDI or FAM, with blanks allowed around them; "1 FAM" and "0 @F1@ FAMC" do not count.
  static const std::regex recordLine(R"(^[ \t]*0[ \t]+(@[^@]*@[ \t]+)?(INDI|FAM)[ \t]*$)");
  std::size_t count = 0;
  std::istringstream lines(text);
  // regex_match gives a bool, which adds 1 for each matching line.
  for (std::string line; std::getline(lines, line);) count += std::regex_match(line, recordLine);
  return count;
}

// Only 8-bit files are listed, because the byte scan reads lines as single bytes and would not
// match the lines of the 16-bit samples.
const char* const kEightBitFiles[] = {"royal92.ged", "pres2020.ged", "kennedy.ged", "bourbon.ged", "bronte.ged",
                                      "TGC55C.ged",  "TGC55CLF.ged", "555SAMPLE.GED", "allged.ged"};

TEST(RealFiles, one_record_per_individual_and_family_line) {
  for (const char* name : kEightBitFiles) {
    TRecordList records;
    Load(name, records);
    EXPECT_GT(records.Count(), 0u) << name;
    // The model must hold one record for each level-0 INDI or FAM line; the check above it keeps a
    // file that failed to load from matching a count of zero.
    EXPECT_EQ(records.Count(), CountRecordLines(name)) << name;
  }
}

TEST(RealFiles, every_name_and_text_is_valid_utf8) {
  for (const char* name : {"royal92.ged", "pres2020.ged", "kennedy.ged", "bourbon.ged", "bronte.ged", "TGC55C.ged",
                           "555SAMPLE.GED", "555SAMPLE16LE.GED", "555SAMPLE16BE.GED", "allged.ged"}) {
    TRecordList records;
    // Both the whole model dump and each subject line are checked, the 16-bit samples included, so
    // the conversion from every character set is tested where names are shown.
    EXPECT_TRUE(IsValidUtf8(Load(name, records))) << name;
    for (const auto& line : FillSubjectList(records)) EXPECT_TRUE(IsValidUtf8(line)) << name << ": " << line;
  }
}

TEST(RealFiles, lone_cr_file_and_its_cr_lf_twin_give_the_same_model) {
  const std::string cr = LoadText("TGC55C.ged");
  // The find makes sure the dump holds a real person, so the equality below cannot pass on two
  // empty models.
  EXPECT_NE(cr.find("PERSON1 name=William John Smith sex=M"), std::string::npos);
  EXPECT_EQ(cr, LoadText("TGC55CLF.ged"));
}

TEST(RealFiles, utf16_files_give_the_same_model_as_utf8) {
  const std::string utf8 = LoadText("555SAMPLE.GED");
  EXPECT_NE(utf8.find("I1 name=Robert Eugene Williams sex=M"), std::string::npos);
  EXPECT_EQ(LoadText("555SAMPLE16LE.GED"), utf8);
  EXPECT_EQ(LoadText("555SAMPLE16BE.GED"), utf8);
}

TEST(RealFiles, accented_names_come_out_as_utf8) {
  TRecordList records;
  Load("bourbon.ged", records);
  const auto lines = FillSubjectList(records);
  auto listed = [&](std::string_view line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
  // Each accented line must appear exactly as written, with its surname moved first and its id
  // last.
  EXPECT_TRUE(listed("BOURBON, Françoise Marie DE : I14"));
  EXPECT_TRUE(listed("CAPET, Élisabeth : I22"));
  EXPECT_TRUE(listed("BAVIÈRE, Marie Anne Victoire DE : I8"));
}

// royal92.ged declares ANSEL but holds only ASCII names; this small ANSEL file has the accents.
TEST(RealFiles, ansel_names_come_out_as_utf8) {
  TRecordList records;
  ReadGedRecords(YORVANE_FIXTURE_DIR "/ansel_names.ged", records);
  const std::vector<std::string> expected = {"Brontë, Élise : I1", "Dvořák, Antonín : I2", "Łukasiewicz, Jan : I3",
                                             "Müller, Jürgen : I4"};
  // Comparing the whole vector also fixes that only these four lines are listed, and in this
  // order.
  EXPECT_EQ(FillSubjectList(records), expected);
}

TEST(RealFiles, royal92_loads_its_names) {
  TRecordList records;
  Load("royal92.ged", records);
  const TRecordIndex victoria = records.FindIndividual("I1");
  ASSERT_NE(victoria, kNoRecord);
  // The stored name joins the given name and surname, with no slashes left.
  EXPECT_EQ(records.Individual(victoria).Name, "Victoria Hanover");
}

}  // namespace
}  // namespace yorvane
