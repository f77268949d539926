// Memory for large loads backed by transparent huge pages, where the system allows them: blocks for large
// lists taken straight from the kernel, and room made ahead in the heap.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace yorvane {

// Maps bytes of zeroed memory, aligned to 2 MB. With hugePages, the kernel is asked to back it with 2 MB
// pages: one page fault then serves 512 ordinary pages, which matters when a large file fills hundreds of
// megabytes (a page fault costs far more than writing the page). Memory is taken only when first written.
// Throws std::bad_alloc when the memory cannot be mapped.
void* MapLargeBlock(std::size_t bytes, bool hugePages);

// Returns a block from MapLargeBlock with the same size.
void UnmapLargeBlock(void* block, std::size_t bytes) noexcept;

// An allocator for containers that may grow large: a buffer of 2 MB or more is a block of its own backed by
// huge pages (MapLargeBlock), a smaller one comes from the heap. A vector of millions of items, read or
// written all over, then takes fewer page faults and far fewer misses of the address translation.
template <typename T>
struct TLargePageAllocator {
  using value_type = T;

  TLargePageAllocator() = default;
  template <typename U>
  TLargePageAllocator(const TLargePageAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) {
    const std::size_t bytes = n * sizeof(T);
    if (bytes >= kLargeBytes) return static_cast<T*>(MapLargeBlock(bytes, true));
    return std::allocator<T>().allocate(n);
  }
  void deallocate(T* p, std::size_t n) noexcept {
    const std::size_t bytes = n * sizeof(T);
    if (bytes >= kLargeBytes) {
      UnmapLargeBlock(p, bytes);
    } else {
      std::allocator<T>().deallocate(p, n);
    }
  }
  template <typename U>
  bool operator==(const TLargePageAllocator<U>&) const noexcept {
    return true;
  }

 private:
  static constexpr std::size_t kLargeBytes = 2 * 1024 * 1024;
};

// A vector whose large buffers are backed by huge pages.
template <typename T>
using TLargeVector = std::vector<T, TLargePageAllocator<T>>;

// While it lives, the heap that the small allocations come from (strings, vectors) has grown by about
// `bytes` in one step backed by huge pages, and keeps that room: for speed when a large file is loaded, where
// otherwise every 4 KB of new strings costs a page fault. Room never written takes no memory, and once the
// object is gone the heap gives back its free top again as it shrinks. Does nothing for a small size, or
// where the C library is not glibc.
class THeapRoom {
 public:
  explicit THeapRoom(std::size_t bytes);
  ~THeapRoom();
  THeapRoom(const THeapRoom&) = delete;
  THeapRoom& operator=(const THeapRoom&) = delete;

 private:
  bool active_ = false;
};

}  // namespace yorvane
