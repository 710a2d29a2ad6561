// Cell names to cell numbers: short names packed into one word each, longer ones in a map.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "net/hash_constants.h"
#include "net/records.h"

namespace zellnetz {

// Cell names of at most 7 bytes to cell numbers. Names are short (a few
// bytes, any byte values), so each one is packed with its length into one
// 64-bit key, and the table is an open-addressed array of keys: a lookup
// costs one hash and, mostly, one memory access. That matters because every
// connection line of a net file looks up its target, and every step looks
// up the cells its input names.
class NameTable {
 public:
  static constexpr std::size_t kMaxNameLength = 7;

  // Makes room for `count` names without growing on the way.
  void reserve(std::size_t count);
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
  void growTo(int bits);

  std::vector<Slot> slots_;
  std::size_t used_ = 0;
  int bits_ = 0;
};

// Hashes std::string and std::string_view alike, so that a map keyed by
// std::string can be searched with a string_view without a copy.
struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view name) const noexcept {
    return std::hash<std::string_view>{}(name);
  }
};

// Cell names of any length to cell numbers. Names read from a file are
// never longer than NameTable holds; a net built otherwise may have longer
// ones, which go to a map.
class CellNameIndex {
 public:
  void reserve(std::size_t count) { short_.reserve(count); }
  void assign(std::string_view name, std::int32_t cell) {
    if (name.size() <= NameTable::kMaxNameLength) {
      short_.assign(name, cell);
    } else {
      long_.insert_or_assign(std::string(name), cell);
    }
  }
  std::int32_t find(std::string_view name) const {
    if (name.size() <= NameTable::kMaxNameLength) return short_.find(name);
    const auto it = long_.find(name);
    return it == long_.end() ? kNoCell : it->second;
  }

 private:
  NameTable short_;
  std::unordered_map<std::string, std::int32_t, NameHash, std::equal_to<>> long_;
};

}  // namespace zellnetz
