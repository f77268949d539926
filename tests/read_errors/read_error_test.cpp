// A read error part-way through a GEDCOM file is an error, never a shorter file. The system's read() is
// stood in for in this test program (an executable's own symbol comes before the C library's), so that it
// fails once a given number of bytes of the file has been read.
#include <dlfcn.h>
#include <sys/types.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <string>

#include "family/ged_loader.h"
#include "family/ged_read_error.h"
#include "support/temp_file.h"
#include "timeline/build.h"
#include "timeline/open_file.h"

// The sanitizers stand in for read() themselves.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define YORVANE_NO_READ_STAND_IN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define YORVANE_NO_READ_STAND_IN 1
#endif
#endif

namespace {

// Reads of a regular file fail with EIO from this offset on; negative: reads never fail.
long g_failAfter = -1;

}  // namespace

#ifndef YORVANE_NO_READ_STAND_IN
extern "C" ssize_t read(int fd, void* buffer, size_t count) {
  using TRead = ssize_t (*)(int, void*, size_t);
  static const auto real = reinterpret_cast<TRead>(dlsym(RTLD_NEXT, "read"));
  const off_t at = g_failAfter >= 0 ? lseek(fd, 0, SEEK_CUR) : -1;
  if (at >= 0) {
    if (at >= g_failAfter) {
      errno = EIO;
      return -1;
    }
    count = std::min<size_t>(count, static_cast<size_t>(g_failAfter - at));
  }
  return real(fd, buffer, count);
}
#endif

namespace yorvane {
namespace {

using testing::TTempFile;

// A file of many records, so that the reader reads it in several blocks.
std::string ManyRecords() {
  std::string text = "0 HEAD\n1 CHAR UTF-8\n";
  for (int i = 0; i < 20000; ++i) {
    text += "0 @I" + std::to_string(i) + "@ INDI\n1 NAME Person /Number" + std::to_string(i) + "/\n1 BIRT\n2 DATE 1850\n";
  }
  return text + "0 TRLR\n";
}

class ReadErrorTest : public ::testing::Test {
 protected:
  void SetUp() override {
#ifdef YORVANE_NO_READ_STAND_IN
    GTEST_SKIP() << "read() cannot be stood in for under a sanitizer";
#endif
  }
  void TearDown() override { g_failAfter = -1; }
  // Reads fail from the given byte of a file on.
  void FailAfter(long bytes) { g_failAfter = bytes; }
};

TEST_F(ReadErrorTest, error_part_way_names_the_file) {
  const TTempFile file(ManyRecords());
  FailAfter(200000);
  try {
    ReadGedRecords(file.Path());
    FAIL() << "a file cut short by a read error loaded";
  } catch (const EGedReadError& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot read the GEDCOM file \"" + file.Path() + "\"");
    EXPECT_EQ(e.FileName(), file.Path());
    // The line that could not be read lies within the bytes that were read.
    const std::string text = ManyRecords();
    EXPECT_GT(e.Line(), 1u);
    EXPECT_LE(e.Line(), static_cast<std::size_t>(std::count(text.begin(), text.begin() + 200000, '\n')) + 1);
  }
}

TEST_F(ReadErrorTest, failed_load_keeps_the_previous_file_and_its_timeline) {
  const TTempFile first("0 @I1@ INDI\n1 NAME Ann /Lee/\n1 BIRT\n2 DATE 1850\n");
  const TTempFile second(ManyRecords());
  const auto file = TOpenFile::Read(first.Path());
  TBuildRequest request;
  request.SubjectId = file->IdOfLine(file->SubjectLines().at(0)).value();
  TBuildWorkspace workspace;
  const auto timeline = Build(*file, request, workspace);
  const std::size_t rows = timeline->Rows().size();
  FailAfter(100000);
  EXPECT_THROW(TOpenFile::Read(second.Path()), std::runtime_error);
  g_failAfter = -1;
  EXPECT_EQ(file->FileName(), first.Path());
  EXPECT_EQ(file->SubjectLines(), (std::vector<std::string>{"Lee, Ann : I1"}));
  EXPECT_EQ(file->Records().Count(), 1u);
  EXPECT_EQ(timeline->Rows().size(), rows);
  EXPECT_EQ(timeline->SubjectTitle(), "Ann Lee (Id: I1)");
}

}  // namespace
}  // namespace yorvane
