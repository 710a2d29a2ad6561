// The values that the command line sets.
#pragma once

#include <cstdint>
#include <string>

namespace zellnetz {

// The values of the command line. Each option letter is noted beside the
// field that it sets.
struct Options {
  std::string caption;    // parameter 1
  std::string netFile;    // parameter 2
  std::string inputFile;  // parameter 3

  bool netView = false;              // "v"
  bool netViewWeights = false;       // "V": net view with current weights
  bool matrixView = false;           // "m" (full edition only)
  std::int32_t matrixBlockSize = 1;  // value of "m": pixels per grid unit
  bool graph = false;                // "g"
  bool graphBars = false;            // "G": graph with potential bars
  bool spikeList = false;            // "k"
  bool bitmapPicture = false;        // "c": picture export writes bild.bmp
  std::int32_t traceStart = 1;       // "d": first list position of the trace window
  std::int32_t graphGroup = 0;       // "R": steps per graph row minus one
  std::int32_t transport = 100;      // "P" or "p": transport value, 0 … 100
  std::int32_t slowDown = 0;         // "Z": pacing busy wait
  std::int32_t colOffset = 0;        // "x"
  std::int32_t rowOffset = 0;        // "y"
  // "--threads=N": the engine's threads; 0 takes the machine's hardware
  // threads, at most 8. Every number of threads gives the same results.
  std::uint32_t threads = 0;

  // "v" or "V".
  bool anyNetView() const { return netView || netViewWeights; }
  // "g" or "G".
  bool anyGraph() const { return graph || graphBars; }
  // One of the options that hide "Logfile öffnen": v, V, g, G, m.
  bool anyViewOption() const { return anyNetView() || anyGraph() || matrixView; }
  // The net or matrix view is drawn on the window (v, V or m).
  bool drawsNet() const { return anyNetView() || matrixView; }
  // No view option and no spike list: the table view.
  bool tableView() const { return !anyViewOption() && !spikeList; }
};

}  // namespace zellnetz
