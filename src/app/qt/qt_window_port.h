// The shell's window port for the Qt window.
#pragma once

#include <QElapsedTimer>
#include <QWidget>
#include <functional>

#include "run_event_gate.h"
#include "shell/window_port.h"

namespace zellnetz {

class MainWindow;

// The shell's view of the Qt window: caption, command texts, pointers,
// error messages and the display of a run.
class QtWindowPort : public WindowPort {
 public:
  using ErrorHook = std::function<void(const FileError&)>;

  explicit QtWindowPort(MainWindow& form);

  void setCaption(const std::string& caption) override;
  void setTextVisible(CommandText text, bool visible) override;
  void setTextPointer(CommandText text, Pointer pointer) override;
  void setWindowPointer(Pointer pointer) override;
  void reportFileError(const FileError& error) override;
  void presentDuringRun() override;
  void pauseDuringRun(int milliseconds) override;
  void quit() override;

  // Replaces the message box, e.g. by a recorder in tests.
  void setErrorHook(ErrorHook hook) { errorHook_ = std::move(hook); }
  bool quitRequested() const { return quitRequested_; }

  // A run shows its steps at most this often, so that drawing the window
  // does not slow the run down, yet the user sees it move; Escape and
  // closing are looked at as often.
  static constexpr int kPresentIntervalMs = 40;
  // A pause checks for Escape and closing this often.
  static constexpr int kPauseSliceMs = 10;

 private:
  MainWindow& form_;
  ErrorHook errorHook_;
  QElapsedTimer sincePresent_;
  RunEventGate gate_;
  bool quitRequested_ = false;
};

// The message box of a file error: the German cause, the file name below it.
// It does not wait for the user, so no event is handled inside a command.
// `hint` (when not empty) says below the name how to go on.
void showFileErrorBox(const FileError& error, QWidget* parent, const QString& hint = {});

}  // namespace zellnetz
