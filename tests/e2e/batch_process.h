// Running the headless driver as a separate process under limits.
#pragma once

// Runs the headless driver of this build as a separate process, under the
// limits that the robustness tests need: a time limit so that a hang fails
// the test instead of stalling it, an unprivileged user so that file
// permissions hold for a test run as root, and a file size limit that makes
// writes fail as on a full disk.

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace zellnetz::testing {

// The user that file permissions are tested with when the tests run as root.
inline constexpr unsigned kUnprivilegedId = 65534;

struct BatchLimits {
  int seconds = 60;
  bool unprivileged = false;
  std::optional<std::uint64_t> fileSizeLimit;  // bytes per file
};

struct BatchOutcome {
  int status = -1;  // exit status; 137 when the time limit killed the run
  std::string standardError;
};

// Standard error without the "Warnung: " lines that every load prints (the
// file checks, tested on their own): what a case about errors expects.
inline std::string withoutLoadWarnings(const std::string& text) {
  std::string kept;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    end = end == std::string::npos ? text.size() : end + 1;
    if (text.compare(at, 9, "Warnung: ") != 0) kept += text.substr(at, end - at);
    at = end;
  }
  return kept;
}

inline bool runningAsRoot() { return ::geteuid() == 0; }

inline std::string shellQuoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// Lets the unprivileged user reach `dir` (a TempDir is private to its owner).
inline void openToEveryone(const std::filesystem::path& dir) { ::chmod(dir.c_str(), 0755); }

// The driver, where every user may run it (the build tree may lie below a
// directory that only its owner can enter, such as /root).
inline std::filesystem::path driverForEveryone() {
  static const TempDir copy;
  static const std::filesystem::path driver = [] {
    openToEveryone(copy.path());
    std::filesystem::copy_file(binaryDir() / "zellnetz-batch", copy / "zellnetz-batch");
    ::chmod((copy / "zellnetz-batch").c_str(), 0755);
    return copy / "zellnetz-batch";
  }();
  return driver;
}

// Runs zellnetz-batch with `arguments` in `dir`; standard error is kept
// outside `dir` so that the directory holds only what the program wrote.
inline BatchOutcome runBatchProcess(const std::filesystem::path& dir,
                                    const std::vector<std::string>& arguments,
                                    const BatchLimits& limits = {}) {
  static const TempDir capture;
  const std::filesystem::path errors = capture / "stderr";
  const std::filesystem::path status = capture / "status";
  // An ignored SIGXFSZ survives exec, so a write beyond the size limit fails
  // with EFBIG instead of killing the process.
  // The leak checker of a sanitizer build would add its list of used
  // suppressions to the messages.
  std::string program =
      "trap '' XFSZ && export LSAN_OPTIONS=\"${LSAN_OPTIONS:+$LSAN_OPTIONS:}print_suppressions=0\" "
      "&& exec timeout -s KILL " +
      std::to_string(limits.seconds);
  std::filesystem::path driver = binaryDir() / "zellnetz-batch";
  if (limits.unprivileged && runningAsRoot()) {
    const std::string id = std::to_string(kUnprivilegedId);
    program += " setpriv --reuid=" + id + " --regid=" + id + " --clear-groups";
    driver = driverForEveryone();
  }
  if (limits.fileSizeLimit) program += " prlimit --fsize=" + std::to_string(*limits.fileSizeLimit);
  program += " " + shellQuoted(driver.string());
  for (const std::string& argument : arguments) program += " " + shellQuoted(argument);
  // Standard error passes through a pipe, so the size limit does not cut
  // the messages.
  const std::string command = "cd " + shellQuoted(dir.string()) + " && { (" + program +
                              ") 2>&1 >/dev/null </dev/null; echo $? >" +
                              shellQuoted(status.string()) + "; } | cat >" +
                              shellQuoted(errors.string());
  const int raw = std::system(command.c_str());
  BatchOutcome outcome;
  const std::string statusText = readFile(status);
  outcome.status =
      WIFEXITED(raw) && WEXITSTATUS(raw) == 0 && !statusText.empty() ? std::stoi(statusText) : -1;
  outcome.standardError = readFile(errors);
  std::filesystem::remove(status);
  return outcome;
}

inline std::set<std::string> fileNamesIn(const std::filesystem::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

}  // namespace zellnetz::testing
