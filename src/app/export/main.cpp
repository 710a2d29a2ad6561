// zellnetz-export: writes a net and its input file as a SONATA network of
// point neurons for simulators that run on many machines, and reports on
// standard error what had to be approximated.

#include <cstdio>
#include <string>
#include <vector>

#include "export/approximation.h"
#include "export/export_command_line.h"
#include "export/net_reading.h"
#include "export/sonata_export.h"
#include "export/stimulus_plan.h"
#include "net/edition.h"
#include "net/loader.h"
#include "net/text_sink.h"

#ifndef ZELLNETZ_BASIC_EDITION
#define ZELLNETZ_BASIC_EDITION 0
#endif

namespace {

using namespace zellnetz;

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
  const ExportParse parse = parseExportArguments(arguments, edition);
  if (!parse.command) {
    std::fprintf(stderr, "zellnetz-export: %s\n%s\n", parse.error.c_str(), kExportUsageText);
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
