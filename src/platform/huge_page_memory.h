// Memory for large models: a request of a huge page or more is a block of its own, mapped aligned to a huge
// page and marked for huge pages (one page fault then serves 2 MB instead of 4 KB, which matters when a large
// file fills hundreds of megabytes); a smaller one comes from the heap.
#pragma once

#include <cstddef>
#include <memory_resource>

namespace yorvane {

inline constexpr std::size_t kHugePage = 2 * 1024 * 1024;

class THugePageMemory final : public std::pmr::memory_resource {
 private:
  void* do_allocate(std::size_t bytes, std::size_t alignment) override;
  void do_deallocate(void* block, std::size_t bytes, std::size_t alignment) override;
  bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }
};

}  // namespace yorvane
