// The event filter of a run until stop.
#include "run_event_gate.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include "qt_key_chord.h"

namespace zellnetz {

namespace {

// Input that starts a command: it waits until the run is over.
bool isCommandInput(QEvent::Type type) {
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
      return true;
    default:
      return false;
  }
}

// The key that the key table binds to stopping a run.
bool isStopKey(const QEvent& event) {
  if (event.type() != QEvent::KeyPress && event.type() != QEvent::KeyRelease) return false;
  const KeyBinding* binding = boundKey(static_cast<const QKeyEvent&>(event));
  return binding != nullptr && binding->action == KeyAction::StopRun;
}

}  // namespace

RunEventGate::RunEventGate(std::function<void()> onEscape) : onEscape_(std::move(onEscape)) {}

RunEventGate::~RunEventGate() = default;

void RunEventGate::processPendingEvents() {
  QCoreApplication* application = QCoreApplication::instance();
  if (application == nullptr) return;
  application->installEventFilter(this);
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  application->removeEventFilter(this);
  // Posted again in their order: the next pass holds them back again, and
  // after the run the event loop hands them to their receivers.
  for (HeldEvent& held : held_) {
    if (held.receiver) QCoreApplication::postEvent(held.receiver, held.event.release());
  }
  held_.clear();
}

bool RunEventGate::eventFilter(QObject* receiver, QEvent* event) {
  if (isStopKey(*event)) {
    if (event->type() == QEvent::KeyPress && onEscape_) onEscape_();
    return true;
  }
  if (event->type() == QEvent::ToolTip || event->type() == QEvent::WhatsThis) return true;
  if (!isCommandInput(event->type())) return false;
  held_.push_back({QPointer<QObject>(receiver), std::unique_ptr<QEvent>(event->clone())});
  return true;
}

}  // namespace zellnetz
