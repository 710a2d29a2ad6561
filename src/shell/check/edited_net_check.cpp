// What a net from the editor, and a start on it, warn of.
#include "shell/check/edited_net_check.h"

#include "shell/check/input_check.h"
#include "shell/check/net_check.h"

namespace zellnetz {

std::vector<CheckWarning> editedNetWarnings(const Net& net, const std::string& file) {
  std::vector<CheckWarning> warnings;
  if (net.cellCount() == 0) warnings.push_back({file, 0, "das Netz hat keine Zelle"});
  // In file order, as a saved file would list them: the list's last cell first.
  for (std::size_t i = net.cellCount(); i-- > 0;) {
    const Cell& cell = net.cell(i);
    if (const std::vector<std::string> unset = unsetCellFields(cell); !unset.empty())
      warnings.push_back({file, 0, "Zelle " + quoted(cell.name) + " ohne " + listed(unset)});
    const ConnectionRange outputs = net.outputs(i);
    // The unsigned index is tested before it is decremented, so a range starting at 0 ends without
    // wrapping; first = 3 and end = 5 visit 4, then 3.
    for (std::uint32_t k = outputs.end; k-- > outputs.first;) {
      const std::vector<std::string> unset = unsetConnectionFields(net, k);
      if (unset.empty()) continue;
      const std::int32_t target = net.target(k);
      const std::string name =
          target == kNoCell ? std::string("?") : net.cell(static_cast<std::size_t>(target)).name;
      warnings.push_back({file, 0, "Verbindung zu " + quoted(name) + " ohne " + listed(unset)});
    }
  }
  return warnings;
}

FileResult<std::vector<CheckWarning>> editedStartWarnings(const Net& net, const Options& options,
                                                          const Edition& edition) {
  std::vector<CheckWarning> warnings = editedNetWarnings(net, options.netFile);
  // Checking a pipe would use up the records that the steps still need, so the net's warnings
  // stand alone then.
  if (!readableTwice(options.inputFile)) return warnings;
  auto input = checkInputFile(options.inputFile, net, edition);
  // A file error replaces the net warnings gathered so far.
  if (!input) return input.error();
  warnings.insert(warnings.end(), input->begin(), input->end());
  return warnings;
}

}  // namespace zellnetz
