// zellnetz-export: writes a net and its input file as a SONATA network of
// point neurons for simulators that run on many machines, and reports on
// standard error what had to be approximated.

#include <cstdio>
#include <string>
#include <vector>

#include "base/build_info.h"
#include "base/edition.h"
#include "base/info_request.h"
#include "base/text_sink.h"
#include "export/approximation.h"
#include "export/export_command_line.h"
#include "export/net_reading.h"
#include "export/sonata_export.h"
#include "export/stimulus_plan.h"
#include "net/loader.h"

namespace {

using namespace zellnetz;

// What --help prints; the exit statuses are those of kExport… in
// export_command_line.h.
constexpr const char* kHelpText =
    "usage: zellnetz-export NETFILE INPUTFILE OUTDIR [OPTION...] [--steps=N]\n"
    "       zellnetz-export --help | -h | --version\n"
    "\n"
    "Writes the net and its input file as a SONATA network of point neurons into\n"
    "OUTDIR (network/, components/, inputs/ and the two JSON configurations), for\n"
    "NEST and other simulators that run on many machines. The run ends at the\n"
    "first stop marker *** or the end of the input, as \"Simulation bis Stop\".\n"
    "\n"
    "Options: the option letters of zellnetz; x N, y N (offsets) and p N / P N\n"
    "(transport value) change the export, the others nothing.\n"
    "  --steps=N  export N steps instead of the run until the first stop marker\n"
    "\n"
    "Exit status:\n"
    "  0  written, nothing approximated\n"
    "  1  a file error (its German cause and the file name on standard error)\n"
    "  2  a malformed command line: nothing written\n"
    "  3  a connection names a missing cell (written without it)\n"
    "  5  written; what the exported model cannot express is listed on standard error\n";

int reportFileError(const FileError& error) {
  std::fprintf(stderr, "zellnetz-export: %s: %s\n", error.text().c_str(), error.fileName.c_str());
  return kExportFileError;
}

// The loader's protocol lines, with the line ends of this system.
void printProtocol(const std::string& protocol) {
  for (char c : protocol) {
    if (c != '\r') std::fputc(c, stderr);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const Edition& edition = ZELLNETZ_BASIC_EDITION ? Edition::basic() : Edition::full();
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  switch (infoRequest(arguments)) {
    case InfoRequest::Help:
      std::fputs(kHelpText, stdout);
      return kExportOk;
    case InfoRequest::Version:
      std::fputs(versionText("zellnetz-export", ZELLNETZ_VERSION, edition).c_str(), stdout);
      return kExportOk;
    case InfoRequest::None:
      break;
  }
  const ExportParse parse = parseExportArguments(arguments, edition);
  if (!parse.command) {
    std::fprintf(stderr, "zellnetz-export: %s\n%s\nTry 'zellnetz-export --help' for the options.\n",
                 parse.error.c_str(), kExportUsageText);
    return kExportUsage;
  }
  const ExportCommand& command = *parse.command;

  StringSink protocol;
  LoadOutcome loaded = loadNet(command.options, edition, protocol);
  printProtocol(protocol.text());
  if (loaded.error) return reportFileError(*loaded.error);

  StimulusProbe probe(loaded.net);
  FileResult<StimulusPlan> plan =
      readStimulusPlan(StimulusRequest{command.options.inputFile, command.steps}, edition, probe);
  if (!plan) return reportFileError(plan.error());

  ApproximationCounts counts;
  const ExportSettings settings{command.outputDir, command.options.transport};
  if (FileStatus status = exportSonata(loaded.net, *plan, settings, counts)) {
    return reportFileError(*status);
  }
  std::fputs(counts.report().c_str(), stderr);
  if (loaded.netError) return kExportNetError;
  return counts.any() ? kExportApproximated : kExportOk;
}
