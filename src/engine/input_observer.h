// What the input reader reads and applies, for whoever wants to know where records stand.
#pragma once

#include <cstdint>
#include <string_view>

namespace zellnetz {

// Told by InputReader what it does with the input file, in file order.
// Reading without one costs nothing; line numbers count from 1 as the reader
// ends lines, empty lines included.
class InputObserver {
 public:
  virtual ~InputObserver() = default;

  // The word of a record's step was taken from `line` (empty when none
  // stood there).
  virtual void stepRead(std::uint64_t /*line*/, std::string_view /*word*/) {}
  // The record named on `nameLine` was applied in its step.
  virtual void recordApplied(std::uint64_t /*nameLine*/, std::string_view /*name*/,
                             std::int32_t /*step*/) {}
  // The input ended on `line`; `rest` is the part of that line that no
  // record took.
  virtual void inputEnded(std::uint64_t /*line*/, std::string_view /*rest*/) {}
};

}  // namespace zellnetz
