// Turning the names that loading cut into warnings with file and line.
#include "shell/check/name_warnings.h"

namespace zellnetz {

namespace {

// Words each cut name as a warning at its line of the net file, and joins finished warnings into a
// report of limited length. The wording depends on whether the name was itself shortened and
// whether another cell shares the result.
constexpr const char* kIndistinguishable = ": die beiden Zellen sind nicht zu unterscheiden";

std::string textOf(const CutName& name, const Edition& edition) {
  const std::string kept = quoted(name.kept);
  // A written name no longer than the kept one lost nothing: it merely equals what another cell's
  // name was cut to, so the warning points to that cell's line.
  if (name.written.size() <= name.kept.size()) {
    return "Zelle " + kept + " hei\u00dft wie die gek\u00fcrzte Zelle in Zeile " +
           std::to_string(name.sharedWithLine) + kIndistinguishable;
  }
  std::string text = "Name " + quoted(name.written) + " ist l\u00e4nger als " +
                     std::to_string(edition.nameLength) + " Zeichen und wird zu " + kept +
                     " gek\u00fcrzt";
  if (!name.sharesName) return text;
  if (name.sharedWithLine == 0)
    return text + ", wie eine Zelle davor hei\u00dft" + kIndistinguishable;
  return text + ", wie die Zelle in Zeile " + std::to_string(name.sharedWithLine) +
         kIndistinguishable;
}

}  // namespace

std::vector<CheckWarning> nameWarnings(std::span<const CutName> cutNames,
                                       const std::string& netFile, const Edition& edition) {
  std::vector<CheckWarning> warnings;
  warnings.reserve(cutNames.size());
  for (const CutName& name : cutNames) {
    warnings.push_back({netFile, name.lineNumber, textOf(name, edition)});
  }
  return warnings;
}

std::string warningReport(std::span<const CheckWarning> warnings, std::size_t shown) {
  std::string report;
  for (std::size_t i = 0; i < warnings.size() && i < shown; ++i) {
    report += warningLine(warnings[i]) + "\n";
  }
  // Five warnings with `shown` = 3 give three lines and one counting the other 2; with `shown` = 0
  // only the count appears.
  if (warnings.size() > shown) {
    report += "Warnung: " + std::to_string(warnings.size() - shown) +
              " weitere Warnungen; --check zeigt alle\n";
  }
  return report;
}

}  // namespace zellnetz
