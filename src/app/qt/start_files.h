// The file dialogs of a start without parameters.
#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace zellnetz {

// Asks for one file to open; an empty result means the user cancelled.
using OpenFileDialog = std::function<QString(const QString& title, const QString& filter)>;

// The parameters of a start whose file questions were cancelled: no net
// file, no input file, the net view.
std::vector<std::string> noStartFiles();

// The net description file, then the input file: the parameters caption
// (the net file's name without extension), net file, input file. Empty when
// either dialog was cancelled.
std::optional<std::vector<std::string>> askForStartFiles(const OpenFileDialog& ask);

// The desktop's file dialog.
QString openFileWithDialog(const QString& title, const QString& filter);

}  // namespace zellnetz
