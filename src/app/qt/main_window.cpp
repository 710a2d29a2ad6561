// The program's one window: the canvas, the command texts and the events.
#include "main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QColor>
#include <QCompleter>
#include <QContextMenuEvent>
#include <QFont>
#include <QHelpEvent>
#include <QImage>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QScreen>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <cassert>
#include <utility>

#include "canvas_image.h"
#include "context_menu.h"
#include "help_window.h"
#include "outputs/picture_export.h"
#include "qt_key_chord.h"
#include "shell/cell_details.h"
#include "shell/command_table.h"
#include "shell/status_text.h"
#include "window_settings.h"

namespace zellnetz {

namespace {

int logicalDpi(const QWidget& widget) {
  const QScreen* screen = widget.screen();
  const int dpi = screen ? qRound(screen->logicalDotsPerInch()) : 96;
  return dpi > 0 ? dpi : 96;
}

}  // namespace

MainWindow::MainWindow(std::vector<std::string> parameters, const Edition& edition,
                       const Font& font, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint),
      screenDpi_(logicalDpi(*this)),
      edition_(edition),
      font_(font),
      canvas_(scaleToScreen(edition.clientWidth, edition.layoutDpi, screenDpi_),
              scaleToScreen(edition.clientHeight, edition.layoutDpi, screenDpi_), font),
      port_(*this),
      program_(std::move(parameters), edition, canvas_, port_),
      editor_(std::make_unique<NetEditor>(program_, canvas_, port_, *this)) {
  connect(editor_.get(), &NetEditor::changed, this, [this] {
    refreshStatus();
    if (canvas_.revision() != shownRevision_) update();
  });
  setWindowTitle(QStringLiteral("simulation"));
  QPalette colours = palette();
  colours.setColor(QPalette::Window, Qt::white);
  setPalette(colours);
  setAutoFillBackground(true);
  setFocusPolicy(Qt::StrongFocus);
  setGeometry(scaleToScreen(edition.windowLeft, edition.layoutDpi, screenDpi_),
              scaleToScreen(edition.windowTop, edition.layoutDpi, screenDpi_), canvas_.width(),
              canvas_.height());
  createCommandTexts(edition);
  refreshStatus();
  setStaysOnTop(rememberedStaysOnTop());
}

MainWindow::~MainWindow() = default;

void MainWindow::createCommandTexts(const Edition& edition) {
  QFont textFont(QStringLiteral("DejaVu Sans"));
  // The boxes were laid out for a narrower face than the ones at hand; the
  // condensed stretch keeps every caption whole inside its box.
  textFont.setStretch(QFont::Condensed);
  textFont.setPixelSize(commandFontPixels(edition, screenDpi_));
  createStatusLabel(edition, textFont);
  for (const CommandTextRow& design : commandTexts()) {
    auto* label = new CommandTextLabel(design, this);
    const TextBox box = commandTextBox(edition, design.id, screenDpi_);
    label->setGeometry(box.left, box.top, box.width, box.height);
    label->setFont(textFont);
    label->setVisible(design.visibleAtStart);
    label->raise();
    texts_[static_cast<std::size_t>(design.id)] = label;
    port_.setTextPointer(design.id, design.pointer);
    if (design.handler != nullptr) connectCommand(*label, design.reaction, design.handler);
  }
}

// The status text begins a little right of the rightmost command text and
// takes the rest of the row; it lies below the command texts.
void MainWindow::createStatusLabel(const Edition& edition, const QFont& textFont) {
  for (const CommandTextRow& design : commandTexts()) {
    const TextBox box = commandTextBox(edition, design.id, screenDpi_);
    barTextsRight_ = std::max(barTextsRight_, box.left + box.width);
  }
  barTextsRight_ += scaleToScreen(8, edition.layoutDpi, screenDpi_);
  status_ = new StatusLabel(this);
  status_->setFont(textFont);
  status_->setContentsMargins(0, 0, 0, 0);
  placeStatusLabel();
  status_->show();
}

void MainWindow::placeStatusLabel() {
  const int height = scaleToScreen(edition_.commandTextHeight, edition_.layoutDpi, screenDpi_);
  status_->setGeometry(barTextsRight_, 0, std::max(0, width() - barTextsRight_), height);
}

void MainWindow::refreshStatus() {
  StatusFacts facts = program_.statusFacts();
  facts.editing = editor_ != nullptr && editor_->editing();
  facts.unsavedEdits = editor_ != nullptr && editor_->hasUnsavedEdits();
  status_->setFullText(QString::fromStdString(statusText(facts)));
}

void MainWindow::presentCanvas() {
  if (canvas_.revision() != shownRevision_) repaint();
}

void MainWindow::connectCommand(CommandTextLabel& label, CommandReaction reaction,
                                void (Program::*handler)()) {
  const auto command = [this, handler] {
    if (!leaveEditingFor(handler)) return;
    run([this, handler] { (program_.*handler)(); });
  };
  if (reaction == CommandReaction::Press)
    connect(&label, &CommandTextLabel::pressed, this, command);
  if (reaction == CommandReaction::Click)
    connect(&label, &CommandTextLabel::clicked, this, command);
}

CommandTextLabel& MainWindow::commandText(CommandText text) const {
  CommandTextLabel* label = texts_[static_cast<std::size_t>(text)];
  assert(label);
  return *label;
}

void MainWindow::showMaximizedOnScreen() {
  if (const QScreen* screen = this->screen()) setGeometry(screen->availableGeometry());
  showMaximized();
  raise();
  activateWindow();
}

void MainWindow::run(const std::function<void()>& command) {
  command();
  // A repaint of the program's view (a change of size) must not stand
  // over the net being edited.
  if (editor_->editing()) editor_->refresh();
  // What waited for the end of the command: a change of size, the paint
  // command, a close.
  syncCanvasSize();
  carryOut(deferral_.on(WindowEvent::CommandEnded));
  refreshStatus();
  if (canvas_.revision() != shownRevision_) update();
}

void MainWindow::carryOut(WindowAction actions) {
  if (contains(actions, WindowAction::PostPaintCommand))
    QMetaObject::invokeMethod(this, &MainWindow::paintCommandArrived, Qt::QueuedConnection);
  if (contains(actions, WindowAction::RunPaintCommand)) run([this] { program_.paint(); });
  if (contains(actions, WindowAction::StopRun)) program_.requestStop();
  if (contains(actions, WindowAction::CloseNow)) {
    program_.windowClosing();
    if (help_) help_->close();
  }
  if (contains(actions, WindowAction::Close)) close();
}

void MainWindow::paintCommandArrived() {
  carryOut(deferral_.on(program_.running() ? WindowEvent::PaintCommandArrivedInRun
                                           : WindowEvent::PaintCommandArrived));
}

// During a run the canvas keeps its size: the steps draw on it.
void MainWindow::syncCanvasSize() {
  if (program_.running()) return;
  const QSize outer = frameGeometry().size();
  if (outer.isEmpty() || (outer.width() == canvas_.width() && outer.height() == canvas_.height()))
    return;
  canvas_.resize(outer.width(), outer.height());
  carryOut(deferral_.on(WindowEvent::CanvasResized));
  update();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (status_ != nullptr) placeStatusLabel();
  syncCanvasSize();
}

// The frame of a window manager shows up after the window is mapped, with a
// move rather than a resize of the client area.
void MainWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  syncCanvasSize();
}

void MainWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  syncCanvasSize();
}

void MainWindow::paintEvent(QPaintEvent* event) {
  // The canvas keeps the picture, so an expose only shows it again; the
  // program's paint command runs at the first paint (the start-up) and after
  // a change of size. It runs from the event loop, not inside this paint,
  // because a command may itself present the window.
  carryOut(deferral_.on(WindowEvent::Painted));

  QPainter painter(this);
  const QRect area = event->rect();
  if (canvas_.width() > 0 && canvas_.height() > 0) {
    const QImage picture(reinterpret_cast<const uchar*>(canvas_.row(0)), canvas_.width(),
                         canvas_.height(), static_cast<qsizetype>(canvas_.width()) * 4,
                         QImage::Format_RGB32);
    painter.drawImage(area, picture, area);
  }
  // The cell found by Ctrl+F, marked over the canvas for a moment.
  if (!foundMark_.isNull()) {
    painter.setPen(QPen(QColor(Qt::red), 3));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(foundMark_);
  }
  shownRevision_ = canvas_.revision();
}

void MainWindow::mousePressEvent(QMouseEvent* event) {
  event->accept();
  if (editor_->editing()) return editor_->pressed(*event);
  const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
  if (event->button() == Qt::MiddleButton || (event->button() == Qt::LeftButton && ctrl)) {
    panning_ = true;
    pannedSincePress_ = false;
    lastPanPoint_ = event->position().toPoint();
  }
  if (event->button() == Qt::LeftButton) leftDownOnWindow_ = true;
}

