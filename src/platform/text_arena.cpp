// The text arena.
#include "platform/text_arena.h"

namespace yorvane {

char* TTextArena::Allocate(std::vector<TBlock>& blocks, std::size_t size) {
  blocks.reserve(blocks.size() + 1);  // so that the block cannot be lost to a failing push_back
  char* bytes = static_cast<char*>(memory_->allocate(size, 1));
  blocks.push_back({bytes, size});
  return bytes;
}

std::string_view TTextArena::KeepInNewBlock(std::string_view text) {
  if (text.size() > blockBytes_ / 4) {
    // The block being filled goes on being filled.
    char* at = Allocate(long_, text.size());
    std::memcpy(at, text.data(), text.size());
    return {at, text.size()};
  }
  // The next block: one kept from before a Clear, or a new one.
  if (next_ != nullptr) ++current_;
  next_ = current_ < blocks_.size() ? blocks_[current_].Bytes : Allocate(blocks_, blockBytes_);
  room_ = blockBytes_;
  return Keep(text);
}

void TTextArena::Release() {
  Clear();
  for (const TBlock& block : blocks_) memory_->deallocate(block.Bytes, block.Size, 1);
  blocks_.clear();
}

TTextArena& TTextArena::operator=(TTextArena&& other) noexcept {
  if (this == &other) return *this;
  Release();
  blockBytes_ = other.blockBytes_;
  memory_ = other.memory_;
  blocks_ = std::exchange(other.blocks_, {});
  long_ = std::exchange(other.long_, {});
  current_ = std::exchange(other.current_, 0);
  next_ = std::exchange(other.next_, nullptr);
  room_ = std::exchange(other.room_, 0);
  return *this;
}

void TTextArena::Clear() {
  for (const TBlock& block : long_) memory_->deallocate(block.Bytes, block.Size, 1);
  long_.clear();
  current_ = 0;
  next_ = nullptr;
  room_ = 0;
}

}  // namespace yorvane
