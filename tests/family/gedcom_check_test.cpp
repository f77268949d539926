// The check that a file begins as a GEDCOM file does, before it replaces the open one.
#include "family/gedcom_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "family/ged_read_error.h"
#include "support/temp_file.h"

namespace yorvane {
namespace {

using testing::TTempFile;

TEST(GedcomCheck, the_start_of_a_gedcom_file_and_of_other_files) {
  using namespace std::string_view_literals;
  // The sv suffix keeps the cases with zero bytes whole, since a plain literal turned into a
  // string_view would end at its first zero byte.
  const std::pair<std::string_view, bool> cases[] = {
      {"0 HEAD\n1 CHAR UTF-8\n", true},
      {"0 HEAD\r\n", true},
      {"0 HEAD", true},
      {"\xEF\xBB\xBF" "0 HEAD\n", true},
      {"\n\n  \t0 HEAD\n", true},
      {"0  HEAD\n", true},
      {"\xFF\xFE" "0\0 \0H\0E\0A\0D\0\r\0\n\0"sv, true},
      {"\xFE\xFF" "\0" "0\0 \0H\0E\0A\0D\0\n"sv, true},
      {"0\0 \0H\0E\0A\0D\0\n\0"sv, true},
      {"", false},
      {"\xEF\xBB\xBF", false},
      {"Dear Mary,\nthank you for the photographs.\n", false},
      {"\x89PNG\r\n\x1A\n\0\0\0\rIHDR"sv, false},
      {"\x9C\x01\xF7\x33\x00\xA8\x5E"sv, false},
      {"0 HEADER\n", false},
      {"0 @I1@ INDI\n", false},
      {"1 HEAD\n", false},
      {"00 HEAD\n", false},
  };
  for (const auto& [start, gedcom] : cases) {
    // Printing a std::string copy shows every byte of the case, zero bytes included, when a case
    // fails.
    EXPECT_EQ(BeginsAsGedcom(start), gedcom) << ::testing::PrintToString(std::string(start));
  }
}

TEST(GedcomCheck, the_message_names_the_file) {
  const TTempFile letter("Dear Mary,\n");
  try {
    CheckGedcomStart(letter.Path());
    ADD_FAILURE() << "no error";
  } catch (const EGedReadError& e) {
    EXPECT_EQ(std::string(e.what()),
              "\"" + letter.Path() + "\" is not a GEDCOM file: it does not begin with the line \"0 HEAD\".");
    EXPECT_EQ(e.FileName(), letter.Path());
    EXPECT_EQ(e.Line(), 1u);
  }
  // Adding ".missing" to the path of a file that exists gives a path where no file is expected.
  const std::string missing = letter.Path() + ".missing";
  try {
    CheckGedcomStart(missing);
    ADD_FAILURE() << "no error";
  } catch (const EGedReadError& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot open the file \"" + missing + "\".");
    EXPECT_EQ(e.FileName(), missing);
    EXPECT_EQ(e.Line(), 0u);
  }
  // A file holding only a head and a trailer is enough to pass.
  const TTempFile good("0 HEAD\n0 TRLR\n");
  EXPECT_NO_THROW(CheckGedcomStart(good.Path()));
}

// Every .ged or .GED file in the shared folder must pass, and the count must reach ten so that an
// empty or wrong folder cannot let the test pass with nothing checked.
TEST(GedcomCheck, every_shared_gedcom_file_passes) {
  std::size_t checked = 0;
  for (const auto& entry : std::filesystem::directory_iterator(YORVANE_GEDCOM_DIR)) {
    const auto extension = entry.path().extension().string();
    if (extension != ".ged" && extension != ".GED") continue;
    EXPECT_NO_THROW(CheckGedcomStart(entry.path().string())) << entry.path();
    ++checked;
  }
  EXPECT_GE(checked, 10u);
}

}  // namespace
}  // namespace yorvane
