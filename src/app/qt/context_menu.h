// The context menu of the drawing area: its entries, listed in one place.
#pragma once

#include <span>
#include <string_view>

#include <QPoint>

class QMenu;

namespace zellnetz {

class MainWindow;

// One entry: its German text, whether it is a check box (and how it reads
// its state), and what it does (a check box's action turns it over).
struct ContextMenuEntry {
  std::string_view text;
  bool (MainWindow::*isChecked)() const;  // null for a plain entry
  void (MainWindow::*action)();
};

std::span<const ContextMenuEntry> contextMenuEntries();

// Fills `menu` with the entries, wired to `window`.
void fillContextMenu(QMenu& menu, MainWindow& window);

// "Im Verlauf zeigen" for the cell at the window point, when there is one
// (window_plot.cpp).
void addPlotCellEntry(QMenu& menu, MainWindow& window, QPoint point);

}  // namespace zellnetz
