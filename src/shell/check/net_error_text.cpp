// Building the net error message from the missing cells the loader found.
#include "shell/check/net_error_text.h"

#include <algorithm>

#include "shell/printable_text.h"

namespace zellnetz {

// Builds one message line per missing cell up to a limit, then one line counting the rest, each
// ending with where the details are. Line breaks go between lines only, so the text has none at
// its end.
std::string netErrorText(std::span<const MissingCell> cells, std::string_view netFile,
                         std::string_view protocolPath) {
  const std::string details = "; Details in " + printableText(protocolPath);
  // Without missing cells there is no line to point to, so the message reports just the abort.
  if (cells.empty()) return "Netzfehler: Simulation abgebrochen" + details;
  const std::string file = printableText(netFile);
  std::string text;
  const std::size_t named = std::min(cells.size(), kNamedMissingCells);
  for (std::size_t i = 0; i < named; ++i) {
    if (i > 0) text += '\n';
    text.append("Netzfehler: Zelle \"")
        .append(shownText(cells[i].name))
        .append("\" fehlt (")
        .append(file)
        .append(", Zeile ")
        .append(std::to_string(cells[i].lineNumber))
        .append(")")
        .append(details);
  }
  // Were the limit 10, 12 missing cells would give ten named lines and one counting 2.
  if (cells.size() > named) {
    text += "\nNetzfehler: " + std::to_string(cells.size() - named) + " weitere Zellen fehlen (" +
            file + ")" + details;
  }
  return text;
}

}  // namespace zellnetz
