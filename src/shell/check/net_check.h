// Warnings about a net description file that loads without error but not as meant.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/edition.h"
#include "base/file_error.h"
#include "base/options.h"
#include "net/load_observer.h"
#include "net/loader.h"
#include "net/net.h"
#include "shell/check/check_warning.h"

namespace zellnetz {

// Watches loading and then warns of: key lines with an upper-case first
// letter (comments to the loader), unknown key letters, numbers that are not
// valid (a decimal comma), cells left without threshold, decay or
// refractory period, connections left without weight or delay, weights
// above the connection's "Höchstgewicht" (cut at the first arrival), a net
// without cells, and a file that looks like an input file. What is unset is
// read from the net that loading built; the observer tells which line made
// it.
class NetFileCheck final : public LoadObserver {
 public:
  void lineRead(std::uint64_t line, std::string_view text, bool hasKey) override;
  void connectionLineDropped(std::uint64_t line, std::string_view text) override {
    warnOfNumbers(line, text);
  }
  void cellMade(std::uint64_t line) override { cellLines_.push_back(line); }
  void connectionMade(const MadeConnection& connection) override;
  void connectionsPlaced(const std::vector<std::uint32_t>& lineOrder) override {
    lineOrder_ = lineOrder;
  }
  // Only a connection whose own line left a value unset can end up so, and
  // only a net with "m" lines can hold a weight above its maximum.
  bool wantsPlacement() const override { return !open_.empty() || !connectionLines_.empty(); }

  // The warnings about `file`, which the watched load turned into `net`; in
  // line order, those about the whole file first.
  [[nodiscard]] std::vector<CheckWarning> warnings(const std::string& file, const Net& net) const;

 private:
  struct LineWarning {
    std::uint64_t line;
    std::string text;
  };
  // A connection whose own line left its weight or delay unset: only those
  // can end up unset in the net.
  struct OpenConnection {
    std::uint32_t index;  // in line order among the connections made
    std::uint64_t line;
    std::string target;  // as written, cut for the warning
  };

  void warnOfNumbers(std::uint64_t line, std::string_view text);
  void warnOfUnsetCells(const Net& net, std::vector<LineWarning>& out) const;
  void warnOfUnsetConnections(const Net& net, std::vector<LineWarning>& out) const;
  void warnOfWeightsAboveMaximum(const Net& net, std::vector<LineWarning>& out) const;

  std::vector<LineWarning> lineWarnings_;  // from the lines alone, file order
  std::vector<std::uint64_t> cellLines_;   // line of each cell, file order
  std::uint64_t firstRecordLine_ = 0;      // of a line that looks like an input record
  std::uint32_t connectionsMade_ = 0;
  std::vector<OpenConnection> open_;      // line order
  std::vector<std::uint32_t> lineOrder_;  // of each net connection
  bool maxWeightLines_ = false;           // the file has "m" lines
  // The line of every connection made, in line order; kept only in a file
  // with "m" lines.
  std::vector<std::uint64_t> connectionLines_;
};

// Everything a watched load warns of: the check's warnings and the names
// loading cut, in line order, those about the whole file first.
[[nodiscard]] std::vector<CheckWarning> netFileWarnings(const NetFileCheck& check,
                                                        const LoadOutcome& loaded,
                                                        const std::string& file,
                                                        const Edition& edition);

// Loads the net of options.netFile once more, watched, without writing a
// protocol, and returns the warnings about it (or the file error that ended
// loading).
[[nodiscard]] FileResult<std::vector<CheckWarning>> checkNetFile(const Options& options,
                                                                 const Edition& edition);

// The values a cell needs that it leaves unset, and those of connection
// `k`, as the warnings name them ("Schwelle (s)", "Gewicht (w)", …).
std::vector<std::string> unsetCellFields(const Cell& cell);
std::vector<std::string> unsetConnectionFields(const Net& net, std::uint32_t k);

}  // namespace zellnetz
