// zellnetz-batch stopped by SIGINT or SIGTERM: the run ends after the step in
// progress, recordings and the log end whole under their names, the commands
// after the run are left out, and a second signal ends the process at once.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e/batch_process.h"
#include "support/test_support.h"

namespace zellnetz::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Two cells that keep each other firing, and a stop marker far beyond any
// run of a test: only a signal ends the run.
constexpr const char* kNet =
    "z A 1 2\r\ns 1\r\na 0.5\r\nr 1\r\nc B 5 1\r\n"
    "z B 1 8\r\ns 1\r\na 0.5\r\nr 1\r\nc A 5 1\r\n";
constexpr const char* kInput = "A 0\r\n*** 2000000000\r\n.\r\n";

// The driver as a child process in `dir`, with SIGINT and SIGTERM at their
// default disposition whatever the test runner was started with, and
// standard error going to a file outside `dir`.
class Driver {
 public:
  Driver(const fs::path& dir, const std::vector<std::string>& arguments,
         const char* program = "zellnetz-batch") {
    const std::string driver = (binaryDir() / program).string();
    const std::string errors = (errorsDir_ / "stderr").string();
    std::vector<std::string> argv{driver};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    pid_ = ::fork();
    if (pid_ == 0) {
      for (int signal : {SIGINT, SIGTERM, SIGHUP}) ::signal(signal, SIG_DFL);
      // The window draws without a display.
      ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
      sigset_t none;
      sigemptyset(&none);
      ::sigprocmask(SIG_SETMASK, &none, nullptr);
      const int fd = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (fd < 0 || ::dup2(fd, 2) < 0 || ::chdir(dir.c_str()) != 0) ::_exit(126);
      std::vector<char*> raw;
      raw.reserve(argv.size() + 1);
      for (std::string& a : argv) raw.push_back(a.data());
      raw.push_back(nullptr);
      ::execv(raw[0], raw.data());
      ::_exit(127);
    }
  }
  ~Driver() {
    if (pid_ > 0 && !finished_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }

  void send(int signal) const { ::kill(pid_, signal); }

  // The wait status once the driver ends; false after a minute.
  [[nodiscard]] bool waitForEnd() {
    for (int i = 0; i < 6000; ++i) {
      if (::waitpid(pid_, &waitStatus_, WNOHANG) == pid_) return finished_ = true;
      std::this_thread::sleep_for(10ms);
    }
    return false;
  }
  int waitStatus() const { return waitStatus_; }
  std::string standardError() const { return readFile(errorsDir_ / "stderr"); }

 private:
  TempDir errorsDir_;
  pid_t pid_ = -1;
  int waitStatus_ = 0;
  bool finished_ = false;
};

// Waits up to a minute for `condition`.
bool eventually(const std::function<bool()>& condition) {
  for (int i = 0; i < 6000; ++i) {
    if (condition()) return true;
    std::this_thread::sleep_for(10ms);
  }
  return false;
}

std::uintmax_t sizeOf(const fs::path& path) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(path, error);
  return error ? 0 : size;
}

// The step numbers in the first column of the rows below the header.
std::vector<long> stepColumn(const std::string& csv) {
  std::vector<long> steps;
  std::istringstream lines(csv);
  std::string line;
  std::getline(lines, line);  // header
  while (std::getline(lines, line)) steps.push_back(std::stol(line));
  return steps;
}

// The step of the log's last row, when that row is whole: a row begins with
// its line end and holds the step and one column per cell.
long lastLoggedRow(const std::string& log) {
  const std::size_t begin = log.rfind("\r\n");
  if (begin == std::string::npos) return -1;
  std::istringstream row(log.substr(begin + 2));
  long step = -1;
  row >> step;
  int columns = 0;
  for (std::string column; row >> column;) ++columns;
  return columns >= 2 ? step : -1;
}

struct SignalCase {
  int signal;
  const char* name;
  int status;
};

