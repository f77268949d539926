// Marking memory for huge pages: only the whole huge pages within a range are marked (the ends of a range may
// belong to other allocations, which keep their ordinary pages), and a list given room on huge pages keeps its
// items and is not moved when it has the room already.
#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/huge_page_memory.h"

namespace yorvane {
namespace {

// Whether the mapping that holds the address is marked for huge pages ("hg" among its VmFlags in
// /proc/self/smaps).
bool MarkedForHugePages(const void* address) {
  const auto at = reinterpret_cast<std::uintptr_t>(address);
  std::ifstream smaps("/proc/self/smaps");
  std::string line;
  bool inside = false;
  while (std::getline(smaps, line)) {
    std::uintptr_t from = 0, to = 0;
    char dash = 0;
    std::istringstream head(line);
    if (head >> std::hex >> from >> dash >> to && dash == '-') {
      inside = from <= at && at < to;
    } else if (inside && line.rfind("VmFlags:", 0) == 0) {
      return (line + " ").find(" hg ") != std::string::npos;
    }
  }
  return false;
}

// An anonymous mapping of four huge pages that starts on a huge page.
class THugePageAdvice : public ::testing::Test {
 protected:
  void SetUp() override {
    mapped_ = ::mmap(nullptr, 5 * kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(mapped_, MAP_FAILED);
    const auto start = reinterpret_cast<std::uintptr_t>(mapped_);
    base_ = reinterpret_cast<char*>((start + kHugePage - 1) / kHugePage * kHugePage);
  }
  void TearDown() override { ::munmap(mapped_, 5 * kHugePage); }

  void* mapped_ = nullptr;
  char* base_ = nullptr;
};

TEST_F(THugePageAdvice, MarksOnlyTheWholeHugePagesWithinTheRange) {
  // Probe the system first: without transparent huge pages there is nothing to mark.
  if (::madvise(base_ + 3 * kHugePage, kHugePage, MADV_HUGEPAGE) != 0) GTEST_SKIP() << "no huge pages here";
  // From 1 KB into the first huge page to 1 KB into the third: only the second is whole within it.
  AdviseHugePages(base_ + 1024, 2 * kHugePage);
  EXPECT_FALSE(MarkedForHugePages(base_));
  EXPECT_FALSE(MarkedForHugePages(base_ + kHugePage - 1));
  EXPECT_TRUE(MarkedForHugePages(base_ + kHugePage));
  EXPECT_TRUE(MarkedForHugePages(base_ + 2 * kHugePage - 1));
  EXPECT_FALSE(MarkedForHugePages(base_ + 2 * kHugePage));
  // Less than a huge page, even one that crosses a boundary: nothing.
  AdviseHugePages(base_ + 2 * kHugePage + 1, kHugePage - 1);
  AdviseHugePages(base_ + 2 * kHugePage - 4096, 8192);
  EXPECT_FALSE(MarkedForHugePages(base_ + 2 * kHugePage));
  EXPECT_FALSE(MarkedForHugePages(base_ + kHugePage - 1));
  // The memory stays usable throughout.
  for (std::size_t at = 0; at < 3 * kHugePage; at += 4096) base_[at] = 1;
}

TEST(ReserveOnHugePages, GivesRoomKeepingTheItemsAndMovesNothingThatHasRoom) {
  struct TCase {
    std::size_t Items;     // items in the list before
    std::size_t Reserved;  // its room before
    std::size_t Asked;
  };
  for (const TCase c : {TCase{0, 0, 0}, TCase{0, 0, 3 * kHugePage / sizeof(uint64_t)}, TCase{5, 5, 1000000},
                        TCase{10, 2000000, 1000000}, TCase{10, 1000, 1000}}) {
    std::vector<uint64_t> list;
    list.reserve(c.Reserved);
    for (std::size_t i = 0; i < c.Items; ++i) list.push_back(i * 7);
    const uint64_t* before = list.data();
    const std::size_t roomBefore = list.capacity();
    ReserveOnHugePages(list, c.Asked);
    SCOPED_TRACE(c.Asked);
    EXPECT_GE(list.capacity(), c.Asked);
    if (c.Asked <= roomBefore) {
      EXPECT_EQ(list.data(), before);
      EXPECT_EQ(list.capacity(), roomBefore);
    }
    ASSERT_EQ(list.size(), c.Items);
    for (std::size_t i = 0; i < c.Items; ++i) EXPECT_EQ(list[i], i * 7);
    list.resize(c.Asked, 3);  // the room is there to be written
    if (c.Asked > c.Items) {
      EXPECT_EQ(list.back(), 3u);
    }
  }
}

}  // namespace
}  // namespace yorvane
