// The file check (zellnetz-batch --check) on arbitrary bytes: the bytes up to
// a pair of NUL bytes are the net description file, the rest the input file.
// Loads the net as the start-up does, then checks both files. Beyond the
// sanitizers: every warning names a line that its file has and makes one
// line of the report.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/edition.h"
#include "base/options.h"
#include "base/text_sink.h"
#include "fuzz_support.h"
#include "net/loader.h"
#include "shell/check/check_warning.h"
#include "shell/check/input_check.h"
#include "shell/check/net_check.h"

namespace {

// Lines as the reader counts them: CR, LF and CR LF end a line, text after
// the last line end is a line, and Ctrl-Z ends the file.
std::uint64_t linesIn(std::string_view bytes) {
  std::uint64_t lines = 0;
  bool open = false;
  for (std::size_t i = 0; i < bytes.size() && bytes[i] != 26; ++i) {
    if (bytes[i] == '\r' || bytes[i] == '\n') {
      ++lines;
      open = false;
      if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else {
      open = true;
    }
  }
  return lines + (open ? 1 : 0);
}

void checkLines(const std::vector<zellnetz::CheckWarning>& warnings, const std::string& path,
                std::uint64_t lines) {
  for (const zellnetz::CheckWarning& warning : warnings) {
    if (warning.file != path) continue;
    // An input that ends without a line end may be warned of on the line
    // after its last one; nothing lies further.
    if (warning.line > lines + 1) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zellnetz;
  const fuzz::FuzzFiles files = fuzz::writeFuzzFiles(data, size, "check");
  const Options& options = files.options;
  const Edition& edition = *files.edition;
  // What the start-up of --check loads, then the checks of both files.
  StringSink protocol;
  const LoadOutcome loaded = loadNet(options, edition, protocol);
  if (loaded.error) {
    if (fuzz::isUnfitCharacter(*loaded.error)) return 0;
    __builtin_trap();
  }
  auto netWarnings = checkNetFile(options, edition);
  auto inputWarnings = checkInputFile(options.inputFile, loaded.net, edition);
  for (const auto* result : {&netWarnings, &inputWarnings}) {
    if (result->ok()) continue;
    if (!fuzz::isUnfitCharacter(result->error())) __builtin_trap();
    return 0;
  }
  checkLines(*netWarnings, options.netFile, linesIn(files.netBytes));
  checkLines(*inputWarnings, options.inputFile, linesIn(files.inputBytes));
  for (const auto* warnings : {&*netWarnings, &*inputWarnings}) {
    for (const CheckWarning& warning : *warnings) {
      const std::string line = warningLine(warning);
      if (line.find('\n') != std::string::npos || line.find('\r') != std::string::npos) {
        __builtin_trap();
      }
    }
  }
  return 0;
}
