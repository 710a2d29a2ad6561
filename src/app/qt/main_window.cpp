// The program's one window: the canvas, the command texts and the events.
#include "main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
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
#include "shell/cell_details.h"
#include "shell/command_table.h"
#include "shell/status_text.h"

namespace zellnetz {

namespace {

QString csvFilter() { return QStringLiteral("CSV-Dateien (*.csv)"); }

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

template <class Command>
void MainWindow::run(Command&& command) {
  command();
  catchUpAfterRun();
  refreshStatus();
  if (canvas_.revision() != shownRevision_) update();
}

void MainWindow::catchUpAfterRun() {
  syncCanvasSize();
  if (std::exchange(paintCommandAfterRun_, false)) queuePaintCommand();
  if (std::exchange(closeAfterRun_, false)) close();
}

// During a run the canvas keeps its size: the steps draw on it.
void MainWindow::syncCanvasSize() {
  if (program_.running()) return;
  const QSize outer = frameGeometry().size();
  if (outer.isEmpty() || (outer.width() == canvas_.width() && outer.height() == canvas_.height()))
    return;
  canvas_.resize(outer.width(), outer.height());
  sizeChangedSincePaintCommand_ = true;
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
  if (program_.running()) {
    paintCommandAfterRun_ = true;
    return;
  }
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
  if (event->key() == Qt::Key_F1) {
    showHelp();
    return;
  }
  const QString typed = event->text();
  if (typed.size() != 1 || typed.front().unicode() >= 0x80) {
    QWidget::keyPressEvent(event);
    return;
  }
  const char key = static_cast<char>(typed.front().unicode());
  if (key == 'b')
    run([this] { saveSeenPicture(kPngFile); });
  else
    run([this, key] { program_.keyPressed(key); });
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
  if (program_.running()) {
    program_.requestStop();
    closeAfterRun_ = true;
    event->ignore();
    return;
  }
  program_.windowClosing();
  if (help_) help_->close();
  event->accept();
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

bool MainWindow::staysOnTop() const { return windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

// Changing the hint hides the window; it comes back in the state it had.
void MainWindow::setStaysOnTop(bool onTop) {
  if (onTop == staysOnTop()) return;
  const Qt::WindowStates state = windowState();
  const bool wasVisible = isVisible();
  setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
  setWindowState(state);
  if (wasVisible) show();
}

QString MainWindow::askSavePath(const QString& title, const QString& proposal,
                                const QString& filter) {
  QString path = saveDialogHook_ ? saveDialogHook_()
                                 : QFileDialog::getSaveFileName(this, title, proposal, filter);
  const QString suffix = QFileInfo(proposal).suffix();
  if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty()) path += QLatin1Char('.') + suffix;
  return path;
}

void MainWindow::savePictureAs(bool) {
  const QString path =
      askSavePath(QStringLiteral("Bild als PNG speichern"), QStringLiteral("bild.png"),
                  QStringLiteral("PNG-Bilder (*.png)"));
  if (path.isEmpty()) return;
  run([this, &path] { saveSeenPicture(QFile::encodeName(path).toStdString()); });
}

void MainWindow::toggleSpikeRecording(bool) {
  if (program_.recordingSpikes()) {
    run([this] { program_.stopSpikeRecording(); });
    return;
  }
  const QString path =
      askSavePath(QStringLiteral("Spikes aufzeichnen"), QStringLiteral("spikes.csv"), csvFilter());
  if (path.isEmpty()) return;
  run([this, &path] { program_.recordSpikes(QFile::encodeName(path).toStdString()); });
}

void MainWindow::togglePotentialRecording(bool) {
  if (program_.recordingPotentials()) {
    run([this] { program_.stopPotentialRecording(); });
    return;
  }
  const QString path = askSavePath(QStringLiteral("Potentiale aufzeichnen"),
                                   QStringLiteral("potentiale.csv"), csvFilter());
  if (path.isEmpty()) return;
  run([this, &path] { program_.recordPotentials(QFile::encodeName(path).toStdString()); });
}

void MainWindow::showHelp(bool) {
  if (!help_) {
    help_ = new HelpWindow(edition_, font_, this);
    help_->setAttribute(Qt::WA_DeleteOnClose);
    if (staysOnTop()) help_->setWindowFlag(Qt::WindowStaysOnTopHint);
  }
  help_->show();
  help_->raise();
  help_->activateWindow();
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
