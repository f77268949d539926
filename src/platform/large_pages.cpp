// Large blocks over mmap, aligned so that huge pages can back them.
#include "platform/large_pages.h"

#include <sys/mman.h>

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

}  // namespace yorvane
