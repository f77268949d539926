// The program's own files are found beside the executable (the build folder) or under ../share/yorvane (an
// installed tree, wherever it was installed or moved to).
#include "platform/program_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace yorvane {
namespace {

namespace fs = std::filesystem;

// A folder tree made for one test and removed after it.
class ProgramFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("yorvane-program-files-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path Touch(const fs::path& relative) {
    const fs::path path = root_ / relative;
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "x";
    return path;
  }

  fs::path root_;
};

TEST_F(ProgramFiles, the_build_folder_the_installed_tree_and_neither) {
  struct Case {
    std::vector<const char*> Files;  // made under the root
    const char* Name;                // looked up for the program in root/bin
    const char* Found;               // expected, relative to the root
  };
  for (const Case& c : std::vector<Case>{
           // The build folder: the file beside the executable.
           {{"bin/HistEvnts.txt"}, "HistEvnts.txt", "bin/HistEvnts.txt"},
           {{"bin/help/yrv01.htm"}, "help/yrv01.htm", "bin/help/yrv01.htm"},
           // An installed tree: share/yorvane beside bin.
           {{"share/yorvane/HistEvnts.txt"}, "HistEvnts.txt", "share/yorvane/HistEvnts.txt"},
           {{"share/yorvane/examples/harrow.ged"}, "examples/harrow.ged", "share/yorvane/examples/harrow.ged"},
           {{"share/yorvane/help/yrv01.htm"}, "help", "share/yorvane/help"},
           // Both: the one beside wins, so a build folder inside a prefix still uses its own files.
           {{"bin/HistEvnts.txt", "share/yorvane/HistEvnts.txt"}, "HistEvnts.txt", "bin/HistEvnts.txt"},
           // Neither: the place beside the executable, which a message can name.
           {{}, "HistEvnts.txt", "bin/HistEvnts.txt"},
           // Another program's data folder is not ours.
           {{"share/other/HistEvnts.txt"}, "HistEvnts.txt", "bin/HistEvnts.txt"},
       }) {
    fs::remove_all(root_);
    fs::create_directories(root_ / "bin");
    for (const char* file : c.Files) Touch(file);
    EXPECT_EQ(ProgramFile(root_ / "bin", c.Name), root_ / c.Found) << c.Name << " with " << c.Files.size() << " files";
  }
}

TEST_F(ProgramFiles, a_moved_tree_finds_its_files_where_it_now_is) {
  Touch("first/share/yorvane/HistEvnts.txt");
  fs::create_directories(root_ / "first/bin");
  fs::rename(root_ / "first", root_ / "moved");
  EXPECT_EQ(ProgramFile(root_ / "moved/bin", "HistEvnts.txt"), root_ / "moved/share/yorvane/HistEvnts.txt");
}

TEST(ProgramFolder, is_the_folder_of_the_running_test_program) {
  const fs::path bin = fs::canonical(YORVANE_BIN_DIR);
  EXPECT_EQ(ProgramFolder(), bin);
  // The historic events list sits beside the programs of the build folder.
  EXPECT_EQ(ProgramFile("HistEvnts.txt"), bin / "HistEvnts.txt");
}

}  // namespace
}  // namespace yorvane
