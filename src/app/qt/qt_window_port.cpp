#include "qt_window_port.h"

#include <QCoreApplication>
#include <QMessageBox>

#include "command_text_label.h"
#include "main_window.h"

namespace zellnetz {

namespace {

Qt::CursorShape cursorShape(Pointer pointer) {
  switch (pointer) {
    case Pointer::HourGlass:
      return Qt::WaitCursor;
    case Pointer::HandPoint:
      return Qt::PointingHandCursor;
    case Pointer::Default:
      break;
  }
  return Qt::ArrowCursor;
}

}  // namespace

void showFileErrorBox(const FileError& error, QWidget* parent) {
  auto* box = new QMessageBox(QMessageBox::Critical, QCoreApplication::applicationName(),
                              QString::fromStdString(error.text()), QMessageBox::Ok, parent);
  box->setInformativeText(QString::fromLocal8Bit(error.fileName));
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(Qt::ApplicationModal);
  // The window stays on top, so its message must too.
  box->setWindowFlag(Qt::WindowStaysOnTopHint);
  box->show();
}

QtWindowPort::QtWindowPort(MainWindow& form)
    : form_(form),
      errorHook_([&form](const FileError& error) { showFileErrorBox(error, &form); }) {}

void QtWindowPort::setCaption(const std::string& caption) {
  form_.setWindowTitle(QString::fromLocal8Bit(caption));
}

void QtWindowPort::setTextVisible(CommandText text, bool visible) {
  form_.commandText(text).setVisible(visible);
}

void QtWindowPort::setTextPointer(CommandText text, Pointer pointer) {
  form_.commandText(text).setCursor(cursorShape(pointer));
}

void QtWindowPort::setWindowPointer(Pointer pointer) { form_.setCursor(cursorShape(pointer)); }

void QtWindowPort::reportFileError(const FileError& error) {
  if (errorHook_) errorHook_(error);
}

void QtWindowPort::presentDuringRun() {
  if (sincePresent_.isValid() && sincePresent_.elapsed() < kPresentIntervalMs) return;
  // repaint() draws at once without running the event loop: keys and clicks
  // that arrive during the run stay queued until the run is over.
  form_.repaint();
  sincePresent_.start();
}

void QtWindowPort::quit() {
  quitRequested_ = true;
  form_.close();
}

}  // namespace zellnetz
