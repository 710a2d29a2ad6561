// Looking ahead of the loader for the cells that connection lines name.
#pragma once

#include <cstdint>

#include "base/text_file_reader.h"
#include "net/loader_net_builder.h"

namespace zellnetz {

// Every connection line looks up the cell it names, at a place in the name
// table that no earlier line predicts; in a large net each look-up would
// wait for memory. The lookahead reads the lines the reader has buffered a
// little ahead of the one being handled and asks for the memory of their
// look-ups early. It only gives hints: it changes no state that loading
// depends on, and a line it misreads merely costs the wait.
class TargetLookahead {
 public:
  // Looks at the buffered lines up to a fixed distance ahead of the reader,
  // in strides: most calls find the lookahead far enough ahead.
  void advance(const TextFileReader& reader, const NetBuilder& builder) {
    if (aheadOffset_ < reader.bufferedAheadOffset() + kLeadBytes - kStrideBytes) {
      lookFurther(reader, builder);
    }
  }

 private:
  // Bytes looked at ahead of the reader: some dozens of connection lines,
  // far enough for their memory to arrive before the loader gets there.
  static constexpr std::uint64_t kLeadBytes = 1024;
  // Looking further in small strides keeps few requests for memory open at
  // a time.
  static constexpr std::uint64_t kStrideBytes = 128;

  void lookFurther(const TextFileReader& reader, const NetBuilder& builder);

  std::uint64_t aheadOffset_ = 0;  // file offset of the next line to look at
};

}  // namespace zellnetz
