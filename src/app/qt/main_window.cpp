// The program's one window: the canvas, the command texts and the events.
#include "main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QColor>
#include <QContextMenuEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QScreen>
#include <QWheelEvent>
#include <utility>

#include "canvas_image.h"
#include "context_menu.h"
#include "qt_key_chord.h"
#include "qt_text.h"
#include "shell/command_table.h"
#include "shell/status_text.h"
#include "window_keys.h"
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
      navigation_(program_, [this](const std::function<void()>& command) { run(command); }),
      finder_(program_, *this, [this](const std::function<void()>& command) { run(command); }),
      scrollBars_(program_, *this, [this](const std::function<void()>& command) { run(command); }),
      editor_(std::make_unique<NetEditor>(program_, canvas_, port_, *this)) {
  connect(editor_.get(), &NetEditor::modeChanged, this, [this] {
    navigation_.forgetPress();
    layOutEditPanel();
    syncCanvasSize();
  });
  connect(editor_.get(), &NetEditor::changed, this, [this] {
    refreshStatus();
    followView();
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
  bar_ = std::make_unique<CommandBar>(
      *this, edition, screenDpi_,
      [this](void (Program::*handler)()) { commandTextChosen(handler); });
  for (const CommandTextRow& design : commandTexts())
    port_.setTextPointer(design.id, design.pointer);
  refreshStatus();
  setStaysOnTop(rememberedStaysOnTop());
}

MainWindow::~MainWindow() = default;

void MainWindow::refreshStatus() {
  StatusFacts facts = program_.statusFacts();
  facts.editing = editor_ != nullptr && editor_->editing();
  facts.warnings = shownWarnings().size();
  facts.unsavedEdits = editor_ != nullptr && editor_->hasUnsavedEdits();
  if (editor_ != nullptr && editor_->newNetUnsaved()) facts.newNetFile = editor_->filePath();
  facts.unsavedInput = unsavedInput_.has_value();
  bar_->status().setFullText(qtText(statusText(facts)));
  bar_->status().setClickablePart(qtText(warningsText(facts.warnings)));
  if (warnings_) warnings_->showWarnings(shownWarnings());
}

const std::vector<CheckWarning>& MainWindow::shownWarnings() const {
  return editor_ != nullptr && editor_->editing() ? editor_->warnings() : program_.loadWarnings();
}

void MainWindow::presentCanvas() {
  if (canvas_.revision() != shownRevision_) repaint();
}

void MainWindow::commandTextChosen(void (Program::*handler)()) {
  if (!leaveEditingFor(handler)) return;
  run([this, handler] { (program_.*handler)(); });
}

CommandTextLabel& MainWindow::commandText(CommandText text) const { return bar_->text(text); }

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
  followView();
  followPlot();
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
  // The value panel's strip beside the canvas is not drawn on.
  const QSize outer = frameGeometry().size() - QSize(editPanelWidth(), 0);
  if (outer.isEmpty() || (outer.width() == canvas_.width() && outer.height() == canvas_.height()))
    return;
  canvas_.resize(outer.width(), outer.height());
  carryOut(deferral_.on(WindowEvent::CanvasResized));
  update();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layOutEditPanel();
  syncCanvasSize();
  if (editor_) followView();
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
  if (const QRect mark = finder_.mark(); !mark.isNull()) {
    painter.setPen(QPen(QColor(Qt::red), 3));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(mark);
  }
  shownRevision_ = canvas_.revision();
}

// The left button edits while editing; the middle button always pans.
void MainWindow::mousePressEvent(QMouseEvent* event) {
  event->accept();
  if (event->button() == Qt::LeftButton && onWarningsText(event->position().toPoint())) {
    return showWarnings();
  }
  if (editor_->editing() && event->button() != Qt::MiddleButton) return editor_->pressed(*event);
  const QPoint at = event->position().toPoint();
  if (event->button() == Qt::LeftButton && event->modifiers() == Qt::ShiftModifier &&
      stimulateCellAt(at.x(), at.y())) {
    return;
  }
  navigation_.pressed(*event);
}

void MainWindow::mouseDoubleClickEvent(QMouseEvent* event) {
  event->accept();
  if (editor_->editing()) editor_->doubleClicked(*event);
}

void MainWindow::mouseMoveEvent(QMouseEvent* event) {
  event->accept();
  if (editor_->editing()) editor_->moved(*event);
  navigation_.moved(*event);
}

void MainWindow::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  if (editor_->editing() && event->button() != Qt::MiddleButton) return editor_->released(*event);
  navigation_.released(*event, rect().contains(event->position().toPoint()));
}

void MainWindow::wheelEvent(QWheelEvent* event) {
  event->accept();
  navigation_.wheelTurned(*event);
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
  const KeyBinding* binding = boundKey(*event);
  if (binding == nullptr) {
    QWidget::keyPressEvent(event);
    return;
  }
  answerKey(*this, binding->action);
}

void MainWindow::closeOnSignal() {
  endingOnSignal_ = true;
  if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  if (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr && modal != this) {
    modal->close();
  }
  rescueUnsavedEdits();
  close();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // Closing during a run stops it; the window closes once the run is over.
  const bool running = program_.running();
  // A signal that came while the question was open has saved the edits.
  if (!running && !editor_->mayDiscardEdits() && !endingOnSignal_) {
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
  addPlotCellEntry(menu, *this, event->pos());
  if (menuHook_) {
    if (QAction* chosen = menuHook_(menu)) chosen->trigger();
  } else {
    menu.exec(event->globalPos());
  }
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

}  // namespace zellnetz