void MainWindow::mouseDoubleClickEvent(QMouseEvent* event) {
  event->accept();
  if (editor_->editing()) editor_->doubleClicked(*event);
}

void MainWindow::mouseMoveEvent(QMouseEvent* event) {
  event->accept();
  if (editor_->editing()) return editor_->moved(*event);
  if (!panning_ || program_.running()) return;
  const QPoint point = event->position().toPoint();
  const QPoint moved = point - lastPanPoint_;
  if (moved.isNull()) return;
  lastPanPoint_ = point;
  pannedSincePress_ = true;
  run([this, moved] { program_.panBy(moved.x(), moved.y()); });
}

void MainWindow::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  if (editor_->editing()) return editor_->released(*event);
  const bool dragged = std::exchange(pannedSincePress_, false);
  if (event->button() == Qt::MiddleButton || event->button() == Qt::LeftButton) panning_ = false;
  if (event->button() != Qt::LeftButton) return;
  const bool wasDown = std::exchange(leftDownOnWindow_, false);
  // A drag moved the view; only a click without one redraws it.
  if (wasDown && !dragged && rect().contains(event->position().toPoint()))
    run([this] { program_.redrawView(); });
}

// The wheel zooms the net or matrix view around the pointer; in the table
// and the graph it moves the first cell shown, three positions a notch.
void MainWindow::wheelEvent(QWheelEvent* event) {
  event->accept();
  const int notches = event->angleDelta().y() / QWheelEvent::DefaultDeltasPerStep;
  if (notches == 0 || program_.running()) return;
  const QPointF at = event->position();
  if (program_.zoomable()) {
    run([this, notches, at] { program_.zoomSteps(notches, at.x(), at.y()); });
  } else {
    constexpr int kPositionsPerNotch = 3;
    run([this, notches] { program_.scrollTrace(-notches * kPositionsPerNotch); });
  }
}

void MainWindow::findCell() {
  if (!program_.started()) return;
  const Net& net = program_.simulation().net;
  QString name;
  if (findDialogHook_) {
    name = findDialogHook_();
  } else {
    QStringList names;
    names.reserve(static_cast<qsizetype>(net.cellCount()));
    for (const Cell& cell : net.cells()) names.push_back(QString::fromLatin1(cell.name));
    QInputDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("Zelle suchen"));
    dialog.setLabelText(QStringLiteral("Name der Zelle:"));
    dialog.setTextValue(QString());
    if (auto* edit = dialog.findChild<QLineEdit*>()) {
      auto* completer = new QCompleter(names, &dialog);
      completer->setCaseSensitivity(Qt::CaseSensitive);
      edit->setCompleter(completer);
    }
    if (dialog.exec() != QDialog::Accepted) return;
    name = dialog.textValue();
  }
  if (name.isEmpty()) return;
  const std::string wanted = name.toLatin1().toStdString();
  bool found = false;
  run([this, &found, &wanted] { found = program_.centreOnCell(wanted); });
  if (!found) {
    QApplication::beep();
    return;
  }
  const std::int32_t index = net.findCell(wanted);
  if (!program_.zoomable() || index < 0) return;
  const CanvasRect mark = program_.cellOnCanvas(static_cast<std::size_t>(index));
  foundMark_ = QRect(mark.left, mark.top, mark.width, mark.height).adjusted(-3, -3, 3, 3);
  update();
  constexpr int kMarkMs = 1500;
  QTimer::singleShot(kMarkMs, this, [this] {
    foundMark_ = QRect();
    update();
  });
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
  const KeyBinding* binding = boundKey(*event);
  if (binding == nullptr) {
    QWidget::keyPressEvent(event);
    return;
  }
  if (editorKey(binding->action)) return;
  switch (binding->action) {
    case KeyAction::SavePicture:
      run([this] { saveSeenPicture(kPngFile); });
      return;
    case KeyAction::ShowHelp:
      showHelp();
      return;
    case KeyAction::StopRun:
      // A run's event gate answers it; outside a run there is nothing to
      // stop, and while editing it drops the selection.
      if (editor_->editing()) editor_->cancelGesture();
      return;
    case KeyAction::Quit:
      if (!editor_->mayDiscardEdits()) return;
      // Asked once: the close that follows finds nothing unsaved.
      editor_->dropEdits();
      run([this] { program_.keyAction(KeyAction::Quit); });
      return;
    case KeyAction::SingleStep:
    case KeyAction::RunUntilStop:
      // Steps run the edited net: edit mode ends first.
      editor_->setEditing(false);
      run([this, action = binding->action] { program_.keyAction(action); });
      return;
    case KeyAction::FindCell:
      findCell();
      return;
    default:
      run([this, action = binding->action] { program_.keyAction(action); });
      return;
  }
}

