// Asking the system for huge pages under the large columns of a net.
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zellnetz {

// Large nets fill hundreds of megabytes of connections; with small pages
// every 4 KB of them costs a page fault. Huge pages are only a hint.
template <class T>
inline void preferHugePages(const std::vector<T>& column) {
#ifdef MADV_HUGEPAGE
  constexpr std::size_t kHugePage = std::size_t{2} << 20;
  const std::size_t bytes = column.capacity() * sizeof(T);
  if (bytes < 2 * kHugePage) return;
  // The advice covers the whole huge pages inside the block.
  auto* data = reinterpret_cast<char*>(const_cast<T*>(column.data()));
  const std::size_t misalignment = reinterpret_cast<std::uintptr_t>(data) % kHugePage;
  const std::size_t skip = misalignment == 0 ? 0 : kHugePage - misalignment;
  const std::size_t length = (bytes - skip) / kHugePage * kHugePage;
  if (length > 0) ::madvise(data + skip, length, MADV_HUGEPAGE);
#else
  (void)column;
#endif
}

// Reserves room for `count` entries, under huge pages where the block is large.
template <class T>
void reserveLarge(std::vector<T>& column, std::size_t count) {
  column.reserve(count);
  preferHugePages(column);
}

}  // namespace zellnetz
