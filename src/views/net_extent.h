// The box of the unzoomed picture that the net view or the matrix view covers.
#pragma once

#include "base/edition.h"
#include "base/options.h"
#include "net/net.h"
#include "views/view_transform.h"

namespace zellnetz {

// The rings of the placed cells (net view) or their blocks (matrix view),
// as the views draw them unzoomed; empty when no cell is placed.
PictureBox netPictureBox(const Net& net, const Options& options, const Edition& edition);

// The box of the placed cells' centres (cellPictureX and cellPictureY); a
// single cell gives a box of no size, no placed cell an empty one.
PictureBox netCentreBox(const Net& net, const Options& options, const Edition& edition);

// The picture box of one cell's state glyph (net view) or block interior
// (matrix view): what an overview mark of the cell stands for.
PictureBox cellPictureBox(const Cell& cell, const Options& options, const Edition& edition);

// The centre of that box.
double cellPictureX(const Cell& cell, const Options& options, const Edition& edition);
double cellPictureY(const Cell& cell, const Options& options, const Edition& edition);

}  // namespace zellnetz
