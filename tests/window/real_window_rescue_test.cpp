// The real window program, driven by xdotool on the test's display, ended by
// SIGTERM with unsaved edits: they are saved beside the net file.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "window_fixture.h"

namespace zellnetz::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Waits up to a minute for `condition`.
bool eventually(const std::function<bool()>& condition) {
  for (int i = 0; i < 6000; ++i) {
    if (condition()) return true;
    std::this_thread::sleep_for(10ms);
  }
  return false;
}

bool contains(const fs::path& file, const std::string& text) {
  return fs::exists(file) && readFile(file).find(text) != std::string::npos;
}

// Centre of the grid place (row, col) in the unzoomed net view.
std::string placeCentre(int row, int col) {
  return std::to_string(col * 8 + 10) + " " + std::to_string(row * 18 + 20);
}

TEST(RealWindow, SigtermSavesUnsavedEditsBesideTheNetFile) {
  const fs::path program = binaryDir() / "zellnetz";
  if (!fs::exists(program)) GTEST_SKIP() << "built without the window";
  if (std::getenv("DISPLAY") == nullptr || std::system("command -v xdotool >/dev/null") != 0)
    GTEST_SKIP() << "needs a display and xdotool";
  TempDir dir;
  TempDir errorsDir;
  writeFile(dir / "netz.txt", kNetFile);
  writeFile(dir / "eingabe.txt", kInputFile);
  const std::string errors = (errorsDir / "stderr").string();
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::signal(SIGTERM, SIG_DFL);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    const int fd = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::dup2(fd, 2) < 0 || ::chdir(dir.path().c_str()) != 0) ::_exit(126);
    std::string path = program.string();
    std::vector<std::string> args{path, "Demo", "netz.txt", "eingabe.txt", "v"};
    std::vector<char*> raw;
    raw.reserve(args.size() + 1);
    for (std::string& a : args) raw.push_back(a.data());
    raw.push_back(nullptr);
    ::execv(raw[0], raw.data());
    ::_exit(127);
  }
  ASSERT_GT(pid, 0);
  int status = 0;
  bool ended = false;
  const auto cleanUp = [&] {
    if (!ended) ::kill(pid, SIGKILL), ::waitpid(pid, nullptr, 0);
  };
  // The start-up writes protok.txt in the window's first paint.
  if (!eventually([&] { return fs::exists(dir / "protok.txt"); })) {
    cleanUp();
    FAIL() << "no start-up";
  }
  const std::string window = "xdotool search --sync --onlyvisible --pid " + std::to_string(pid);
  const auto drive = [&](const std::string& commands) {
    const std::string line = "id=$(" + window + " | head -n1) && xdotool " + commands;
    return std::system(("sh -c '" + line + "'").c_str()) == 0;
  };
  // Edit mode, a cell, saved (seen in the file); then Esc drops the new
  // cell's selection, a second cell, and a picture whose file shows that the
  // click before it was handled.
  ASSERT_TRUE(drive("mousemove --window $id 400 500 key ctrl+e mousemove --window $id " +
                    placeCentre(8, 20) + " click 1 key ctrl+s"));
  EXPECT_TRUE(eventually([&] { return contains(dir / "netz.txt", "z Z1 8 20"); }));
  ASSERT_TRUE(drive("key Escape mousemove --window $id " + placeCentre(12, 30) +
                    " click 1 mousemove --window $id 400 500 key b"));
  EXPECT_TRUE(eventually([&] { return fs::exists(dir / "bild.png"); }));

  ::kill(pid, SIGTERM);
  ended = eventually([&] { return ::waitpid(pid, &status, WNOHANG) == pid; });
  cleanUp();
  ASSERT_TRUE(ended);
  ASSERT_TRUE(WIFEXITED(status)) << readFile(errors);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(contains(dir / "netz.gerettet.txt", "z Z2 12 30"));
  EXPECT_FALSE(contains(dir / "netz.txt", "Z2")) << "the net file stays as saved";
  EXPECT_TRUE(contains(errors, "gesichert in netz.gerettet.txt")) << readFile(errors);
}

}  // namespace
}  // namespace zellnetz::testing
