// The cell text store.
#include "spreadsheet/cell_texts.h"

#include <cstring>

namespace yorvane {

std::string_view TCellTexts::KeepInNewBlock(std::string_view text) {
  if (text.size() > kBlockBytes / 4) {
    long_.push_back({std::make_unique_for_overwrite<char[]>(text.size()), text.size()});
    std::memcpy(long_.back().Bytes.get(), text.data(), text.size());
    return {long_.back().Bytes.get(), text.size()};
  }
  // The next block: one kept from before a Clear, or a new one.
  if (next_ != nullptr) ++current_;
  if (current_ == blocks_.size()) blocks_.push_back({std::make_unique_for_overwrite<char[]>(kBlockBytes), kBlockBytes});
  next_ = blocks_[current_].Bytes.get();
  room_ = kBlockBytes;
  return Keep(text);
}

TCellTexts& TCellTexts::operator=(TCellTexts&& other) noexcept {
  blocks_ = std::move(other.blocks_);
  long_ = std::move(other.long_);
  current_ = std::exchange(other.current_, 0);
  next_ = std::exchange(other.next_, nullptr);
  room_ = std::exchange(other.room_, 0);
  other.blocks_.clear();
  other.long_.clear();
  return *this;
}

void TCellTexts::Clear() {
  long_.clear();
  current_ = 0;
  next_ = nullptr;
  room_ = 0;
}

}  // namespace yorvane
