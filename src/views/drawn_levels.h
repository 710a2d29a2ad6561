// What the views last drew of each cell and connection, and what they draw with.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "base/edition.h"
#include "base/options.h"
#include "net/net.h"
#include "views/canvas.h"

namespace zellnetz {

// What the weight glyphs of a step read of a cell: its place and threshold.
struct GlyphCell {
  double threshold;
  std::int32_t row;
  std::int32_t col;
};

// The fill level last drawn for every cell (the state glyph) and every
// connection (the weight glyph), by list and connection index. A step
// redraws only what changed against these.
struct DrawnLevels {
  std::vector<std::int32_t> cells;
  // Empty until a view draws weight glyphs (see connectionLevels).
  std::vector<std::int32_t> connections;
  // The cells as the weight glyphs read them, gathered anew each step: a
  // small table that the walk over every connection reads in place of the
  // cells themselves.
  std::vector<GlyphCell> glyphCells;

  // Level 0 for everything of `net`, as after loading.
  void reset(const Net& net) {
    cells.assign(net.cellCount(), 0);
    std::vector<std::int32_t>().swap(connections);
  }

  // The weight glyph levels, every one 0 until a view first draws them: a
  // net shown without weight glyphs (table, graph, spike list, matrix)
  // keeps no level per connection.
  std::span<std::int32_t> connectionLevels(const Net& net) {
    if (connections.size() != net.connectionCount()) connections.assign(net.connectionCount(), 0);
    return connections;
  }
};

// The options and the edition that decide what is drawn, and the canvas.
struct ViewSettings {
  const Options& options;
  const Edition& edition;
  Canvas& canvas;
};

}  // namespace zellnetz
