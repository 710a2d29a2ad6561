// The window tests' shared fixture: a window on a small net.
#include "window_fixture.h"

#include <QTest>

namespace zellnetz::testing {

// Prepares a directory with the fixture files, builds the window on them and takes it down again.
// The files and the error hook must be in place before showAndStart(), because the first paint
// runs the start-up that reads the files and may report an error.
WindowUnderTest::WindowUnderTest(const Edition& edition, std::vector<std::string> parameters)
    : inDir_(dir_.path()) {
  writeFile(dir_ / "netz.txt", kNetFile);
  writeFile(dir_ / "eingabe.txt", kInputFile);
  form_ = std::make_unique<MainWindow>(std::move(parameters), edition, testFont());
  form_->port().setErrorHook([this](const FileError& error) { errors_.push_back(error); });
}

WindowUnderTest::~WindowUnderTest() {
  form_->close();
  form_.reset();
}

bool WindowUnderTest::showAndStart() {
  form_->showMaximizedOnScreen();
  if (!QTest::qWaitForWindowExposed(form_.get())) return false;
  // A reported error also ends the wait with true, so a caller that needs a running program checks
  // started() itself.
  return waitUntil([this] { return program().started() || !errors_.empty(); });
}

std::vector<std::string> demoParameters(std::vector<std::string> options) {
  std::vector<std::string> parameters{"Demo", "netz.txt", "eingabe.txt"};
  parameters.insert(parameters.end(), options.begin(), options.end());
  return parameters;
}

bool waitUntil(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 5000); }

}  // namespace zellnetz::testing
