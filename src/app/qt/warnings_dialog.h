// The list of what the checks of the last start-up warned of, opened from the status text or the
// menu.
#pragma once

#include <QDialog>
#include <optional>
#include <vector>

#include "shell/check/check_warning.h"

class QKeyEvent;
class QLabel;
class QPlainTextEdit;

namespace zellnetz {

// A window beside the main window (it does not block the steps) that lists
// the warnings one a line, as zellnetz-batch --check prints them; the text
// can be selected and copied.
class WarningsDialog : public QDialog {
  Q_OBJECT

 public:
  explicit WarningsDialog(QWidget* parent);

  // Shows `warnings`; the same list again changes nothing.
  void showWarnings(const std::vector<CheckWarning>& warnings);
  // The list as shown, for tests.
  QString listedText() const;
  QString summary() const;

 protected:
  // Ctrl+W closes it as it closes the help window; Esc closes every dialog.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  std::optional<std::vector<CheckWarning>> shown_;
  QLabel* summary_;
  QPlainTextEdit* list_;
};

}  // namespace zellnetz
