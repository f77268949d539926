// Safe save: the target is replaced only by a complete file; failures leave the old file and no temporary.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/safe_file.h"
#include "support/test_files.h"

namespace yorvane {
namespace {

namespace fs = std::filesystem;

using test::ReadFile;

std::size_t EntryCount(const fs::path& folder) {
  return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

class SafeFile : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::path(testing::TempDir()) / ("safe_file_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override {
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(folder);
  }
  fs::path folder;
};

TEST_F(SafeFile, creates_and_replaces_with_the_whole_content) {
  const fs::path file = folder / "timeline.csv";
  SaveBytesSafely(file.string(), std::string("first\0bytes", 11));
  EXPECT_EQ(ReadFile(file), std::string("first\0bytes", 11));
  SaveBytesSafely(file.string(), "second");
  EXPECT_EQ(ReadFile(file), "second");
  EXPECT_EQ(EntryCount(folder), 1u);
}

TEST_F(SafeFile, keeps_the_permissions_of_the_replaced_file) {
  const fs::path file = folder / "shared.xls";
  std::ofstream(file) << "old";
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                            fs::perms::others_read);
  SaveBytesSafely(file.string(), "new");
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
}

TEST_F(SafeFile, a_new_file_gets_the_permissions_the_umask_allows) {
  const mode_t old = ::umask(027);
  SaveBytesSafely((folder / "new.txt").string(), "x");
  ::umask(old);
  EXPECT_EQ(fs::status(folder / "new.txt").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(SafeFile, a_missing_folder_gives_an_error_naming_the_file) {
  const fs::path file = folder / "no such folder" / "x.ods";
  try {
    SaveBytesSafely(file.string(), "data");
    FAIL() << "no error";
  } catch (const EFileError& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot create \"" + file.string() + "\": No such file or directory");
  }
}

TEST_F(SafeFile, a_failing_replace_leaves_the_target_and_no_temporary) {
  // A folder of that name cannot be replaced by a file: the last step fails after the data was written.
  const fs::path target = folder / "report.xls";
  fs::create_directories(target / "inside");
  try {
    SaveBytesSafely(target.string(), "new content");
    FAIL() << "no error";
  } catch (const EFileError& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot replace \"" + target.string() + "\": Is a directory");
  }
  EXPECT_TRUE(fs::is_directory(target / "inside"));
  EXPECT_EQ(EntryCount(folder), 1u);
}

TEST_F(SafeFile, a_read_only_file_is_not_replaced) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may write any file";
  const fs::path file = folder / "locked.ods";
  std::ofstream(file) << "old";
  fs::permissions(file, fs::perms::owner_read);
  try {
    SaveBytesSafely(file.string(), "new");
    FAIL() << "no error";
  } catch (const EFileError& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot write \"" + file.string() + "\": Permission denied");
  }
  EXPECT_EQ(ReadFile(file), "old");
  EXPECT_EQ(EntryCount(folder), 1u);
}

TEST_F(SafeFile, a_full_disk_leaves_the_old_file_and_no_temporary) {
  // /dev/full is not a folder we can make temporaries in, so use a tiny file-size limit instead.
  const fs::path file = folder / "big.ods";
  std::ofstream(file) << "old content";
  struct rlimit old {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  struct rlimit small = old;
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  signal(SIGXFSZ, SIG_IGN);  // the write fails with EFBIG instead of killing the process
  std::string message;
  try {
    SaveBytesSafely(file.string(), std::string(100000, 'x'));
  } catch (const EFileError& e) {
    message = e.what();
  }
  setrlimit(RLIMIT_FSIZE, &old);
  EXPECT_EQ(message, "Cannot write \"" + file.string() + "\": File too large");
  EXPECT_EQ(ReadFile(file), "old content");
  EXPECT_EQ(EntryCount(folder), 1u);
}

TEST_F(SafeFile, refuses_an_existing_file_without_overwrite) {
  const fs::path file = folder / "there.xls";
  std::ofstream(file) << "old";
  try {
    SaveBytesSafely(file.string(), "new", false);
    FAIL() << "no error";
  } catch (const EFileError& e) {
    EXPECT_EQ(std::string(e.what()), "File \"" + file.string() + "\" already exists.");
  }
  EXPECT_EQ(ReadFile(file), "old");
  SaveBytesSafely((folder / "fresh.xls").string(), "new", false);
  EXPECT_EQ(ReadFile(folder / "fresh.xls"), "new");
  EXPECT_EQ(EntryCount(folder), 2u);
}

TEST_F(SafeFile, a_symbolic_link_keeps_pointing_at_the_new_content) {
  const fs::path real = folder / "real.csv";
  const fs::path link = folder / "link.csv";
  std::ofstream(real) << "old";
  fs::create_symlink(real, link);
  SaveBytesSafely(link.string(), "new");
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadFile(real), "new");
}

