// A list of items that never move, grown in large blocks backed by huge pages.
#pragma once

#include <cstddef>
#include <new>
#include <utility>
#include <vector>

#include "platform/large_pages.h"

namespace yorvane {

// A list that grows in blocks of about 4 MB, so its items never move and a large list costs few
// allocations. Items are made one by one as they are appended, so a small list touches little memory. For
// speed, every block after the first is backed by huge pages: a large list fills hundreds of megabytes, and
// with ordinary pages the kernel's page faults (and the misses of its address translation) cost more than
// filling the items.
template <typename T>
class TBlockList {
 public:
  TBlockList() = default;
  TBlockList(const TBlockList&) = delete;
  TBlockList& operator=(const TBlockList&) = delete;
  ~TBlockList() { clear(); }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T& operator[](std::size_t i) { return blocks_[i / kBlockSize][i % kBlockSize]; }
  const T& operator[](std::size_t i) const { return blocks_[i / kBlockSize][i % kBlockSize]; }
  T& back() { return (*this)[size_ - 1]; }
  // Appends an item made from the arguments and returns it.
  template <typename... TArgs>
  T& emplace_back(TArgs&&... args) {
    if (size_ == blocks_.size() * kBlockSize) {
      blocks_.reserve(blocks_.size() + 1);  // so that push_back below cannot throw and leak the block
      blocks_.push_back(static_cast<T*>(MapLargeBlock(kBlockBytes, !blocks_.empty())));
    }
    T* item = new (&blocks_[size_ / kBlockSize][size_ % kBlockSize]) T(std::forward<TArgs>(args)...);
    ++size_;
    return *item;
  }
  // Destroys the items and gives the blocks back.
  void clear() {
    Reset();
    for (T* block : blocks_) UnmapLargeBlock(block, kBlockBytes);
    blocks_.clear();
  }
  // Destroys the items and keeps the blocks, whose memory the next items then reuse.
  void Reset() {
    for (std::size_t i = 0; i < size_; ++i) (*this)[i].~T();
    size_ = 0;
  }

 private:
  static constexpr std::size_t kBlockSize = (4u << 20) / sizeof(T);  // items per block
  static constexpr std::size_t kBlockBytes = kBlockSize * sizeof(T);
  std::vector<T*> blocks_;
  std::size_t size_ = 0;
};

}  // namespace yorvane
