// The state dump "zustand.txt": the net written back in its description format.
#include "outputs/state_dump.h"

#include <string>

#include "net/cell_block_writer.h"
#include "net/number_format.h"

namespace zellnetz {

FileStatus writeStateDump(const Net& net, std::int32_t timeStep, const Options& options,
                          const Edition& edition, const std::string& path) {
  CellBlockStyle style;
  style.firstLine = std::string(edition.dumpLinePrefix) + "**** Zustand im Zeittakt " +
                    formatInteger(timeStep) + " ****";
  style.lastLine = std::string(edition.dumpLinePrefix) + "**** Ende ****";
  // In list order, with the dump's fixed decimals.
  style.fileOrder = false;
  style.exactReals = false;
  // A connection whose target was missing gets an empty name: no name we
  // could make up is safe from naming a real cell, and the reload then
  // reports the missing cell again instead of wiring a wrong one.
  style.missingTargetName = "";
  style.rowOffset = options.rowOffset;
  style.colOffset = options.colOffset;
  return writeCellBlocks(net, style, path);
}

}  // namespace zellnetz