TEST(Interrupt, ASignalEndsTheRunAfterItsStepWithEveryFileWhole) {
  for (const SignalCase& c :
       {SignalCase{SIGINT, "SIGINT", 130}, SignalCase{SIGTERM, "SIGTERM", 143}}) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    writeFile(dir / "netz.txt", kNet);
    writeFile(dir / "eingabe.txt", kInput);
    Driver driver(dir.path(), {"Demo", "netz.txt", "eingabe.txt", "--record-spikes=s.csv",
                               "--record-potentials=v.csv", "--log-open", "--run", "--dump"});
    // The log is written straight to its file: the run is under way.
    ASSERT_TRUE(eventually([&] { return sizeOf(dir / "logfile.txt") > 20000; }));
    driver.send(c.signal);
    ASSERT_TRUE(driver.waitForEnd());
    ASSERT_TRUE(WIFEXITED(driver.waitStatus()))
        << "ended by signal " << WTERMSIG(driver.waitStatus());
    EXPECT_EQ(WEXITSTATUS(driver.waitStatus()), c.status);

    const std::string errors = driver.standardError();
    std::smatch note;
    ASSERT_TRUE(std::regex_search(errors, note,
                                  std::regex(std::string("zellnetz-batch: durch ") + c.name +
                                             " angehalten nach Takt ([0-9]+)\n$")))
        << errors;
    const long last = std::stol(note[1]);

    // No dump (the command after the run), no temporary file.
    EXPECT_EQ(fileNamesIn(dir.path()),
              (std::set<std::string>{"netz.txt", "eingabe.txt", "protok.txt", "logfile.txt",
                                     "s.csv", "v.csv"}));
    // Every step up to the last one has its row of potentials; the cells
    // fire in every other step.
    const std::vector<long> potentialSteps = stepColumn(readFile(dir / "v.csv"));
    ASSERT_EQ(potentialSteps.size(), static_cast<std::size_t>(last + 1));
    for (long step = 0; step <= last; ++step) ASSERT_EQ(potentialSteps[step], step);
    const std::vector<long> spikeSteps = stepColumn(readFile(dir / "s.csv"));
    ASSERT_FALSE(spikeSteps.empty());
    EXPECT_GE(spikeSteps.back(), last - 2);
    EXPECT_LE(spikeSteps.back(), last);
    // The log's last row (each row begins with its line end) is the last
    // step, whole.
    EXPECT_EQ(lastLoggedRow(readFile(dir / "logfile.txt")), last);
  }
}

TEST(Interrupt, ASignalBetweenSingleStepsLeavesTheStepsAfterIt) {
  TempDir dir;
  writeFile(dir / "netz.txt", kNet);
  writeFile(dir / "eingabe.txt", kInput);
  Driver driver(dir.path(),
                {"Demo", "netz.txt", "eingabe.txt", "--log-open", "--step=2000000000", "--dump"});
  ASSERT_TRUE(eventually([&] { return sizeOf(dir / "logfile.txt") > 20000; }));
  driver.send(SIGINT);
  ASSERT_TRUE(driver.waitForEnd());
  ASSERT_TRUE(WIFEXITED(driver.waitStatus()));
  EXPECT_EQ(WEXITSTATUS(driver.waitStatus()), 130);
  EXPECT_NE(driver.standardError().find("durch SIGINT angehalten nach Takt"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir / "zustand.txt"));
  EXPECT_GT(lastLoggedRow(readFile(dir / "logfile.txt")), 1000);
}

// Option Z makes each step last seconds: the second signal comes while the
// driver finishes the step of the first one, and ends it at once.
TEST(Interrupt, ASecondSignalWhileFinishingEndsAtOnce) {
  TempDir dir;
  writeFile(dir / "netz.txt", kNet);
  writeFile(dir / "eingabe.txt", kInput);
  Driver driver(dir.path(), {"Demo", "netz.txt", "eingabe.txt", "Z", "200000",
                             "--record-spikes=s.csv", "--run"});
  // protok.txt is written at start-up, after the signals are taken over.
  ASSERT_TRUE(eventually([&] { return fs::exists(dir / "protok.txt"); }));
  std::this_thread::sleep_for(100ms);
  driver.send(SIGINT);
  std::this_thread::sleep_for(200ms);
  driver.send(SIGINT);
  ASSERT_TRUE(driver.waitForEnd());
  ASSERT_TRUE(WIFSIGNALED(driver.waitStatus()))
      << "exit status " << WEXITSTATUS(driver.waitStatus());
  EXPECT_EQ(WTERMSIG(driver.waitStatus()), SIGINT);
  EXPECT_FALSE(fs::exists(dir / "s.csv"));
}

// The window ends on SIGTERM and SIGHUP as on "q": with its normal exit.
TEST(Interrupt, TheWindowEndsOnSigtermAndSighupAsOnQuit) {
  if (!fs::exists(binaryDir() / "zellnetz")) GTEST_SKIP() << "built without the window";
  for (int signal : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    TempDir dir;
    writeFile(dir / "netz.txt", kNet);
    writeFile(dir / "eingabe.txt", kInput);
    Driver window(dir.path(), {"Demo", "netz.txt", "eingabe.txt"}, "zellnetz");
    // The start-up writes protok.txt in the window's first paint.
    ASSERT_TRUE(eventually([&] { return fs::exists(dir / "protok.txt"); }));
    window.send(signal);
    ASSERT_TRUE(window.waitForEnd());
    ASSERT_TRUE(WIFEXITED(window.waitStatus()))
        << "ended by signal " << WTERMSIG(window.waitStatus()) << "\n"
        << window.standardError();
    EXPECT_EQ(WEXITSTATUS(window.waitStatus()), 0) << window.standardError();
  }
}

}  // namespace
}  // namespace zellnetz::testing
