// The signal handler of the batch driver and what it may touch.
#include "stop_signals.h"

#include <csignal>

namespace zellnetz {

namespace {

// A signal handler reaches nothing but objects of static storage of this
// type; the handler writes it, the run loop reads it between steps.
volatile std::sig_atomic_t receivedSignal = 0;

constexpr std::array<int, 2> kStopSignals = {SIGINT, SIGTERM};

void setDisposition(int signal, void (*handler)(int), struct sigaction* previous = nullptr) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  // Reads and writes in progress go on: the run stops between steps.
  action.sa_flags = SA_RESTART;
  sigaction(signal, &action, previous);
}

// Only async-signal-safe calls: sigaction and raise.
void onStopSignal(int signal) {
  if (receivedSignal != 0) {
    // The second signal: the default action, once the handler returns.
    setDisposition(signal, SIG_DFL);
    std::raise(signal);
    return;
  }
  receivedSignal = signal;
}

}  // namespace

StopSignals::StopSignals() {
  receivedSignal = 0;
  for (std::size_t i = 0; i < kStopSignals.size(); ++i) {
    setDisposition(kStopSignals[i], onStopSignal, &previous_[i]);
    if (previous_[i].sa_handler == SIG_IGN) sigaction(kStopSignals[i], &previous_[i], nullptr);
  }
}

StopSignals::~StopSignals() {
  for (std::size_t i = 0; i < kStopSignals.size(); ++i) {
    sigaction(kStopSignals[i], &previous_[i], nullptr);
  }
}

int StopSignals::received() const { return receivedSignal; }

std::string StopSignals::nameOf(int signal) {
  switch (signal) {
    case SIGINT:
      return "SIGINT";
    case SIGTERM:
      return "SIGTERM";
    default:
      return "Signal " + std::to_string(signal);
  }
}

}  // namespace zellnetz
