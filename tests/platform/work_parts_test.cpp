// Work cut into parts on threads: how many parts, which items each part gets, and a part's failure.
#include "platform/work_parts.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

namespace yorvane {
namespace {

TEST(WorkParts, parts_for_a_range) {
  struct Case {
    std::size_t Items;
    TWorkSharing Sharing;
    std::size_t Parts;
  };
  const Case cases[] = {
      {0, {.Threads = 4, .FewestPerPart = 1}, 1},         // an empty range is one part
      {3999, {.Threads = 2, .FewestPerPart = 4000}, 1},   // too short to share
      {8000, {.Threads = 2, .FewestPerPart = 4000}, 2},
      {7999, {.Threads = 2, .FewestPerPart = 4000}, 1},   // two parts would each be short
      {1000000, {.Threads = 8, .FewestPerPart = 4000}, 8},
      {5, {.Threads = 8, .FewestPerPart = 1}, 5},         // never more parts than items
      {5, {.Threads = 8, .FewestPerPart = 0}, 5},
      {100, {.Threads = 0, .FewestPerPart = 1}, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.Sharing.PartsFor(c.Items), c.Parts) << c.Items << " items, " << c.Sharing.Threads << " threads";
  }
}

TEST(WorkParts, every_item_falls_in_one_part_done_on_a_thread_of_its_own) {
  for (const auto& [items, parts] : {std::pair<std::size_t, std::size_t>{10, 3}, {7, 7}, {1000, 4}, {0, 1}}) {
    std::vector<std::pair<std::size_t, std::size_t>> ranges(parts);
    std::vector<std::thread::id> threads(parts);
    std::vector<std::atomic<int>> visits(items);
    ForEachPart(items, parts, [&](std::size_t p, std::size_t begin, std::size_t end) {
      ranges[p] = {begin, end};
      threads[p] = std::this_thread::get_id();
      for (std::size_t i = begin; i < end; ++i) ++visits[i];
    });
    std::size_t next = 0;
    for (std::size_t p = 0; p < parts; ++p) {
      EXPECT_EQ(ranges[p].first, next) << "part " << p << " of " << parts;
      EXPECT_LE(ranges[p].second - ranges[p].first, items / parts + 1);
      next = ranges[p].second;
      if (p > 0) {
        EXPECT_NE(threads[p], threads[0]);
      }
    }
    EXPECT_EQ(next, items);
    EXPECT_EQ(threads[0], std::this_thread::get_id());  // the first part on the calling thread
    for (const auto& count : visits) EXPECT_EQ(count, 1);
  }
}

TEST(WorkParts, failure_of_a_part_is_thrown_after_every_part_has_ended) {
  std::atomic<int> ended{0};
  try {
    ForEachPart(4, 4, [&](std::size_t p, std::size_t, std::size_t) {
      if (p >= 2) throw std::runtime_error("part " + std::to_string(p));
      ++ended;
    });
    FAIL() << "no exception";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "part 2");  // the first failing part in part order
  }
  EXPECT_EQ(ended, 2);
}

}  // namespace
}  // namespace yorvane
