// Edit mode: gestures on the canvas become edits on the undo stack; saving and asking.
#include "net_editor.h"

#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QWidget>
#include <algorithm>
#include <limits>

#include "edit/net_writer.h"
#include "shell/check/edited_net_check.h"
#include "views/coordinates.h"

namespace zellnetz {

namespace {

// `point` moved as the pointer moved from `from` to `to`, held within the
// canvas's coordinates (cells far out lie at their edge).
CanvasPoint movedBy(CanvasPoint point, CanvasPoint from, CanvasPoint to) {
  // The sum is taken in 64 bits and only then clamped, so a coordinate near the end of int cannot
  // overflow: x = 2147483640 moved by 20 gives 2147483660, which is held at 2147483647.
  const auto held = [](std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
  };
  return {held(std::int64_t{point.x} + to.x - from.x), held(std::int64_t{point.y} + to.y - from.y)};
}

// A press that moves less than this far is a click.
constexpr int kDragDistance = 4;

// Needs `indices` in ascending order and keeps it so, without duplicates: 5 toggled in {2, 5, 9}
// leaves {2, 9}, and 7 toggled in {2, 5, 9} gives {2, 5, 7, 9}.
void toggle(std::vector<std::uint32_t>& indices, std::uint32_t index) {
  const auto it = std::lower_bound(indices.begin(), indices.end(), index);
  if (it != indices.end() && *it == index) {
    indices.erase(it);
  } else {
    indices.insert(it, index);
  }
}

}  // namespace

NetEditor::NetEditor(Program& program, Canvas& canvas, WindowPort& port, QWidget& window)
    : program_(program),
      canvas_(canvas),
      port_(port),
      window_(window),
      panel_(new FieldPanel(program.edition(), program.options(), &window)) {
  // A strip of the window beside the canvas, laid out by the window.
  panel_->setFeatures(QDockWidget::NoDockWidgetFeatures);
  panel_->hide();
  panel_->setSubmit([this](EditCommand command) {
    push(std::move(command));
    redraw();
  });
  // A push, an undo, a redo and the clearing of a filled stack all change the index, so the work
  // that follows a change of the net is done in one place, whatever caused it.
  connect(&stack_, &QUndoStack::indexChanged, this, [this] { afterStackChange(); });
  connect(&stack_, &QUndoStack::cleanChanged, this, [this] { emit changed(); });
}

NetEditor::~NetEditor() = default;

// Entering draws the edited copy over the program's picture. Leaving hands the copy to the program
// only when its revision differs from the one at entry; otherwise the run goes on untouched and
// its picture comes back.
void NetEditor::setEditing(bool on) {
  if (on == editing_) return;
  editing_ = on;
  gestures_.reset();
  gesture_ = {};
  if (on) {
    // The copy and its undo stack outlive edit mode, so a second entry goes on with the same
    // edits. Only the first entry, or one after dropEdits(), copies the program's net anew.
    if (!edited_) {
      edited_ = EditedNet{restingCopy(program_.simulation().net), 0};
      path_ = program_.options().netFile;
      rememberNetSize();
      checkEditedNet();
    }
    revisionAtEnter_ = edited_->revision;
    // Taken before modeChanged and redraw(), since the first can resize the canvas for the value
    // panel's strip and the second draws over it.
    canvasBeforeEditing_ = canvas_;
    viewAtEnter_ = program_.viewTransform();
    window_.setMouseTracking(true);
    panel_->show();
    emit modeChanged();
    redraw();
    return;
  }
  window_.setMouseTracking(false);
  panel_->hide();
  // Sent before the comparison of sizes below: the window answers it by giving the panel's strip
  // back to the canvas, so the saved picture is compared with a canvas of the size outside edit
  // mode.
  emit modeChanged();
  selection_.clear();
  if (edited_->revision != revisionAtEnter_) {
    program_.restartWithNet(edited_->net);
  } else if (canvasBeforeEditing_ && canvasBeforeEditing_->width() == canvas_.width() &&
             canvasBeforeEditing_->height() == canvas_.height() &&
             program_.viewTransform() == viewAtEnter_) {
    // The saved picture fits only the same canvas size and the same view; after a resize, a zoom
    // or a pan the program has to draw anew.
    canvas_ = *canvasBeforeEditing_;
  } else {
    program_.redrawView();
  }
  canvasBeforeEditing_.reset();
  emit changed();
}

CanvasPoint NetEditor::pictureAt(QPoint pixel) const {
  return picturePointAt(program_.viewTransform(), pixel.x(), pixel.y());
}

// The pointer's place at this moment, for commands such as paste() that come without a mouse
// event.
CanvasPoint NetEditor::pointer() const { return pictureAt(window_.mapFromGlobal(QCursor::pos())); }

CanvasPoint NetEditor::pointOf(const QMouseEvent& event) const {
  return pictureAt(event.position().toPoint());
}

void NetEditor::push(EditCommand command) {
  if (!edited_) return;
  // QUndoStack takes ownership and carries the command out at once, and its index signal runs
  // afterStackChange() before push() returns. Callers therefore see the changed net on the next
  // line, and indices they took before may no longer fit.
  stack_.push(new EditUndoCommand(*edited_, std::move(command), nullptr));
}

void NetEditor::afterStackChange() {
  if (!edited_) return;
  // An edit, an undo or a redo while the button is held ends the drag: the
  // pressed cell may be gone or stand at another list place now.
  gestures_.reset();
  gesture_ = {};
  // Cells or connections put in or taken out shift the list places, so a
  // selection would name others: it goes (edits that select what they made
  // select it after the push). Other changes keep it.
  const Net& net = edited_->net;
  if (net.cellCount() != selectedIn_.cells || net.connectionCount() != selectedIn_.connections)
    selection_.clear();
  // Must follow the comparison above, which needs the counts from before this change.
  rememberNetSize();
  checkEditedNet();
  if (editing_) redraw();
  emit changed();
}

void NetEditor::checkEditedNet() {
  if (!edited_) {
    warnings_.clear();
    return;
  }
  // The input file may have gone since the start: the net's own warnings stay.
  Options options = program_.options();
  // Set in a local copy, because a new net has a path that the program's own options do not hold.
  options.netFile = path_;
  auto found = editedStartWarnings(edited_->net, options, program_.edition());
  warnings_ = found ? std::move(*found) : editedNetWarnings(edited_->net, path_);
}

// Needed wherever `edited_` gets another net; otherwise the next stack change would compare its
// counts with those of the net before.
void NetEditor::rememberNetSize() {
  selectedIn_ =
      edited_ ? NetSize{edited_->net.cellCount(), edited_->net.connectionCount()} : NetSize{};
}

void NetEditor::redraw() {
  if (!edited_ || !editing_) return;
  drawEditView(canvas_, {edited_->net, selection_, gesture_, program_.viewTransform()},
               program_.options(), program_.edition());
  panel_->showSelection(edited_->net, selection_);
  // The window answers by renewing the status text and the scroll bars and by asking for a repaint
  // if the canvas has changed.
  emit changed();
}

void NetEditor::selectOnly(std::optional<std::uint32_t> cell,
                           std::optional<std::uint32_t> connection) {
  selection_.clear();
  if (cell) selection_.cells.push_back(*cell);
  if (connection) selection_.connections.push_back(*connection);
}

// ------------------------------------------------------------- the pointer

PointerEvent NetEditor::pointerEvent(PointerAction action, const QMouseEvent& event) const {
  // `edited_` is read here without a check, so the mouse handlers return first when edit mode is
  // off.
  PointerEvent pointer;
  pointer.action = action;
  // Qt names no button in a move event, so a move carries Other even while the left button is
  // held.
  pointer.button = event.button() == Qt::LeftButton ? PointerButton::Left : PointerButton::Other;
  pointer.edits = true;
  pointer.ctrl = event.modifiers().testFlag(Qt::ControlModifier);
  pointer.shift = event.modifiers().testFlag(Qt::ShiftModifier);
  // An undo or a removal during the drag can take the pressed cell away.
  pointer.pressedCellGone = pressCell_ >= edited_->net.cellCount();
  return pointer;
}

void NetEditor::pressed(const QMouseEvent& event) {
  if (!editing_) return;
  PointerEvent pointer = pointerEvent(PointerAction::Press, event);
  const Net& net = edited_->net;
  const CanvasPoint at = pointOf(event);
  const QPoint pixel = event.position().toPoint();
  const std::optional<std::uint32_t> cell = editedCellAt(net, at);
  // A cell hides the connections beneath it: they are looked for only where no cell was hit.
  const std::optional<std::uint32_t> connection = cell ? std::nullopt : editedConnectionAt(net, at);
  // A zoomed view begins below the command bar.
  if (!program_.viewTransform().isIdentity() && pixel.y() < program_.netViewport().top) {
    pointer.target = PointerTarget::AboveNet;
  } else if (cell) {
    pointer.target = selection_.hasCell(*cell) ? PointerTarget::SelectedCell : PointerTarget::Cell;
  } else if (connection) {
    pointer.target = PointerTarget::Connection;
  }
  pointer.hasSelection = !selection_.empty();
  const GestureIntent intent = gestures_.on(pointer);
  if (pointer.button != PointerButton::Left || pointer.target == PointerTarget::AboveNet) return;
  pressAt_ = at;
  // The press is kept twice: in picture coordinates for the geometry and in window pixels for the
  // drag distance, which thus stays the same at every zoom.
  pressPixel_ = pixel;
  if (cell) pressCell_ = *cell;
  if (intent == GestureIntent::SelectOnly) selectOnly(cell, connection);
  if (intent == GestureIntent::ToggleInSelection) {
    if (cell) toggle(selection_.cells, *cell);
    if (connection) toggle(selection_.connections, *connection);
  }
  redraw();
}

void NetEditor::moved(const QMouseEvent& event) {
  // Mouse tracking also delivers moves with no button held; these end here.
  if (!editing_ || gestures_.state().gesture == Gesture::Idle) return;
  const CanvasPoint at = pointOf(event);
  PointerEvent pointer = pointerEvent(PointerAction::Move, event);
  // The distance is the sum of both axes: 2 across and 1 down is 3 and still a click, 3 across and
  // 1 down is 4 and a drag.
  pointer.farFromPress =
      (event.position().toPoint() - pressPixel_).manhattanLength() >= kDragDistance;
  const GestureIntent intent = gestures_.on(pointer);
  gesture_ = {};
  if (intent == GestureIntent::ShowBand) gesture_.band = std::pair{pressAt_, at};
  if (intent == GestureIntent::ShowMove || intent == GestureIntent::ShowConnection) {
    const Cell& from = edited_->net.cell(pressCell_);
    const CanvasPoint fromCentre{cellCentreX(from), cellCentreY(from)};
    // With the cell's centre at (100, 100), the press at (103, 98) and the pointer at (143, 98), a
    // move is shown as a line to (140, 100), where the centre would land, and a new connection as
    // a line to the pointer itself.
    gesture_.connection =
        std::pair{fromCentre,
                  intent == GestureIntent::ShowConnection ? at : movedBy(fromCentre, pressAt_, at)};
  }
  redraw();
}

void NetEditor::released(const QMouseEvent& event) {
  if (!editing_) return;
  const GestureIntent intent = gestures_.on(pointerEvent(PointerAction::Release, event));
  if (event.button() != Qt::LeftButton) return;
  gesture_ = {};
  const CanvasPoint at = pointOf(event);
  switch (intent) {
    case GestureIntent::PlaceCell:
      // The cell goes where the button went down, not where the small movement of the click ended.
      addCellAt(pressAt_);
      break;
    case GestureIntent::ClearSelection:
      selection_.clear();
      break;
    case GestureIntent::SelectBand:
    case GestureIntent::AddBandToSelection:
      finishBand(at, intent == GestureIntent::AddBandToSelection);
      break;
    case GestureIntent::MoveCells:
      finishMove(at);
      break;
    case GestureIntent::Connect:
      finishConnect(at);
      break;
    default:
      break;
  }
  redraw();
}

void NetEditor::doubleClicked(const QMouseEvent& event) {
  if (!editing_ || event.button() != Qt::LeftButton) return;
  const Net& net = edited_->net;
  const CanvasPoint at = pointOf(event);
  if (const auto cell = editedCellAt(net, at)) {
    selectOnly(*cell, std::nullopt);
  } else if (const auto connection = editedConnectionAt(net, at)) {
    selectOnly(std::nullopt, *connection);
  } else {
    return;
  }
  // Qt sends one more release after a double click; it finds the gesture already reset.
  gestures_.reset();
  redraw();
  openValues();
}

void NetEditor::cancelGesture() {
  gestures_.reset();
  gesture_ = {};
  selection_.clear();
  redraw();
}

void NetEditor::addCellAt(CanvasPoint at) {
  const GridPlace place = nearestGridPlace(at);
  if (!isEditablePlace(place, program_.options())) return;
  std::optional<EditCommand> add = addCell(edited_->net, place, program_.edition());
  if (!add) return;
  push(std::move(*add));
  // The new cell stands first in the list. It is selected after the push, which has cleared the
  // selection because the cell count grew.
  selectOnly(0u, std::nullopt);
}

void NetEditor::finishBand(CanvasPoint at, bool addsToSelection) {
  std::vector<std::uint32_t> cells = cellsInBand(edited_->net, pressAt_, at);
  if (!addsToSelection) selection_.clear();
  for (std::uint32_t cell : cells) {
    // toggle() would take out a cell that is already selected, so those are skipped: {1, 4} with a
    // band over 4 and 6 becomes {1, 4, 6}.
    if (!selection_.hasCell(cell)) toggle(selection_.cells, cell);
  }
}

void NetEditor::finishMove(CanvasPoint at) {
  const Cell& cell = edited_->net.cell(pressCell_);
  const GridPlace to =
      nearestGridPlace(movedBy({cellCentreX(cell), cellCentreY(cell)}, pressAt_, at));
  // The pressed cell sets the shift for the whole selection: from row 3, column 5 to row 4, column
  // 7 gives {1, 2} for each selected cell.
  const GridPlace by{to.row - cell.row, to.col - cell.col};
  // A drop back on the same grid place pushes nothing, so no empty step lands on the undo stack.
  if (by == GridPlace{0, 0} || cell.row == kUnsetInt || cell.col == kUnsetInt) return;
  if (auto move = moveCells(edited_->net, selection_.cells, by, program_.options()))
    push(std::move(*move));
}

void NetEditor::finishConnect(CanvasPoint at) {
  const auto target = editedCellAt(edited_->net, at);
  if (!target) return;
  const std::uint32_t from = pressCell_;
  push(connectCells(edited_->net, from, *target));
  // The new connection heads its owner's list.
  selectOnly(std::nullopt, edited_->net.firstOutput(from));
}

// ---------------------------------------------------------------- commands

void NetEditor::copySelection() {
  // Without selected cells the clipboard keeps what it had. Neither dropEdits() nor newNet()
  // empties it, so cells can be carried into another net.
  if (!editing_ || selection_.cells.empty()) return;
  clipboard_ = copyCells(edited_->net, selection_.cells);
}

void NetEditor::paste() {
  if (!editing_ || clipboard_.empty()) return;
  GridPlace at = nearestGridPlace(pointer());
  // A pointer left of or above the grid pastes at its edge: row -2, column 3 becomes row 0, column
  // 3.
  at.row = std::max(at.row, 0);
  at.col = std::max(at.col, 0);
  auto pasted = pasteCells(edited_->net, clipboard_, at, program_.options(), program_.edition());
  if (!pasted) return;
  push(std::move(*pasted));
  selection_.clear();
  // Pasted cells head the list, so three of them are 0, 1 and 2, already in the ascending order
  // that toggle() needs.
  for (std::uint32_t i = 0; i < clipboard_.cells.size(); ++i) selection_.cells.push_back(i);
  redraw();
}

void NetEditor::removeSelection() {
  if (!editing_ || selection_.empty()) return;
  EditCommand remove = removeSelected(edited_->net, selection_.cells, selection_.connections);
  // Cleared between building the command, which needs the selection, and the push, which redraws
  // when the old indices no longer fit.
  selection_.clear();
  push(std::move(remove));
  redraw();
}

void NetEditor::openValues() {
  if (!editing_) return;
  panel_->show();
  panel_->raise();
  panel_->activateWindow();
  panel_->focusFirstField();
}

// ------------------------------------------------------------------- files

bool NetEditor::writeTo(const std::string& path) {
  // A result that holds something is an error. It is reported here, so callers only have to stop
  // and leave path and clean mark as they are.
  if (auto error = writeNetDescription(edited_->net, program_.options(), path)) {
    port_.reportFileError(*error);
    return false;
  }
  return true;
}

bool NetEditor::save() {
  if (!edited_) return false;
  if (path_.empty()) return saveAs();
  if (!writeTo(path_)) return false;
  newNet_ = false;
  stack_.setClean();
  // The stack signals only a change of its clean state; a new net saved without any edit was clean
  // before, and `newNet_` has changed all the same.
  emit changed();
  return true;
}

bool NetEditor::saveAs() {
  if (!edited_) return false;
  QString path = savePathHook_ ? savePathHook_()
                               : QFileDialog::getSaveFileName(
                                     &window_, QStringLiteral("Netz speichern unter"),
                                     QFile::decodeName(path_.empty() ? "netz.txt" : path_.c_str()),
                                     QStringLiteral("Netzdateien (*.txt);;Alle Dateien (*)"));
  if (path.isEmpty()) return false;
  // "netz" becomes "netz.txt", while "netz.v2" stays, as "v2" counts as its suffix.
  if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".txt");
  const std::string chosen = QFile::encodeName(path).toStdString();
  if (!writeTo(chosen)) return false;
  path_ = chosen;
  newNet_ = false;
  program_.useNetFile(chosen);
  // The warnings depend on the path as well as on the net, so they are found again for the new
  // file.
  checkEditedNet();
  stack_.setClean();
  emit changed();
  return true;
}

