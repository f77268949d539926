// Memory for large loads backed by transparent huge pages, where the system allows them: blocks for large
// lists taken straight from the kernel, and room made ahead in the heap.
#pragma once

#include <cstddef>

namespace yorvane {

// Maps bytes of zeroed memory, aligned to 2 MB. With hugePages, the kernel is asked to back it with 2 MB
// pages: one page fault then serves 512 ordinary pages, which matters when a large file fills hundreds of
// megabytes (a page fault costs far more than writing the page). Memory is taken only when first written.
// Throws std::bad_alloc when the memory cannot be mapped.
void* MapLargeBlock(std::size_t bytes, bool hugePages);

// Returns a block from MapLargeBlock with the same size.
void UnmapLargeBlock(void* block, std::size_t bytes) noexcept;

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
