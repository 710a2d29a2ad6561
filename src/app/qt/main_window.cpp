// The program's one window: the canvas, the command texts and the events.
#include "main_window.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFont>
#include <QHelpEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <QToolTip>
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
      program_(std::move(parameters), edition, canvas_, port_) {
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
  status_->setFullText(QString::fromStdString(statusText(program_.statusFacts())));
}

void MainWindow::presentCanvas() {
  if (canvas_.revision() != shownRevision_) repaint();
}

void MainWindow::connectCommand(CommandTextLabel& label, CommandReaction reaction,
                                void (Program::*handler)()) {
  const auto command = [this, handler] { run([this, handler] { (program_.*handler)(); }); };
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
  shownRevision_ = canvas_.revision();
}

void MainWindow::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) leftDownOnWindow_ = true;
  event->accept();
}

void MainWindow::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  if (event->button() != Qt::LeftButton) return;
  const bool wasDown = std::exchange(leftDownOnWindow_, false);
  if (wasDown && rect().contains(event->position().toPoint()))
    run([this] { program_.redrawView(); });
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
  const KeyBinding* binding = boundKey(*event);
  if (binding == nullptr) {
    QWidget::keyPressEvent(event);
    return;
  }
  switch (binding->action) {
    case KeyAction::SavePicture:
      run([this] { saveSeenPicture(kPngFile); });
      return;
    case KeyAction::ShowHelp:
      showHelp();
      return;
    case KeyAction::StopRun:
      // A run's event gate answers it; outside a run there is nothing to stop.
      return;
    default:
      run([this, action = binding->action] { program_.keyAction(action); });
      return;
  }
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // Closing during a run stops it; the window closes once the run is over.
  const bool running = program_.running();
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
  if (!program_.started()) return {};
  const Net& net = program_.simulation().net;
  const auto cell = cellAtPoint(net, program_.options(), edition_, x, y);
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

}  // namespace zellnetz
