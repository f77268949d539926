// Blocks aligned to huge pages for large models.
#include "platform/huge_page_memory.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

namespace yorvane {
namespace {

std::size_t Rounded(std::size_t bytes) { return (bytes + kHugePage - 1) / kHugePage * kHugePage; }

// The blocks carved: a few huge pages each, so that the system is asked for memory seldom.
constexpr std::size_t kCarvedBlock = 4 * kHugePage;

}  // namespace

THugePageMemory& THugePageMemory::Shared() {
  static THugePageMemory memory;
  return memory;
}

void AdviseHugePages(const void* start, std::size_t bytes) {
  const auto from = reinterpret_cast<std::uintptr_t>(start);
  const std::uintptr_t first = (from + kHugePage - 1) / kHugePage * kHugePage;
  const std::uintptr_t end = (from + bytes) / kHugePage * kHugePage;
  if (end <= first) return;
  ::madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
}

void* THugePageMemory::do_allocate(std::size_t bytes, std::size_t alignment) {
  if (bytes < kHugePage) return ::operator new(bytes, std::align_val_t(alignment));
  const std::size_t size = Rounded(bytes);
  // One huge page more than needed, with the ends cut off: a block aligned to a huge page.
  void* mapped = ::mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  const auto start = reinterpret_cast<std::uintptr_t>(mapped);
  const std::uintptr_t aligned = (start + kHugePage - 1) / kHugePage * kHugePage;
  if (aligned > start) ::munmap(mapped, aligned - start);
  if (const std::uintptr_t tail = start + size + kHugePage - (aligned + size); tail > 0) {
    ::munmap(reinterpret_cast<void*>(aligned + size), tail);
  }
  void* block = reinterpret_cast<void*>(aligned);
  ::madvise(block, size, MADV_HUGEPAGE);  // a hint: without huge pages the block has ordinary pages
  return block;
}

void THugePageMemory::do_deallocate(void* block, std::size_t bytes, std::size_t alignment) {
  if (bytes < kHugePage) {
    ::operator delete(block, std::align_val_t(alignment));
  } else {
    ::munmap(block, Rounded(bytes));
  }
}

TCarvedHugePages::~TCarvedHugePages() {
  for (const TBlock& block : blocks_) THugePageMemory::Shared().deallocate(block.Start, block.Size);
}

void* TCarvedHugePages::do_allocate(std::size_t bytes, std::size_t alignment) {
  const std::lock_guard lock(mutex_);
  std::size_t skip = (alignment - reinterpret_cast<std::uintptr_t>(next_) % alignment) % alignment;
  if (next_ == nullptr || skip + bytes > room_) {
    // A request of more than half a block has a block of its own; the rest of the last block stays for the
    // next requests.
    const std::size_t size = bytes > kCarvedBlock / 2 ? Rounded(bytes) : kCarvedBlock;
    blocks_.reserve(blocks_.size() + 1);
    void* block = THugePageMemory::Shared().allocate(size, kHugePage);
    blocks_.push_back(TBlock{block, size});
    if (size != kCarvedBlock) return block;
    next_ = static_cast<char*>(block);
    room_ = size;
    skip = 0;
  }
  char* carved = next_ + skip;
  next_ = carved + bytes;
  room_ -= skip + bytes;
  return carved;
}

}  // namespace yorvane
