// Texts copied end to end into large blocks that never move, so that a view of a text stays valid as long as
// the arena (or until Clear): millions of short texts without an allocation each. The family model keeps the
// texts of a file in one, a worksheet the texts of its cells, the core the texts of its grid rows.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory_resource>
#include <string_view>
#include <utility>
#include <vector>

namespace yorvane {

class TTextArena {
 public:
  // Blocks of blockBytes from memory; a text longer than a quarter block takes a block of its own.
  explicit TTextArena(std::size_t blockBytes = 256 * 1024,
                      std::pmr::memory_resource* memory = std::pmr::new_delete_resource())
      : blockBytes_(blockBytes), memory_(memory) {}
  ~TTextArena() { Release(); }
  TTextArena(const TTextArena&) = delete;
  TTextArena& operator=(const TTextArena&) = delete;
  // An arena moved from is empty.
  TTextArena(TTextArena&& other) noexcept : blockBytes_(other.blockBytes_), memory_(other.memory_) {
    *this = std::move(other);
  }
  TTextArena& operator=(TTextArena&& other) noexcept;

  // A copy of the text that lives until Clear or the end of the arena.
  std::string_view Keep(std::string_view text) {
    if (text.empty()) return {};
    if (text.size() > room_) return KeepInNewBlock(text);
    char* at = next_;
    std::memcpy(at, text.data(), text.size());
    next_ += text.size();
    room_ -= text.size();
    return {at, text.size()};
  }
  // Forgets every text; the blocks of ordinary size stay for the next texts.
  void Clear();

 private:
  struct TBlock {
    char* Bytes;
    std::size_t Size;
  };

  std::string_view KeepInNewBlock(std::string_view text);
  char* Allocate(std::vector<TBlock>& blocks, std::size_t size);
  void Release();

  std::size_t blockBytes_;
  std::pmr::memory_resource* memory_;
  std::vector<TBlock> blocks_;  // blocks of blockBytes_, filled in order
  std::vector<TBlock> long_;    // a block of its own for each long text
  std::size_t current_ = 0;     // the block being filled, when there is one
  char* next_ = nullptr;        // where the next text goes in it
  std::size_t room_ = 0;        // the bytes left in it
};

}  // namespace yorvane
