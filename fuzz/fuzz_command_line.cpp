// Splits arbitrary bytes into parameters (at NUL bytes) and reads them as
// the command line of both editions (the Python module's options string
// gives the same option letters), and as the headless driver's parameters
// with its batch options (--zoom, --center and the others).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/command_line.h"
#include "base/edition.h"
#include "shell/batch_commands.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zellnetz;
  std::vector<std::string> parameters(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      parameters.emplace_back();
    } else {
      parameters.back().push_back(static_cast<char>(data[i]));
    }
  }
  for (const Edition* edition : {&Edition::full(), &Edition::basic()}) {
    CommandLine line = readCommandLine(parameters, *edition);
    if (edition->isBasic() && line.options.matrixView) __builtin_trap();
    if (!line.options.anyGraph() && line.options.graphGroup != 0) __builtin_trap();
  }
  const BatchParse batch = parseBatchArguments(parameters);
  // A refused command line says why; an accepted one keeps the option letters.
  if (batch.plan.has_value() == !batch.error.empty()) __builtin_trap();
  if (batch.plan && batch.plan->parameters.size() > parameters.size()) __builtin_trap();
  return 0;
}
