// Memory for large lists, taken straight from the kernel and, past the first block of a list, backed by
// transparent huge pages where the system allows them.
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

}  // namespace yorvane
