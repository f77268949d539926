// The text arena: kept texts are whole copies that stay valid as blocks are added, until Clear or the end of
// the arena; its memory comes in blocks of the size asked for, a long text in a block of its own, and Clear
// keeps the ordinary blocks for the next texts.
#include <gtest/gtest.h>

#include <memory>
#include <memory_resource>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/text_arena.h"

namespace yorvane {
namespace {

// A memory resource that counts what is taken from it and what is given back.
class TCountingMemory : public std::pmr::memory_resource {
 public:
  std::vector<std::size_t> Allocations;  // the size of each allocation, in order
  std::size_t Outstanding = 0;           // bytes taken and not yet given back
  std::size_t Blocks = 0;                // allocations not yet given back

 private:
  void* do_allocate(std::size_t bytes, std::size_t alignment) override {
    Allocations.push_back(bytes);
    Outstanding += bytes;
    ++Blocks;
    return std::pmr::new_delete_resource()->allocate(bytes, alignment);
  }
  void do_deallocate(void* p, std::size_t bytes, std::size_t alignment) override {
    Outstanding -= bytes;
    --Blocks;
    std::pmr::new_delete_resource()->deallocate(p, bytes, alignment);
  }
  bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }
};

// A text of the given size whose bytes tell it apart from the others of its size.
std::string TextOf(std::size_t size, unsigned seed) {
  std::string text(size, '\0');
  for (std::size_t i = 0; i < size; ++i) text[i] = static_cast<char>('a' + (seed * 7 + i) % 26);
  return text;
}

TEST(TextArena, keeps_a_copy_of_the_text) {
  TTextArena arena;
  std::string text = "Victoria Hanover";
  const std::string_view kept = arena.Keep(text);
  EXPECT_EQ(kept, "Victoria Hanover");
  EXPECT_NE(kept.data(), text.data());
  text.assign(text.size(), 'x');  // the original changes or goes; the copy does not
  text.clear();
  text.shrink_to_fit();
  EXPECT_EQ(kept, "Victoria Hanover");
}

TEST(TextArena, keeps_every_byte_including_nul_and_high_bytes) {
  TTextArena arena;
  const std::string text("a\0b\xff\x80 c\0", 8);
  EXPECT_EQ(arena.Keep(text), text);
}

TEST(TextArena, an_empty_text_is_an_empty_view_and_takes_no_memory) {
  TCountingMemory memory;
  TTextArena arena(64, &memory);
  EXPECT_TRUE(arena.Keep("").empty());
  EXPECT_TRUE(arena.Keep(std::string_view()).empty());
  EXPECT_TRUE(memory.Allocations.empty());
  // Between other texts too.
  const std::string_view before = arena.Keep("before");
  EXPECT_TRUE(arena.Keep("").empty());
  const std::string_view after = arena.Keep("after");
  EXPECT_EQ(before, "before");
  EXPECT_EQ(after, "after");
}

TEST(TextArena, takes_nothing_before_the_first_text) {
  TCountingMemory memory;
  { TTextArena arena(1024, &memory); }
  EXPECT_TRUE(memory.Allocations.empty());
}

TEST(TextArena, takes_its_memory_in_blocks_of_the_size_asked_for) {
  TCountingMemory memory;
  TTextArena arena(100, &memory);
  // 10 texts of 25 bytes (a quarter block, not longer) fill two blocks and begin a third.
  for (unsigned i = 0; i < 10; ++i) arena.Keep(TextOf(25, i));
  EXPECT_EQ(memory.Allocations, (std::vector<std::size_t>{100, 100, 100}));
}

TEST(TextArena, the_default_arena_keeps_texts_of_every_size) {
  TTextArena arena;
  const std::vector<std::size_t> sizes = {1, 2, 100, 64 * 1024 - 1, 64 * 1024, 64 * 1024 + 1, 200 * 1024,
                                          256 * 1024, 256 * 1024 + 1, 3 * 1024 * 1024, 7};
  std::vector<std::string_view> kept;
  for (std::size_t i = 0; i < sizes.size(); ++i) kept.push_back(arena.Keep(TextOf(sizes[i], i)));
  for (std::size_t i = 0; i < sizes.size(); ++i) EXPECT_EQ(kept[i], TextOf(sizes[i], i)) << sizes[i];
}

TEST(TextArena, views_stay_valid_as_blocks_are_added) {
  TTextArena arena(64);
  std::vector<std::string> texts;
  std::vector<std::string_view> kept;
  std::mt19937 random(20240611);
  for (unsigned i = 0; i < 20000; ++i) {
    texts.push_back(TextOf(random() % 17, i));  // 0 to 16 bytes: never longer than a quarter block
    kept.push_back(arena.Keep(texts.back()));
  }
  for (std::size_t i = 0; i < texts.size(); ++i) ASSERT_EQ(kept[i], texts[i]) << "text " << i;
}

TEST(TextArena, views_do_not_overlap) {
  TTextArena arena(50);
  std::vector<std::string_view> kept;
  for (unsigned i = 0; i < 200; ++i) kept.push_back(arena.Keep(TextOf(1 + i % 12, i)));
  for (unsigned i = 0; i < kept.size(); ++i) EXPECT_EQ(kept[i], TextOf(1 + i % 12, i));
  for (std::size_t i = 0; i + 1 < kept.size(); ++i) {
    for (std::size_t j = i + 1; j < kept.size(); ++j) {
      const bool apart = kept[i].data() + kept[i].size() <= kept[j].data() ||
                         kept[j].data() + kept[j].size() <= kept[i].data();
      ASSERT_TRUE(apart) << "texts " << i << " and " << j;
    }
  }
}

TEST(TextArena, a_text_that_fills_the_rest_of_a_block_exactly) {
  TCountingMemory memory;
  TTextArena arena(40, &memory);
  const std::string_view first = arena.Keep(TextOf(10, 1));
  const std::string_view second = arena.Keep(TextOf(10, 2));
  const std::string_view third = arena.Keep(TextOf(10, 3));
  const std::string_view fourth = arena.Keep(TextOf(10, 4));  // the block is now full
  EXPECT_EQ(memory.Allocations.size(), 1u);
  const std::string_view fifth = arena.Keep(TextOf(1, 5));
  EXPECT_EQ(memory.Allocations.size(), 2u);
  EXPECT_EQ(first, TextOf(10, 1));
  EXPECT_EQ(second, TextOf(10, 2));
  EXPECT_EQ(third, TextOf(10, 3));
  EXPECT_EQ(fourth, TextOf(10, 4));
  EXPECT_EQ(fifth, TextOf(1, 5));
}

TEST(TextArena, a_text_longer_than_a_block_is_kept_whole_in_a_block_of_its_own) {
  TCountingMemory memory;
  TTextArena arena(64, &memory);
  const std::string longText = TextOf(1000, 9);
  const std::string_view kept = arena.Keep(longText);
  EXPECT_EQ(kept, longText);
  EXPECT_EQ(memory.Allocations, std::vector<std::size_t>{1000});
  // Short texts before and after it stay as they were.
  const std::string_view shortText = arena.Keep("short");
  EXPECT_EQ(arena.Keep(TextOf(5000, 10)), TextOf(5000, 10));
  EXPECT_EQ(shortText, "short");
  EXPECT_EQ(kept, longText);
}

TEST(TextArena, a_long_text_leaves_the_block_being_filled_for_the_short_ones) {
  TCountingMemory memory;
  TTextArena arena(100, &memory);
  for (unsigned i = 0; i < 3; ++i) arena.Keep(TextOf(20, i));  // a block of 100, 40 bytes left
  // Longer than a quarter block and longer than the room left: a block of its own.
  EXPECT_EQ(arena.Keep(TextOf(50, 2)), TextOf(50, 2));
  EXPECT_EQ(memory.Allocations, (std::vector<std::size_t>{100, 50}));
  // The 40 bytes left in the first block still take short texts.
  std::vector<std::string_view> kept;
  for (unsigned i = 0; i < 4; ++i) kept.push_back(arena.Keep(TextOf(10, i + 10)));
  EXPECT_EQ(memory.Allocations, (std::vector<std::size_t>{100, 50}));
  for (unsigned i = 0; i < 4; ++i) EXPECT_EQ(kept[i], TextOf(10, i + 10));
}

TEST(TextArena, a_text_of_a_quarter_block_goes_among_the_others) {
  TCountingMemory memory;
  TTextArena arena(100, &memory);
  for (unsigned i = 0; i < 9; ++i) EXPECT_EQ(arena.Keep(TextOf(25, i)), TextOf(25, i));
  for (std::size_t size : memory.Allocations) EXPECT_EQ(size, 100u);
  EXPECT_EQ(memory.Allocations.size(), 3u);
}

TEST(TextArena, clear_keeps_the_ordinary_blocks_for_the_next_texts) {
  TCountingMemory memory;
  TTextArena arena(100, &memory);
  for (unsigned i = 0; i < 20; ++i) arena.Keep(TextOf(20, i));  // four blocks of 100
  arena.Keep(TextOf(300, 99));                                  // and one of its own
  ASSERT_EQ(memory.Blocks, 5u);
  arena.Clear();
  EXPECT_EQ(memory.Outstanding, 400u);  // the long text's block is given back, the four others kept
  EXPECT_EQ(memory.Blocks, 4u);

  // The same amount of short text again takes no new memory, and reads back whole.
  const std::size_t taken = memory.Allocations.size();
  std::vector<std::string_view> kept;
  for (unsigned i = 0; i < 20; ++i) kept.push_back(arena.Keep(TextOf(20, i + 100)));
  EXPECT_EQ(memory.Allocations.size(), taken);
  for (unsigned i = 0; i < 20; ++i) EXPECT_EQ(kept[i], TextOf(20, i + 100));

  // More than before takes new blocks beyond the kept ones.
  for (unsigned i = 0; i < 10; ++i) kept.push_back(arena.Keep(TextOf(20, i + 200)));
  EXPECT_EQ(memory.Allocations.size(), taken + 2);
  for (unsigned i = 0; i < 20; ++i) EXPECT_EQ(kept[i], TextOf(20, i + 100));
  for (unsigned i = 0; i < 10; ++i) EXPECT_EQ(kept[20 + i], TextOf(20, i + 200));
}

TEST(TextArena, rounds_of_the_same_texts_between_clears_take_no_more_memory) {
  TCountingMemory memory;
  TTextArena arena(256, &memory);
  std::size_t firstRound = 0;
  for (unsigned round = 0; round < 50; ++round) {
    std::mt19937 sizes(7);  // the same sizes every round, other bytes
    std::vector<std::string> texts;
    std::vector<std::string_view> kept;
    for (unsigned i = 0; i < 300; ++i) {
      texts.push_back(TextOf(sizes() % 65, round * 1000 + i));  // up to a quarter block
      kept.push_back(arena.Keep(texts.back()));
    }
    for (std::size_t i = 0; i < texts.size(); ++i) ASSERT_EQ(kept[i], texts[i]);
    if (round == 0) firstRound = memory.Allocations.size();
    EXPECT_EQ(memory.Allocations.size(), firstRound) << "round " << round;
    arena.Clear();
  }
  EXPECT_GT(firstRound, 10u);
}

TEST(TextArena, clear_on_an_empty_arena_and_twice) {
  TCountingMemory memory;
  TTextArena arena(64, &memory);
  arena.Clear();
  arena.Clear();
  EXPECT_EQ(arena.Keep("after"), "after");
  arena.Clear();
  arena.Clear();
  EXPECT_EQ(arena.Keep("again"), "again");
  EXPECT_EQ(memory.Blocks, 1u);
}

TEST(TextArena, gives_all_its_memory_back_at_its_end) {
  TCountingMemory memory;
  {
    TTextArena arena(128, &memory);
    for (unsigned i = 0; i < 100; ++i) arena.Keep(TextOf(i % 50, i));
    arena.Keep(TextOf(1000, 1));
    arena.Clear();
    for (unsigned i = 0; i < 10; ++i) arena.Keep(TextOf(30, i));
    arena.Keep(TextOf(500, 2));
    EXPECT_GT(memory.Outstanding, 0u);
  }
  EXPECT_EQ(memory.Outstanding, 0u);
  EXPECT_EQ(memory.Blocks, 0u);
}

TEST(TextArena, a_moved_arena_keeps_the_texts_and_the_one_moved_from_is_empty) {
  TCountingMemory memory;
  auto from = std::make_unique<TTextArena>(64, &memory);
  const std::string_view shortText = from->Keep("short");
  const std::string_view longText = from->Keep(TextOf(200, 3));
  TTextArena to(std::move(*from));
  EXPECT_EQ(memory.Outstanding, 64u + 200u);  // nothing given back or taken by the move
  from.reset();                                // the end of the moved-from arena frees nothing of the texts
  EXPECT_EQ(memory.Outstanding, 64u + 200u);
  EXPECT_EQ(shortText, "short");
  EXPECT_EQ(longText, TextOf(200, 3));
  // The new owner goes on filling, and frees it all at its end.
  EXPECT_EQ(to.Keep("more"), "more");
  EXPECT_EQ(shortText, "short");
}

TEST(TextArena, an_arena_moved_from_can_be_used_again) {
  TCountingMemory memory;
  TTextArena from(64, &memory);
  from.Keep("first");
  TTextArena to(std::move(from));
  const std::string_view again = from.Keep("again");  // NOLINT(bugprone-use-after-move): it is empty, not gone
  EXPECT_EQ(again, "again");
  EXPECT_EQ(memory.Blocks, 2u);  // a new block for it: the one it had went with the move
}

TEST(TextArena, move_assignment_gives_back_what_the_target_held) {
  TCountingMemory memory;
  TTextArena target(64, &memory);
  target.Keep("old");
  target.Keep(TextOf(100, 1));
  TTextArena source(32, &memory);
  const std::string_view kept = source.Keep("kept");
  ASSERT_EQ(memory.Outstanding, 64u + 100u + 32u);
  target = std::move(source);
  EXPECT_EQ(memory.Outstanding, 32u);
  EXPECT_EQ(kept, "kept");
  // The target now takes blocks of the source's size.
  for (unsigned i = 0; i < 8; ++i) target.Keep(TextOf(8, i));
  for (std::size_t i = 3; i < memory.Allocations.size(); ++i) EXPECT_EQ(memory.Allocations[i], 32u);
}

TEST(TextArena, move_assignment_to_itself_keeps_the_texts) {
  TTextArena arena(64);
  const std::string_view kept = arena.Keep("stays");
  TTextArena& same = arena;
  arena = std::move(same);
  EXPECT_EQ(kept, "stays");
  EXPECT_EQ(arena.Keep("more"), "more");
}

}  // namespace
}  // namespace yorvane