void NetEditor::newNet(const std::string& path) {
  // The commands on the stack work on `edited_`, so they must go before another net takes its
  // place.
  stack_.clear();
  // The revision goes on from the old net's, 7 to 8 for example, so a net replaced during edit
  // mode counts as changed on leaving.
  edited_ = EditedNet{Net(), edited_ ? edited_->revision + 1 : 1};
  path_ = path;
  newNet_ = true;
  selection_.clear();
  rememberNetSize();
  checkEditedNet();
  if (!editing_) {
    // As `edited_` is already set, this takes no copy of the running net.
    setEditing(true);
    // The empty net replaces the one that runs when edit mode ends.
    revisionAtEnter_ = 0;
  }
  redraw();
}

bool NetEditor::mayDiscardEdits() {
  if (!hasUnsavedEdits()) return true;
  // Holds when the question is closed without a choice.
  Answer answer = Answer::Cancel;
  if (questionHook_) {
    answer = questionHook_();
  } else {
    QMessageBox box(QMessageBox::Question, QStringLiteral("zellnetz"),
                    QStringLiteral("\u00c4nderungen speichern?"), QMessageBox::NoButton, &window_);
    QPushButton* saveButton = box.addButton(QStringLiteral("Speichern"), QMessageBox::AcceptRole);
    QPushButton* discardButton =
        box.addButton(QStringLiteral("Verwerfen"), QMessageBox::DestructiveRole);
    QPushButton* cancelButton = box.addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole);
    box.setDefaultButton(saveButton);
    box.setEscapeButton(cancelButton);
    box.exec();
    if (box.clickedButton() == saveButton) answer = Answer::Save;
    if (box.clickedButton() == discardButton) answer = Answer::Discard;
  }
  // A failed or cancelled save answers false, so the caller does not go on and lose the edits.
  // Discarding only gives leave; the caller drops them with dropEdits().
  if (answer == Answer::Save) return save();
  return answer == Answer::Discard;
}

FileStatus NetEditor::saveUnsavedEditsTo(const std::string& path) {
  // Nothing to save gives the same empty status as a successful write. The path and the clean mark
  // stay as they are, so the edits still count as unsaved afterwards.
  if (!hasUnsavedEdits()) return std::nullopt;
  return writeNetDescription(edited_->net, program_.options(), path);
}

// Unlike setEditing(false), this neither restarts the program with the edited net nor brings its
// picture back.
void NetEditor::dropEdits() {
  if (editing_) {
    // Set before modeChanged, whose receivers ask whether editing is on, and before the stack is
    // cleared, so that afterStackChange() does not draw the net again.
    editing_ = false;
    window_.setMouseTracking(false);
    panel_->hide();
    canvasBeforeEditing_.reset();
    emit modeChanged();
  }
  stack_.clear();
  edited_.reset();
  selection_.clear();
  warnings_.clear();
  newNet_ = false;
  emit changed();
}

}  // namespace zellnetz
