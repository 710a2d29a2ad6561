// Lets a run until stop answer Escape and closing while other input waits for its end.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

class QEvent;

namespace zellnetz {

// Handles the events that are pending now, with a filter: Escape calls
// `onEscape`, closing, painting and timers pass, and every other key or
// mouse press is held back and posted again afterwards, in the order it
// came, so that it runs after the run like any event that arrived meanwhile.
class RunEventGate : public QObject {
  Q_OBJECT

 public:
  explicit RunEventGate(std::function<void()> onEscape);
  ~RunEventGate() override;

  void processPendingEvents();

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override;

 private:
  struct HeldEvent {
    QPointer<QObject> receiver;
    std::unique_ptr<QEvent> event;
  };

  std::function<void()> onEscape_;
  std::vector<HeldEvent> held_;
};

}  // namespace zellnetz
