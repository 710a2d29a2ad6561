// The exporter's command line: NETFILE INPUTFILE OUTDIR, then the program's
// option letters (x, y and p matter here) and --steps=N.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "base/edition.h"
#include "base/options.h"

namespace zellnetz {

inline constexpr int kExportOk = 0;
inline constexpr int kExportFileError = 1;
inline constexpr int kExportUsage = 2;
inline constexpr int kExportNetError = 3;  // a connection names a missing cell
inline constexpr int kExportApproximated = 5;

inline constexpr const char* kExportUsageText =
    "Aufruf: zellnetz-export NETZDATEI EINGABEDATEI AUSGABEORDNER [OPTIONEN...] [--steps=N]";

struct ExportCommand {
  Options options;
  std::string outputDir;
  std::optional<std::int64_t> steps;  // run length instead of the first stop marker
};

struct ExportParse {
  std::optional<ExportCommand> command;
  std::string error;  // German, when command is empty
};

ExportParse parseExportArguments(std::span<const std::string> arguments, const Edition& edition);

}  // namespace zellnetz
