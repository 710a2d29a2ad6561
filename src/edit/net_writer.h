// Saving a net as a net description file in its canonical form.
#pragma once

#include <string>

#include "base/file_error.h"
#include "base/options.h"
#include "net/net.h"

namespace zellnetz {

// Writes `net` to `path` as a net description file that loads back to the
// same net: the same cells in the same list order, with the same places,
// values and connection order. The file is replaced only when complete.
//
// The canonical form has the shape of the state dump's blocks: per cell a
// "z" line (name, row, column, with the offsets of options "x" and "y"
// taken off as the dump does), its six parameter lines, then per connection
// a "c" line (target, weight, delay) and its "m", "l", "i", "x" lines. The
// numbers have the dump's forms, with as many more decimals as a value
// needs to load back exactly. Unlike the dump, cells and connections are
// written in file order (the reverse of list order), so that loading does
// not turn the lists round, and a header line names the file's kind.
//
// Like the dump it writes each cell's current plasticity and each
// connection's current weight; for a net as loaded (or as edited) these are
// the values the file gave. A connection whose target was missing names a
// cell no name can match, so loading reports it again and keeps it.
// Names must be unique, non-empty and free of blanks for the round trip to
// hold; the editor keeps them so.
[[nodiscard]] FileStatus writeNetDescription(const Net& net, const Options& options,
                                             const std::string& path);

// The first line of a saved net description.
inline constexpr const char* kNetDescriptionHeader = "**** Netzbeschreibung ****";

// The target name written for a connection whose target is missing: longer
// than any stored name, so no lookup finds it.
inline constexpr const char* kMissingTargetName = "(fehlt)";

}  // namespace zellnetz
