// The Qt window's port: caption, command texts, pointers, error boxes and the display during a run.
#include "qt_window_port.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QThread>
#include <algorithm>

#include "command_text_label.h"
#include "main_window.h"
#include "qt_text.h"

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

void showFileErrorBox(const FileError& error, QWidget* parent, const QString& hint) {
  auto* box = new QMessageBox(QMessageBox::Critical, QCoreApplication::applicationName(),
                              qtText(error.text()), QMessageBox::Ok, parent);
  QString below = qtTextOfLocal(shownFileName(error.fileName));
  if (!hint.isEmpty()) below += QStringLiteral("\n") + hint;
  box->setInformativeText(below);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(Qt::ApplicationModal);
  // A window on top would hide its message otherwise.
  if (parent != nullptr && parent->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
    box->setWindowFlag(Qt::WindowStaysOnTopHint);
  box->show();
}

QtWindowPort::QtWindowPort(MainWindow& form)
    : form_(form),
      errorHook_([&form](const FileError& error) {
        // A missing net file is where a new net begins.
        const bool offerNewNet =
            form.program().netFileMissing() && error.fileName == form.program().options().netFile;
        showFileErrorBox(error, &form, offerNewNet ? qtText(kNewNetHint) : QString());
      }),
      gate_([&form] { form.program().requestStop(); }) {}

void QtWindowPort::setCaption(const std::string& caption) {
  form_.setWindowTitle(qtTextOfLocal(caption));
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
  // repaint() draws at once; the gate then lets Escape and closing through,
  // while keys and clicks that arrive during the run wait until it is over.
  form_.refreshStatus();
  form_.repaint();
  form_.followPlot(true);
  gate_.processPendingEvents();
  sincePresent_.start();
}

// Every step of a paced run is shown; the pause ends early on Escape.
void QtWindowPort::pauseDuringRun(int milliseconds) {
  form_.refreshStatus();
  form_.presentCanvas();
  form_.followPlot(true);
  QElapsedTimer paused;
  paused.start();
  while (!form_.program().stopRequested()) {
    gate_.processPendingEvents();
    const qint64 left = milliseconds - paused.elapsed();
    if (left <= 0 || form_.program().stopRequested()) break;
    QThread::msleep(static_cast<unsigned long>(std::min<qint64>(left, kPauseSliceMs)));
  }
  sincePresent_.start();
}

void QtWindowPort::quit() {
  quitRequested_ = true;
  form_.close();
}

}  // namespace zellnetz
