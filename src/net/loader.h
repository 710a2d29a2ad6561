#pragma once

#include <string>

#include "net/edition.h"
#include "net/file_error.h"
#include "net/net.h"
#include "net/options.h"
#include "net/text_sink.h"

namespace zellnetz {

struct LoadOutcome {
  Net net;
  // A connection named a cell that does not exist (protocol lines written).
  bool netError = false;
  // An input/output error ended loading; `net` holds what was built so far.
  FileStatus error;
};

// Reads the net description file options.netFile in its two passes, applies
// the defaults and reports connections to missing cells into `protocol`.
[[nodiscard]] LoadOutcome loadNet(const Options& options, const Edition& edition,
                                  TextSink& protocol);

}  // namespace zellnetz
