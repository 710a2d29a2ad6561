// The program's one window: the canvas, the command texts and the events.
#include "main_window.h"

#include <QCloseEvent>
#include <QFont>
#include <QImage>
#include <QKeyEvent>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <cassert>
#include <utility>

#include "shell/command_table.h"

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
}

MainWindow::~MainWindow() = default;

void MainWindow::createCommandTexts(const Edition& edition) {
  QFont textFont(QStringLiteral("DejaVu Sans"));
  // The boxes were laid out for a narrower face than the ones at hand; the
  // condensed stretch keeps every caption whole inside its box.
  textFont.setStretch(QFont::Condensed);
  textFont.setPixelSize(commandFontPixels(edition, screenDpi_));
  for (const CommandTextSpec& design : commandTexts()) {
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

template <class Command>
void MainWindow::run(Command&& command) {
  command();
  if (canvas_.revision() != shownRevision_) update();
}

void MainWindow::syncCanvasSize() {
  const QSize outer = frameGeometry().size();
  if (outer.isEmpty() || (outer.width() == canvas_.width() && outer.height() == canvas_.height()))
    return;
  canvas_.resize(outer.width(), outer.height());
  sizeChangedSincePaintCommand_ = true;
  update();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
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
  if (!firstPaintDone_ || sizeChangedSincePaintCommand_) queuePaintCommand();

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

void MainWindow::queuePaintCommand() {
  if (paintCommandQueued_) return;
  paintCommandQueued_ = true;
  QMetaObject::invokeMethod(this, &MainWindow::runPaintCommand, Qt::QueuedConnection);
}

void MainWindow::runPaintCommand() {
  paintCommandQueued_ = false;
  firstPaintDone_ = true;
  sizeChangedSincePaintCommand_ = false;
  run([this] { program_.paint(); });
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
  const QString typed = event->text();
  if (typed.size() != 1 || typed.front().unicode() >= 0x80) {
    QWidget::keyPressEvent(event);
    return;
  }
  const char key = static_cast<char>(typed.front().unicode());
  if (key == 'b')
    run([this] { program_.savePng(); });
  else
    run([this, key] { program_.keyPressed(key); });
}

void MainWindow::closeEvent(QCloseEvent* event) {
  program_.windowClosing();
  event->accept();
}

}  // namespace zellnetz
