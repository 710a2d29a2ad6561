// The main window's side of the plot window: opening it, choosing cells for it, keeping it up to
// date.
#include <QAction>
#include <QCursor>
#include <QMenu>
#include <algorithm>

#include "context_menu.h"
#include "main_window.h"

namespace zellnetz {

// The plot window is created at the first request and then reused, and it reaches back to the main
// window only through two callbacks, one running commands and one reporting file errors. Pointer
// and menu both find a cell by position and pass its index to plotCell(), which opens the window
// before choosing the cell.
void MainWindow::showPlot() {
  if (plot_ == nullptr) {
    PlotWindowLinks links{[this](const std::function<void()>& command) { run(command); },
                          [this](const FileError& error) { port_.reportFileError(error); }};
    plot_ = new PlotWindow(program_, font_, std::move(links), this);
    // Beside the net view rather than over its middle: the lower right.
    const QRect screen = geometry();
    // The lower bounds matter for a plot larger than the window: with left 100 and right 899, a
    // width of 600 gives x = 299, but 900 would give -1 and becomes 100.
    plot_->move(std::max(screen.right() - plot_->width(), screen.left()),
                std::max(screen.bottom() - plot_->height(), screen.top()));
  }
  plot_->show();
  plot_->raise();
  plot_->activateWindow();
  plot_->follow();
}

void MainWindow::plotCell(std::size_t cell) {
  if (!program_.started() || cell >= program_.simulation().net.cellCount()) return;
  showPlot();
  plot_->chooseCell(static_cast<std::uint32_t>(cell));
}

void MainWindow::plotCellAtPointer() {
  const QPoint point = mapFromGlobal(QCursor::pos());
  if (!program_.started() || editor_->editing()) return;
  if (const auto cell = program_.cellAt(point.x(), point.y())) plotCell(*cell);
}

void MainWindow::followPlot(bool now) {
  if (plot_ != nullptr) plot_->follow(now);
}

void addPlotCellEntry(QMenu& menu, MainWindow& window, QPoint point) {
  Program& program = window.program();
  if (!program.started() || window.editing()) return;
  const auto cell = program.cellAt(point.x(), point.y());
  if (!cell) return;
  QAction* action = menu.addAction(QStringLiteral("Im Verlauf zeigen"));
  // Copied by value, because the menu entry is triggered after this function has returned.
  const std::size_t chosen = *cell;
  QObject::connect(action, &QAction::triggered, &window,
                   [&window, chosen] { window.plotCell(chosen); });
}

}  // namespace zellnetz
