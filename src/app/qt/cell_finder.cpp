// The find-a-cell dialog with its completer, the centring and the short-lived mark.
#include "cell_finder.h"

#include <QApplication>
#include <QCompleter>
#include <QInputDialog>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <string>

#include "qt_text.h"
#include "shell/program.h"

namespace zellnetz {

// Looks up a cell by name, centres the view on it and marks it for a moment. find() gets the name
// from askName(), runs the centring through the command runner and then stores a rectangle in
// mark_, which the window reads through mark() when it paints. A timer empties the rectangle
// again.
CellFinder::CellFinder(Program& program, QWidget& window, CommandRunner run)
    : program_(program), window_(window), run_(std::move(run)) {}

QString CellFinder::askName(const Net& net) {
  // A hook replaces the whole dialog, so its answer takes the same path through find() as a typed
  // name.
  if (dialogHook_) return dialogHook_();
  QStringList names;
  names.reserve(static_cast<qsizetype>(net.cellCount()));
  for (const Cell& cell : net.cells()) names.push_back(qtTextOfStored(cell.name));
  QInputDialog dialog(&window_);
  dialog.setWindowTitle(QStringLiteral("Zelle suchen"));
  dialog.setLabelText(QStringLiteral("Name der Zelle:"));
  dialog.setTextValue(QString());
  if (auto* edit = dialog.findChild<QLineEdit*>()) {
    auto* completer = new QCompleter(names, &dialog);
    completer->setCaseSensitivity(Qt::CaseSensitive);
    edit->setCompleter(completer);
  }
  if (dialog.exec() != QDialog::Accepted) return {};
  return dialog.textValue();
}

void CellFinder::find() {
  if (!program_.started()) return;
  const Net& net = program_.simulation().net;
  const QString name = askName(net);
  if (name.isEmpty()) return;
  // A name no file can hold belongs to no cell.
  const std::string wanted = storedText(name).value_or(std::string());
  bool found = false;
  // The captures by reference and the test of `found` below need run_ to finish the command before
  // it returns.
  run_([this, &found, &wanted] { found = program_.centreOnCell(wanted); });
  if (!found) {
    QApplication::beep();
    return;
  }
  const std::int32_t index = net.findCell(wanted);
  if (!program_.zoomable() || index < 0) return;
  const CanvasRect mark = program_.cellOnCanvas(static_cast<std::size_t>(index));
  // The mark stands 3 pixels outside the cell on every side: a cell 10 wide gets a mark 16 wide.
  mark_ = QRect(mark.left, mark.top, mark.width, mark.height).adjusted(-3, -3, 3, 3);
  window_.update();
  constexpr int kMarkMs = 1500;
  // With the window as context object, the timer's call is dropped if the window is destroyed
  // first.
  QTimer::singleShot(kMarkMs, &window_, [this] {
    mark_ = QRect();
    window_.update();
  });
}

}  // namespace zellnetz
