// The window tests' shared fixture: a window on a small net.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/edition.h"
#include "base/file_error.h"
#include "qt/main_window.h"
#include "support/test_support.h"

namespace zellnetz::testing {

// Two cells, A stimulated at the steps 1 and 3, a stop marker at step 5 and
// one more stimulus after it.
inline constexpr std::string_view kNetFile =
    "z A 2 2\r\ns 1.0\r\na 0.5\r\nr 1\r\nc B 1.0 1\r\nz B 2 6\r\ns 1.0\r\na 0.5\r\nr 1\r\n";
inline constexpr std::string_view kInputFile = "A 1\r\nA 3\r\n*** 5\r\nA 7\r\n.\r\n";
// The step after the one that meets the stop marker.
inline constexpr int kStepAfterStopMarker = 6;

// A real window in a fresh current directory holding the fixture files
// "netz.txt" and "eingabe.txt". File errors are recorded instead of shown.
class WindowUnderTest {
 public:
  WindowUnderTest(const Edition& edition, std::vector<std::string> parameters);
  ~WindowUnderTest();

  MainWindow& form() { return *form_; }
  Program& program() { return form_->program(); }
  const std::vector<FileError>& reportedErrors() const { return errors_; }
  const TempDir& dir() const { return dir_; }

  // Shows the window maximized and waits for the start-up that its first
  // paint runs; false when it did not happen in time.
  [[nodiscard]] bool showAndStart();

 private:
  TempDir dir_;
  ScopedCurrentDir inDir_;
  std::vector<FileError> errors_;
  std::unique_ptr<MainWindow> form_;
};

// The default parameters: caption "Demo", the fixture files, then `options`.
std::vector<std::string> demoParameters(std::vector<std::string> options = {});

// Runs the event loop until `condition` holds or five seconds have passed.
[[nodiscard]] bool waitUntil(const std::function<bool()>& condition);

}  // namespace zellnetz::testing
