// --help, -h and --version as the one parameter, and the version line.
#include "base/info_request.h"

namespace zellnetz {

InfoRequest infoRequest(std::span<const std::string> arguments) {
  if (arguments.size() != 1) return InfoRequest::None;
  if (arguments[0] == "--help" || arguments[0] == "-h") return InfoRequest::Help;
  if (arguments[0] == "--version") return InfoRequest::Version;
  return InfoRequest::None;
}

std::string editionWords(const Edition& edition) { return std::string(edition.name) + " edition"; }

std::string versionText(std::string_view program, std::string_view version,
                        const Edition& edition) {
  return std::string(program) + " " + std::string(version) + " (" + editionWords(edition) + ")\n";
}

}  // namespace zellnetz