void MainWindow::closeOnSignal() {
  if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  if (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr && modal != this) {
    modal->close();
  }
  close();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // Closing during a run stops it; the window closes once the run is over.
  const bool running = program_.running();
  if (!running && !editor_->mayDiscardEdits()) {
    event->ignore();
    return;
  }
  if (!running) editor_->dropEdits();
  carryOut(deferral_.on(running ? WindowEvent::CloseAskedInRun : WindowEvent::CloseAsked));
  event->setAccepted(!running);
}

// A right click on the drawing area; the command texts keep their own.
void MainWindow::contextMenuEvent(QContextMenuEvent* event) {
  event->accept();
  QMenu menu(this);
  fillContextMenu(menu, *this);
  if (menuHook_) {
    if (QAction* chosen = menuHook_(menu)) chosen->trigger();
  } else {
    menu.exec(event->globalPos());
  }
}

bool MainWindow::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QWidget::event(event);
  const auto* help = static_cast<QHelpEvent*>(event);
  const QString tip = program_.running() ? QString() : cellToolTip(help->x(), help->y());
  if (tip.isEmpty()) {
    QToolTip::hideText();
    event->ignore();
  } else {
    QToolTip::showText(help->globalPos(), Qt::convertFromPlainText(tip, Qt::WhiteSpacePre), this);
  }
  return true;
}

QString MainWindow::cellToolTip(int x, int y) const {
  // While editing the value panel shows the values of the edited net.
  if (!program_.started() || editor_->editing()) return {};
  const Net& net = program_.simulation().net;
  const auto cell = program_.cellAt(x, y);
  if (!cell) return {};
  return QString::fromStdString(describeCell(net, *cell));
}

QImage MainWindow::seenPicture() {
  // The canvas as it stands is what the user sees, before the pending
  // update shows it.
  presentCanvas();
  return grab().toImage();
}

void MainWindow::saveSeenPicture(const std::string& path) {
  const Canvas picture = canvasOf(seenPicture(), font_);
  program_.savePng(picture, path);
}

// ---------------------------------------------------------------- editing

bool MainWindow::editorKey(KeyAction action) {
  switch (action) {
    case KeyAction::ToggleEditing:
      toggleEditing();
      return true;
    case KeyAction::SaveNet:
      saveNet();
      return true;
    case KeyAction::SaveNetAs:
      saveNetAs();
      return true;
    case KeyAction::NewNet:
      startNewNet();
      return true;
    case KeyAction::UndoEdit:
      if (editing()) editor_->undo();
      return true;
    case KeyAction::RedoEdit:
      if (editing()) editor_->redo();
      return true;
    case KeyAction::CopyCells:
      editor_->copySelection();
      return true;
    case KeyAction::PasteCells:
      editor_->paste();
      return true;
    case KeyAction::RemoveSelection:
      editor_->removeSelection();
      return true;
    case KeyAction::OpenValues:
      editor_->openValues();
      return true;
    default:
      return false;
  }
}

bool MainWindow::leaveEditingFor(void (Program::*handler)()) {
  if (handler != &Program::restart) {
    editor_->setEditing(false);
    return true;
  }
  // "Neustart" loads the file: unsaved edits are asked about, and the
  // editor begins again from what is loaded.
  if (!editor_->mayDiscardEdits()) return false;
  editor_->dropEdits();
  return true;
}

void MainWindow::toggleEditing() {
  if (program_.running() || !program_.started()) return;
  editor_->toggleEditing();
  refreshStatus();
  if (canvas_.revision() != shownRevision_) update();
}

void MainWindow::saveNet() {
  if (editor_->editedNet() != nullptr) editor_->save();
  refreshStatus();
}

void MainWindow::saveNetAs() {
  if (editor_->editedNet() != nullptr) editor_->saveAs();
  refreshStatus();
}

void MainWindow::startNewNet() {
  if (program_.running() || !program_.started() || !editor_->mayDiscardEdits()) return;
  editor_->newNet();
  refreshStatus();
}

bool MainWindow::saveUnsavedEdits(const std::string& path) {
  return editor_->saveUnsavedEditsTo(path);
}

}  // namespace zellnetz
