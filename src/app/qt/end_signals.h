// SIGTERM and SIGHUP for the window: noted by the handler, answered in the event loop.
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <array>
#include <functional>
#include <memory>

namespace zellnetz {

// While an object lives, the first SIGTERM or SIGHUP calls `onSignal` from
// the event loop (also from the event passes of a run until stop), where the
// window can close as "q" closes it. A second one ends the process at once,
// as the signal would without the object. A signal that the process was
// started to ignore stays ignored. One object at a time in a process.
class EndSignals : public QObject {
  Q_OBJECT

 public:
  explicit EndSignals(std::function<void()> onSignal);
  ~EndSignals() override;

  // False when the pipe from the handler could not be made; the signals then
  // keep their default action.
  bool active() const { return notifier_ != nullptr; }

 private:
  void readSignal();

  std::function<void()> onSignal_;
  std::array<int, 2> pipe_{-1, -1};
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace zellnetz
