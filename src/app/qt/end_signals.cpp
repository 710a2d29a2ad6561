// The window's signal handler writes one byte into a pipe; a socket notifier reads it.
#include "end_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace zellnetz {

namespace {

// What the signal handler may touch: objects of static storage of this type.
volatile sig_atomic_t writeEnd = -1;
// The number of the first signal received, 0 before that; any further signal finds it set and
// takes the default action.
volatile sig_atomic_t signalled = 0;

constexpr std::array<int, 2> kEndSignals = {SIGTERM, SIGHUP};

// Only async-signal-safe calls: write, sigaction and raise.
void onEndSignal(int signal) {
  if (signalled != 0) {
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);
    // The signal is blocked while its own handler runs, so the raised one stays pending and ends
    // the process when the handler returns.
    raise(signal);
    return;
  }
  signalled = signal;
  // write can change errno, which the interrupted code may be about to read.
  const int savedErrno = errno;
  const char byte = static_cast<char>(signal);
  if (writeEnd >= 0) (void)!write(writeEnd, &byte, 1);
  errno = savedErrno;
}

bool takeOver(int signal) {
  struct sigaction previous {};
  sigaction(signal, nullptr, &previous);
  if (previous.sa_handler == SIG_IGN) return false;
  struct sigaction action {};
  action.sa_handler = onEndSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  return sigaction(signal, &action, nullptr) == 0;
}

void giveBack(int signal) {
  struct sigaction action {};
  sigaction(signal, nullptr, &action);
  // A signal left ignored by takeOver does not have this handler and so stays ignored.
  if (action.sa_handler != onEndSignal) return;
  action.sa_handler = SIG_DFL;
  sigaction(signal, &action, nullptr);
}

}  // namespace

EndSignals::EndSignals(std::function<void()> onSignal) : onSignal_(std::move(onSignal)) {
  // Non-blocking at both ends: the handler cannot hang on a full pipe, and readSignal's loop ends
  // once the pipe is empty.
  if (::pipe2(pipe_.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
    pipe_ = {-1, -1};
    return;
  }
  signalled = 0;
  // The pipe and notifier are in place before the handlers are installed, so the first signal
  // already has a way into the event loop.
  writeEnd = pipe_[1];
  notifier_ = std::make_unique<QSocketNotifier>(pipe_[0], QSocketNotifier::Read);
  connect(notifier_.get(), &QSocketNotifier::activated, this, &EndSignals::readSignal);
  for (int signal : kEndSignals) takeOver(signal);
}

EndSignals::~EndSignals() {
  // Reverses the constructor: handlers go first, so that none writes to a closed descriptor.
  for (int signal : kEndSignals) giveBack(signal);
  writeEnd = -1;
  notifier_.reset();
  for (int fd : pipe_) {
    if (fd >= 0) ::close(fd);
  }
}

void EndSignals::readSignal() {
  char byte = 0;
  bool received = false;
  while (::read(pipe_[0], &byte, 1) == 1) received = true;
  if (received && onSignal_) onSignal_();
}

}  // namespace zellnetz
