// The texts of a worksheet's cells, copied end to end into blocks that never move: a sheet of a million rows
// holds millions of texts without an allocation each, and a cell keeps a view of its text.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace yorvane {

class TCellTexts {
 public:
  TCellTexts() = default;
  // A store moved from is empty.
  TCellTexts(TCellTexts&& other) noexcept { *this = std::move(other); }
  TCellTexts& operator=(TCellTexts&& other) noexcept;

  // A copy of the text that lives until Clear or the end of the store.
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
  static constexpr std::size_t kBlockBytes = 256 * 1024;

  std::string_view KeepInNewBlock(std::string_view text);

  struct TBlock {
    std::unique_ptr<char[]> Bytes;
    std::size_t Size = 0;
  };
  std::vector<TBlock> blocks_;  // blocks of kBlockBytes, filled in order
  std::vector<TBlock> long_;    // a block of its own for each long text
  std::size_t current_ = 0;     // the block being filled, when there is one
  char* next_ = nullptr;        // where the next text goes in it
  std::size_t room_ = 0;        // the bytes left in it
};

}  // namespace yorvane
