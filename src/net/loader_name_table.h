// Cell names to cell numbers while a net is read, packed into one word each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "net/hash_constants.h"
#include "net/records.h"

namespace zellnetz {

// Cell names to cell numbers while a net is read. Names are short (a few
// bytes, any byte values), so each one is packed with its length into one
// 64-bit key, and the table is an open-addressed array of keys: a lookup
// costs one hash and, mostly, one memory access. That matters because every
// connection line looks up its target.
class NameTable {
 public:
  static constexpr std::size_t kMaxNameLength = 7;

  // Maps `name` (at most kMaxNameLength bytes) to `cell`, replacing an
  // earlier mapping of the same name.
  void assign(std::string_view name, std::int32_t cell);
  // The cell last assigned to exactly this name, or kNoCell.
  std::int32_t find(std::string_view name) const;
  // Asks for the memory that find(name) reads first, ahead of the look-up.
  void prefetch(std::string_view name) const {
    if (name.size() <= kMaxNameLength && !slots_.empty())
      __builtin_prefetch(&slots_[home(pack(name))]);
  }

 private:
  struct Slot {
    std::uint64_t key = 0;
    std::int32_t cell = kNoCell;  // kNoCell marks an empty slot
  };

  static std::uint64_t pack(std::string_view name) {
    std::uint64_t bytes = 0;
    // An empty view may have no data pointer at all.
    if (!name.empty()) std::memcpy(&bytes, name.data(), name.size());
    // The length in the low byte keeps "A" and "A\0" apart.
    return (bytes << 8) | name.size();
  }
  std::size_t home(std::uint64_t key) const {
    // Fibonacci hashing: the multiplication spreads all key bits into the
    // top bits, which pick the slot.
    return static_cast<std::size_t>((key * kGoldenRatioMultiplier) >> (64 - bits_));
  }
  void grow();

  std::vector<Slot> slots_;
  std::size_t used_ = 0;
  int bits_ = 0;
};

}  // namespace zellnetz
