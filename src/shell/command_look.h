// The command texts as the window shows them: visibility and pointers, and the busy look.
#pragma once

#include <array>
#include <span>

#include "shell/window_port.h"

namespace zellnetz {

// One change of the window's look, as a busy sequence makes them.
struct LookChange {
  enum class Kind { Show, Hide, TextPointer, WindowPointer };
  Kind kind;
  CommandText text = CommandText::SingleStep;  // unused for WindowPointer
  Pointer pointer = Pointer::Default;          // unused for Show and Hide
};

// Which command texts are shown, kept in step with the window through the
// port, and the pointers set through it.
class CommandLook {
 public:
  explicit CommandLook(WindowPort& port);

  void show(CommandText text, bool visible);
  void textPointer(CommandText text, Pointer shape) { port_.setTextPointer(text, shape); }
  void windowPointer(Pointer shape) { port_.setWindowPointer(shape); }
  void apply(std::span<const LookChange> changes);

  bool visible(CommandText text) const { return visible_[static_cast<std::size_t>(text)]; }
  // A click on `text` reaches it: it is shown and no marker lies over it.
  bool clickable(CommandText text) const;

 private:
  WindowPort& port_;
  std::array<bool, kCommandTextCount> visible_{};
};

// The look of a command while it runs and after it.
struct BusyLook {
  std::span<const LookChange> busy;
  std::span<const LookChange> idle;
};

// Applies a busy look now and its idle part when it goes out of scope, so
// every way out of a command restores the look.
class BusyGuard {
 public:
  BusyGuard(CommandLook& look, const BusyLook& busyLook) : look_(look), idle_(busyLook.idle) {
    look_.apply(busyLook.busy);
  }
  ~BusyGuard() { look_.apply(idle_); }
  BusyGuard(const BusyGuard&) = delete;
  BusyGuard& operator=(const BusyGuard&) = delete;

 private:
  CommandLook& look_;
  std::span<const LookChange> idle_;
};

}  // namespace zellnetz
