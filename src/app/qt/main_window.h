#pragma once

#include <QWidget>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "command_text_label.h"
#include "qt_window_port.h"
#include "shell/program.h"
#include "views/canvas.h"

namespace zellnetz {

// The program's one window. It shows the canvas that the views draw on,
// carries the eleven command texts along its top edge, and turns paint,
// click, key and close events into the program's commands.
class MainWindow : public QWidget {
  Q_OBJECT

 public:
  // `parameters`: caption, net description file, input file, option letters.
  // `font` renders the canvas text and must outlive the window.
  MainWindow(std::vector<std::string> parameters, const Edition& edition, const Font& font,
             QWidget* parent = nullptr);
  ~MainWindow() override;

  // Maximized on its screen; without a window manager showMaximized() alone
  // would keep the normal size, so the geometry is set first.
  void showMaximizedOnScreen();

  CommandTextLabel& commandText(CommandText text) const;
  Program& program() { return program_; }
  const Canvas& canvas() const { return canvas_; }
  QtWindowPort& port() { return port_; }
  // The resolution the command texts are laid out for.
  int screenDpi() const { return screenDpi_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void createCommandTexts(const Edition& edition);
  void connectCommand(CommandTextLabel& label, CommandReaction reaction,
                      void (Program::*handler)());
  // Keeps the canvas at the window's outer size, frame included.
  void syncCanvasSize();
  void queuePaintCommand();
  void runPaintCommand();
  // Runs a command of the program and shows what it drew.
  template <class Command>
  void run(Command&& command);

  int screenDpi_;
  Canvas canvas_;
  QtWindowPort port_;
  Program program_;
  std::array<CommandTextLabel*, kCommandTextCount> texts_{};

  bool firstPaintDone_ = false;
  bool sizeChangedSincePaintCommand_ = false;
  bool paintCommandQueued_ = false;
  bool leftDownOnWindow_ = false;
  std::uint64_t shownRevision_ = 0;
};

}  // namespace zellnetz
