// The packed name table: growing and probing.
#include "net/name_table.h"

#include <cassert>
#include <cstring>
#include <utility>

namespace zellnetz {

// Stores packed names in a power-of-two array with linear probing. reserve and assign keep it at
// most half full, so a probe is sure to reach an empty slot and end; no operation removes a name,
// so that slot proves the name absent.
void NameTable::reserve(std::size_t count) {
  int bits = bits_ == 0 ? 4 : bits_;
  while (count * 2 > (std::size_t{1} << bits)) ++bits;
  // 100 names need 200 slots, so bits reaches 8 (256 slots); a smaller count does not shrink the
  // table.
  if (bits != bits_) growTo(bits);
}

void NameTable::growTo(int bits) {
  std::vector<Slot> old = std::move(slots_);
  bits_ = bits;
  slots_.assign(std::size_t{1} << bits_, Slot{});
  const std::size_t mask = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (slot.cell == kNoCell) continue;
    // The home slot depends on bits_, so entries cannot simply keep their old places.
    std::size_t i = home(slot.key);
    while (slots_[i].cell != kNoCell) i = (i + 1) & mask;
    slots_[i] = slot;
  }
}

void NameTable::assign(std::string_view name, std::int32_t cell) {
  assert(cell != kNoCell);
  assert(name.size() <= kMaxNameLength);
  // At most half full, so probe runs stay short.
  if ((used_ + 1) * 2 > slots_.size()) growTo(bits_ == 0 ? 4 : bits_ + 1);
  const std::uint64_t key = pack(name);
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = home(key);
  while (slots_[i].cell != kNoCell && slots_[i].key != key) i = (i + 1) & mask;
  if (slots_[i].cell == kNoCell) ++used_;
  slots_[i] = Slot{key, cell};
}

std::int32_t NameTable::find(std::string_view name) const {
  // An empty table has bits_ 0, for which home would shift by 64, which is undefined.
  if (name.size() > kMaxNameLength || slots_.empty()) return kNoCell;
  const std::uint64_t key = pack(name);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = home(key);; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    if (slot.cell == kNoCell) return kNoCell;
    if (slot.key == key) return slot.cell;
  }
}

}  // namespace zellnetz
