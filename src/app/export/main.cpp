// zellnetz-export: writes a net and its input file as a SONATA network of
// point neurons for simulators that run on many machines, and reports on
// standard error what had to be approximated.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "base/build_info.h"
#include "base/edition.h"
#include "base/info_request.h"
#include "base/text_sink.h"
#include "export/approximation.h"
#include "export/export_command_line.h"
#include "export/export_summary.h"
#include "export/net_reading.h"
#include "export/sonata_export.h"
#include "export/stimulus_plan.h"
#include "net/loader.h"

namespace {

using namespace zellnetz;

// What --help prints; the exit statuses are those of kExport… in
// export_command_line.h.
constexpr const char* kHelpText =
    "Aufruf: zellnetz-export NETZDATEI EINGABEDATEI AUSGABEORDNER [OPTION...] [--steps=N]\n"
    "        zellnetz-export --help | -h | --version\n"
    "\n"
    "Schreibt das Netz und seine Eingabedatei als SONATA-Netz aus Punktneuronen nach\n"
    "AUSGABEORDNER (network/, components/, inputs/ und die beiden JSON-Konfigurationen),\n"
    "f\u00fcr NEST und andere Simulatoren, die auf vielen Rechnern laufen. Exportiert wird\n"
    "der Lauf bis zur ersten Stoppmarke *** oder zum Ende der Eingabe, wie bei\n"
    "\"Simulation bis Stop\"; was die Eingabe danach bringt, exportiert erst --steps=N.\n"
    "Auf der Standardausgabe steht danach, was geschrieben wurde.\n"
    "\n"
    "Optionen: die Optionsbuchstaben von zellnetz; x N, y N (Versatz) und p N / P N\n"
    "(Transportwert) \u00e4ndern den Export, die \u00fcbrigen nichts.\n"
    "  --steps=N  N Zeittakte exportieren statt des Laufs bis zur ersten Stoppmarke\n"
    "\n"
    "R\u00fcckgabewert:\n"
    "  0  geschrieben, nichts gen\u00e4hert\n"
    "  1  ein Dateifehler (Ursache und Dateiname auf der Standardfehlerausgabe)\n"
    "  2  eine fehlerhafte Befehlszeile: nichts geschrieben\n"
    "  3  eine Verbindung nennt eine fehlende Zelle (ohne sie geschrieben)\n"
    "  5  geschrieben; was das exportierte Modell nicht ausdr\u00fccken kann, steht auf der\n"
    "     Standardfehlerausgabe\n";

// Gives back the exit status along with printing, so main can leave with one return at each of its
// three file failures: loading the net, reading the stimuli and writing the export.
int reportFileError(const FileError& error) {
  std::fprintf(stderr, "zellnetz-export: %s: %s\n", error.text().c_str(), error.fileName.c_str());
  return kExportFileError;
}

// The loader's protocol lines, with the line ends of this system.
void printProtocol(const std::string& protocol) {
  // Only carriage returns are dropped. A "\r\n" leaves "\n", which the C text stream turns into
  // the system's own line end; passed on whole, it could come out as "\r\r\n".
  for (char c : protocol) {
    if (c != '\r') std::fputc(c, stderr);
  }
}

}  // namespace

// Works in a fixed order: information request, command line, net, stimuli, export, reports. Each
// stage that fails returns its own status, so a later stage can rely on the results before it.
// Standard output gets the requested information or the summary; whatever went wrong or was
// approximated goes to standard error.
int main(int argc, char** argv) {
  const Edition& edition = ZELLNETZ_BASIC_EDITION ? Edition::basic() : Edition::full();
  // argc may be 0. Then argv + 1 would lie behind argv + argc and the vector would get an invalid
  // range, so the program name is skipped only when there is one.
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  // Asked before the command line is parsed, because --help and --version come without the net,
  // input and output names.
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
  // Nothing has been loaded or written at this point, which is what the help text promises for
  // status 2.
  if (!parse.command) {
    std::fprintf(stderr, "zellnetz-export: %s\n%s\nDie Optionen zeigt 'zellnetz-export --help'.\n",
                 parse.error.c_str(), kExportUsageText);
    return kExportUsage;
  }
  const ExportCommand& command = *parse.command;

  StringSink protocol;
  LoadOutcome loaded = loadNet(command.options, edition, protocol);
  // Printed before the error is looked at, so the lines gathered up to a failed load still appear,
  // ahead of the error line.
  printProtocol(protocol.text());
  if (loaded.error) return reportFileError(*loaded.error);

  StimulusProbe probe(loaded.net);
  FileResult<StimulusPlan> plan =
      readStimulusPlan(StimulusRequest{command.options.inputFile, command.steps}, edition, probe);
  if (!plan) return reportFileError(plan.error());

  // Filled by exportSonata while it writes. The report, the connection total and the exit status
  // below all read it, so they must stay behind the export.
  ApproximationCounts counts;
  const ExportSettings settings{command.outputDir, command.options.transport};
  // A FileStatus that tests true holds an error; the body is the failure path.
  if (FileStatus status = exportSonata(loaded.net, *plan, settings, counts)) {
    return reportFileError(*status);
  }
  std::fputs(counts.report().c_str(), stderr);
  // Connections with a missing target and silent ones are taken off the net's total: of 100
  // connections with 2 missing targets and 5 silent ones, the summary names 93.
  const std::int64_t connections = static_cast<std::int64_t>(loaded.net.connectionCount()) -
                                   counts.count(Approximation::MissingTarget) -
                                   counts.silentConnections();
  std::fputs(exportSummary({command.outputDir, static_cast<std::int64_t>(loaded.net.cellCount()),
                            connections, static_cast<std::int64_t>(plan->stimuli.size()),
                            plan->runSteps, plan->endedAtStopMarker})
                 .c_str(),
             stdout);
  // A missing cell outranks approximations: a net with both ends with kExportNetError, although
  // the export was written and the report above has named the approximations.
  if (loaded.netError) return kExportNetError;
  return counts.any() ? kExportApproximated : kExportOk;
}
