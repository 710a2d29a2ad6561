// The desktop program: one window over the program's commands.

#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "base/build_info.h"
#include "end_signals.h"
#include "main_window.h"
#include "qt_text.h"
#include "qt_translations.h"
#include "shell/usage_text.h"
#include "start_files.h"
#include "views/font.h"

namespace {

QtMessageHandler qtDefaultHandler = nullptr;

// Qt ends the process when it finds no display or no platform plugin; say
// so in plain words instead of a bare abort.
void reportFatalQtMessage(QtMsgType type, const QMessageLogContext& context,
                          const QString& message) {
  if (type != QtFatalMsg) {
    if (qtDefaultHandler) qtDefaultHandler(type, context, message);
    return;
  }
  std::fprintf(stderr,
               "zellnetz: the window cannot be opened: %s\n"
               "zellnetz: without a display, run zellnetz-batch with the same parameters.\n",
               qPrintable(message));
  std::fflush(stderr);
  std::_Exit(2);
}

bool displayAvailable() {
  const auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
  };
  return set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY");
}

}  // namespace

int main(int argc, char** argv) {
  using namespace zellnetz;
  const Edition& edition =
      Edition::of(ZELLNETZ_BASIC_EDITION ? EditionKind::Basic : EditionKind::Full);
  std::vector<std::string> parameters(argv + (argc > 0 ? 1 : 0), argv + argc);

  // Help and version are answered before anything of the window exists.
  const std::string name = calledName(argc > 0 ? argv[0] : nullptr, "zellnetz");
  switch (infoRequest(parameters)) {
    case InfoRequest::Help:
      std::fputs(usageText(FrontEnd::Window, name, edition).c_str(), stdout);
      return 0;
    case InfoRequest::Version:
      std::fputs(versionText(name, ZELLNETZ_VERSION, edition).c_str(), stdout);
      return 0;
    case InfoRequest::None:
      break;
  }

  if (!displayAvailable()) {
    std::fprintf(stderr,
                 "zellnetz: no display (DISPLAY is not set).\n"
                 "zellnetz: without a display, run zellnetz-batch with the same parameters.\n");
    return 2;
  }
  qtDefaultHandler = qInstallMessageHandler(reportFatalQtMessage);

  // Qt sees only the program name: every parameter belongs to the program.
  int qtArgc = 1;
  char programName[] = "zellnetz";
  char* qtArgv[] = {argc > 0 ? argv[0] : programName, nullptr};
  QApplication application(qtArgc, qtArgv);
  QApplication::setApplicationName(QStringLiteral("zellnetz"));
  // Qt's own dialogs speak German as the program does.
  const std::unique_ptr<QTranslator> qtTexts = qtGermanTranslations();
  if (qtTexts) QApplication::installTranslator(qtTexts.get());

  std::string fontError;
  const std::unique_ptr<Font> font = Font::load(fontError);
  if (!font) {
    const QString text =
        QStringLiteral("zellnetz: no font to draw with: %1").arg(qtTextOfLocal(fontError));
    std::fprintf(stderr, "%s\n", qPrintable(text));
    QMessageBox::critical(nullptr, QStringLiteral("zellnetz"), text);
    return 1;
  }

  // Started from a menu or a file manager: the files are asked for. When
  // the questions are cancelled, the window opens without a net, and Ctrl+N
  // begins one.
  if (parameters.empty())
    parameters = askForStartFiles(openFileWithDialog).value_or(noStartFiles());

  MainWindow form(std::move(parameters), edition, *font);
  // SIGTERM and SIGHUP (the session or the system ends) close the window as
  // "q" does, so recordings and the log end whole.
  const EndSignals endSignals([&form] { form.closeOnSignal(); });
  form.showMaximizedOnScreen();
  return application.exec();
}
