// Asking for the net description file and the input file.
#include "start_files.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

namespace zellnetz {

namespace {

// Builds a start's parameters from two file questions, the net first and then the input. The
// dialog comes in as a function, so the questions do not depend on a real window.
const QString kTextFiles = QStringLiteral("Textdateien (*.txt);;Alle Dateien (*)");

std::string fileParameter(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace

std::optional<std::vector<std::string>> askForStartFiles(const OpenFileDialog& ask) {
  const QString net = ask(QStringLiteral("Netzbeschreibung \u00f6ffnen"), kTextFiles);
  // An empty path ends the questions at once, so the input file is not asked for.
  if (net.isEmpty()) return std::nullopt;
  const QString input = ask(QStringLiteral("Eingabedatei \u00f6ffnen"), kTextFiles);
  if (input.isEmpty()) return std::nullopt;
  // completeBaseName drops only the last suffix: "net.v2.txt" gives the caption "net.v2".
  return std::vector<std::string>{fileParameter(QFileInfo(net).completeBaseName()),
                                  fileParameter(net), fileParameter(input)};
}

std::vector<std::string> noStartFiles() { return {"zellnetz", "", "", "v"}; }

QString openFileWithDialog(const QString& title, const QString& filter) {
  return QFileDialog::getOpenFileName(nullptr, title, QString(), filter);
}

}  // namespace zellnetz
