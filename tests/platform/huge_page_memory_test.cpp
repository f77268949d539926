// Marking memory for huge pages: only the whole huge pages within a range are marked (the ends of a range may
// belong to other allocations, which keep their ordinary pages), and a list given room on huge pages keeps its
// items and is not moved when it has the room already.
#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/huge_page_memory.h"
#include "platform/text_arena.h"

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

// Arenas on several threads carve their blocks from the same memory: every text stays as it was kept, requests
// keep their alignment, and one larger than a carved block has its own.
TEST(CarvedHugePages, ArenasOnSeveralThreadsKeepTheirTextsApart) {
  TCarvedHugePages memory;
  constexpr int kThreads = 4;
  std::vector<std::vector<std::string_view>> kept(kThreads);
  {
    std::vector<TTextArena> arenas;
    for (int t = 0; t < kThreads; ++t) arenas.emplace_back(64 * 1024, &memory);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&, t] {
        for (int i = 0; i < 20000; ++i) {
          // Mostly short texts, now and then one longer than a quarter block (a block of its own).
          const std::size_t size = i % 997 == 0 ? 40000 : 5 + i % 60;
          kept[t].push_back(arenas[t].Keep(std::string(size, static_cast<char>('a' + t))));
        }
      });
    }
    for (std::thread& thread : threads) thread.join();
    for (int t = 0; t < kThreads; ++t) {
      for (const std::string_view text : kept[t]) {
        ASSERT_EQ(text.find_first_not_of(static_cast<char>('a' + t)), std::string_view::npos);
      }
    }
  }
  std::pmr::memory_resource& resource = memory;
  for (const std::size_t alignment : {1u, 8u, 64u, 4096u}) {
    static_cast<void>(resource.allocate(3, 1));  // leaves the next byte unaligned
    const void* block = resource.allocate(100, alignment);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignment, 0u) << alignment;
  }
  // More than a carved block: its own, on a huge page, fully usable.
  auto* large = static_cast<char*>(resource.allocate(9 * kHugePage, 64));
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(large) % kHugePage, 0u);
  large[0] = large[9 * kHugePage - 1] = 1;
}

}  // namespace
}  // namespace yorvane
