// Large blocks over mmap, aligned so that huge pages can back them.
#include "platform/large_pages.h"

#include <sys/mman.h>
#include <unistd.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cstdint>
#include <new>

namespace yorvane {
namespace {

constexpr std::size_t kHugePage = 2 * 1024 * 1024;

std::size_t RoundUp(std::size_t bytes) { return (bytes + kHugePage - 1) / kHugePage * kHugePage; }

}  // namespace

void* MapLargeBlock(std::size_t bytes, bool hugePages) {
  const std::size_t size = RoundUp(bytes);
  // Map one huge page more than needed and cut the ends off, leaving a block aligned to a huge page.
  void* mapped = ::mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  const auto start = reinterpret_cast<std::uintptr_t>(mapped);
  const std::uintptr_t aligned = (start + kHugePage - 1) / kHugePage * kHugePage;
  if (aligned > start) ::munmap(mapped, aligned - start);
  const std::uintptr_t tail = start + size + kHugePage - (aligned + size);
  if (tail > 0) ::munmap(reinterpret_cast<void*>(aligned + size), tail);
  void* block = reinterpret_cast<void*>(aligned);
  // Only a hint: where huge pages are off, the block simply has ordinary pages.
  if (hugePages) ::madvise(block, size, MADV_HUGEPAGE);
  return block;
}

void UnmapLargeBlock(void* block, std::size_t bytes) noexcept {
  if (block) ::munmap(block, RoundUp(bytes));
}

#if defined(__GLIBC__)

namespace {

constexpr std::size_t kSmallestRoom = 32 * 1024 * 1024;  // below this, ordinary growth costs little
constexpr int kDefaultTopPad = 128 * 1024;                // glibc's own M_TOP_PAD
constexpr int kDefaultMmapMax = 65536;                    // glibc's own M_MMAP_MAX

}  // namespace

THeapRoom::THeapRoom(std::size_t bytes) {
  if (bytes < kSmallestRoom) return;
  active_ = true;
  const auto pad = static_cast<int>(std::min<std::size_t>(bytes, 1u << 30));
  // The heap now grows by pad beyond each request and keeps pad free when it shrinks.
  mallopt(M_TOP_PAD, pad);
  // One allocation larger than the free top of the heap makes it grow now. It must come from the heap, not
  // from a mapping of its own, for the time of the call.
  auto* before = static_cast<char*>(sbrk(0));
  mallopt(M_MMAP_MAX, 0);
  // Kept in a volatile so that the compiler cannot drop the allocation and its release as unused.
  static void* volatile probe;
  probe = malloc(mallinfo2().keepcost + 4096);
  mallopt(M_MMAP_MAX, kDefaultMmapMax);
  auto* after = static_cast<char*>(sbrk(0));
  free(probe);
  probe = nullptr;
  // Huge pages for the new room; the page holding the probe's header is already touched and stays small.
  const auto start = (reinterpret_cast<std::uintptr_t>(before) + kHugePage - 1) / kHugePage * kHugePage;
  const auto end = reinterpret_cast<std::uintptr_t>(after) / kHugePage * kHugePage;
  if (before != reinterpret_cast<char*>(-1) && end > start) {
    ::madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
  }
}

THeapRoom::~THeapRoom() {
  if (!active_) return;
  mallopt(M_TOP_PAD, kDefaultTopPad);  // the heap gives back its free top again as it shrinks
}

#else

THeapRoom::THeapRoom(std::size_t) {}
THeapRoom::~THeapRoom() = default;

#endif

}  // namespace yorvane
