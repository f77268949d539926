// Memory for large models: a request of a huge page or more is a block of its own, mapped aligned to a huge
// page and marked for huge pages (one page fault then serves 2 MB instead of 4 KB, which matters when a large
// file fills hundreds of megabytes); a smaller one comes from the heap.
#pragma once

#include <cstddef>
#include <memory_resource>
#include <mutex>
#include <vector>

namespace yorvane {

inline constexpr std::size_t kHugePage = 2 * 1024 * 1024;

class THugePageMemory final : public std::pmr::memory_resource {
 public:
  // One for everyone: the resource keeps nothing of its own.
  static THugePageMemory& Shared();

 private:
  void* do_allocate(std::size_t bytes, std::size_t alignment) override;
  void do_deallocate(void* block, std::size_t bytes, std::size_t alignment) override;
  bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }
};

// Memory for many arenas filled side by side, one a thread, whose texts all live as long as one owner: each
// request is carved, under a lock, from the next bytes of blocks of huge pages, so that the arenas' blocks lie
// end to end and the system faults in 2 MB at a time. Nothing is given back before the whole is destroyed.
class TCarvedHugePages final : public std::pmr::memory_resource {
 public:
  TCarvedHugePages() = default;
  ~TCarvedHugePages() override;
  TCarvedHugePages(const TCarvedHugePages&) = delete;
  TCarvedHugePages& operator=(const TCarvedHugePages&) = delete;

 private:
  void* do_allocate(std::size_t bytes, std::size_t alignment) override;
  void do_deallocate(void*, std::size_t, std::size_t) override {}
  bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }

  struct TBlock {
    void* Start;
    std::size_t Size;
  };
  std::mutex mutex_;
  std::vector<TBlock> blocks_;
  char* next_ = nullptr;  // the bytes not yet carved of the last block
  std::size_t room_ = 0;
};

// Marks the whole huge pages that lie within the bytes from start for huge pages, before they are first
// written. A hint: where the system gives no huge pages on request, or the range holds no whole huge page,
// the memory keeps its ordinary pages.
void AdviseHugePages(const void* start, std::size_t bytes);

// Makes room in the list for count items in all, in memory marked for huge pages, unless it has the room
// already. Room not written takes no memory from the system, so an upper bound costs nothing.
template <typename T, typename TAllocator>
void ReserveOnHugePages(std::vector<T, TAllocator>& list, std::size_t count) {
  if (count <= list.capacity()) return;
  list.reserve(count);
  AdviseHugePages(list.data(), list.capacity() * sizeof(T));
}

}  // namespace yorvane