// Files saved in a group take their names only at the commit, all of them whole; a file that cannot take its
// name is told while the others take theirs; nothing of a group left uncommitted remains.
TEST_F(SafeFile, a_group_names_its_files_only_when_they_are_flushed) {
  const fs::path first = folder / "a.csv", second = folder / "b.csv", blocked = folder / "c.csv";
  fs::create_directories(blocked / "inside");  // a folder cannot be replaced by a file
  std::vector<TSaveGroup::TFailure> failures;
  {
    TSaveGroup group;
    group.Save(first.string(), "first");
    group.Save(second.string(), std::string(100000, 'x'));
    group.Save(blocked.string(), "third");
    EXPECT_EQ(group.Waiting(), 3u);
    EXPECT_FALSE(fs::exists(first));
    EXPECT_FALSE(fs::exists(second));
    failures = group.Commit();
    EXPECT_EQ(group.Waiting(), 0u);
  }
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].FileName, blocked.string());
  EXPECT_EQ(failures[0].Message, "Cannot replace \"" + blocked.string() + "\": Is a directory");
  EXPECT_EQ(ReadFile(first), "first");
  EXPECT_EQ(ReadFile(second), std::string(100000, 'x'));
  EXPECT_TRUE(fs::is_directory(blocked / "inside"));
  EXPECT_EQ(EntryCount(folder), 3u);  // no temporary file

  // A save beside a group is whole at once, never the group's; a group ended without a commit leaves nothing.
  {
    TSaveGroup group;
    group.Save((folder / "never.csv").string(), "lost");
    SaveBytesSafely((folder / "now.csv").string(), "now");
    EXPECT_EQ(ReadFile(folder / "now.csv"), "now");
    EXPECT_EQ(group.Waiting(), 1u);
  }
  EXPECT_FALSE(fs::exists(folder / "never.csv"));
  EXPECT_EQ(EntryCount(folder), 4u);
}

// A group refuses at once what a single save refuses, with the same message, and keeps nothing of it.
TEST_F(SafeFile, a_group_refuses_a_file_it_cannot_write_at_once) {
  const fs::path there = folder / "there.xls";
  std::ofstream(there) << "old";
  const struct {
    fs::path File;
    bool Overwrite;
    std::string Message;
  } cases[] = {
      {folder / "no such folder" / "x.ods", true,
       "Cannot create \"" + (folder / "no such folder" / "x.ods").string() + "\": No such file or directory"},
      {there, false, "File \"" + there.string() + "\" already exists."},
  };
  TSaveGroup group;
  for (const auto& c : cases) {
    try {
      group.Save(c.File.string(), "new", c.Overwrite);
      ADD_FAILURE() << "no error for " << c.File;
    } catch (const EFileError& e) {
      EXPECT_EQ(std::string(e.what()), c.Message);
    }
  }
  EXPECT_EQ(group.Waiting(), 0u);
  EXPECT_TRUE(group.Commit().empty());
  EXPECT_EQ(ReadFile(there), "old");
  EXPECT_EQ(EntryCount(folder), 1u);
}

// Groups on two threads at once keep to their own files: each commit names its own files and no other's.
TEST_F(SafeFile, groups_on_two_threads_commit_only_their_own_files) {
  const auto saveSome = [this](const std::string& prefix, std::vector<std::size_t>& waitingBeforeCommit) {
    TSaveGroup group;
    for (int i = 0; i < 20; ++i) {
      group.Save((folder / (prefix + std::to_string(i))).string(), prefix);
      waitingBeforeCommit.push_back(group.Waiting());
    }
    EXPECT_TRUE(group.Commit().empty());
  };
  std::vector<std::size_t> a, b;
  std::thread first(saveSome, "a", std::ref(a));
  std::thread second(saveSome, "b", std::ref(b));
  first.join();
  second.join();
  for (std::size_t i = 0; i < 20; ++i) {
    EXPECT_EQ(a[i], i + 1);
    EXPECT_EQ(b[i], i + 1);
    EXPECT_EQ(ReadFile(folder / ("a" + std::to_string(i))), "a");
    EXPECT_EQ(ReadFile(folder / ("b" + std::to_string(i))), "b");
  }
  EXPECT_EQ(EntryCount(folder), 40u);
}

}  // namespace
}  // namespace yorvane
