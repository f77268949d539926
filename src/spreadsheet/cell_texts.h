// The texts of a worksheet's cells, copied end to end into blocks that never move: a sheet of a million rows
// holds millions of texts without an allocation each, and a cell keeps a view of its text.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace yorvane {

class TCellTexts {
 public:
  TCellTexts() = default;
  TCellTexts(TCellTexts&&) noexcept = default;
  TCellTexts& operator=(TCellTexts&&) noexcept = default;

  // A copy of the text that lives until Clear or the end of the store.
  std::string_view Keep(std::string_view text);
  // Forgets every text; the blocks of ordinary size stay for the next texts.
  void Clear();

 private:
  static constexpr std::size_t kBlockBytes = 256 * 1024;

  struct TBlock {
    std::unique_ptr<char[]> Bytes;
    std::size_t Size = 0;
  };
  std::vector<TBlock> blocks_;  // blocks of kBlockBytes, filled in order
  std::vector<TBlock> long_;    // a block of its own for each long text
  std::size_t current_ = 0;     // the block being filled
  std::size_t used_ = 0;        // bytes used in it
};

}  // namespace yorvane
