// The panel beside the canvas that shows and edits every field of the selection.
#pragma once

#include <QDockWidget>
#include <QString>
#include <functional>
#include <map>
#include <vector>

#include "base/edition.h"
#include "base/options.h"
#include "edit/edit_command.h"
#include "net/net_format.h"
#include "shell/edit_view.h"

class QLabel;
class QLineEdit;
class QGroupBox;
class QFormLayout;

namespace zellnetz {

// One row per field of the net format's table, with its German label, unit
// and tooltip, for the selected cells and for the selected connections.
// What the user types is read when the input is finished (Enter or leaving
// the field); a value the field does not take is refused in place with its
// reason and changes nothing. A valid value goes to every selected cell (or
// connection) at once, as one edit.
class FieldPanel : public QDockWidget {
  Q_OBJECT

 public:
  using Submit = std::function<void(EditCommand)>;

  FieldPanel(const Edition& edition, const Options& options, QWidget* parent);

  void setSubmit(Submit submit) { submit_ = std::move(submit); }
  // Shows the values of the selection; the net must outlive the next call.
  void showSelection(const Net& net, const EditSelection& selection);
  // Puts the keyboard focus on the first field that can be edited, in the
  // panel's order (the name when one cell is selected).
  void focusFirstField();

  // The input of a row: "zelle-name", "zelle-zeile", "zelle-spalte",
  // "zelle-<key>", "verbindung-<key>"; null for no such row.
  QLineEdit* input(const QString& name) const;
  // The reason why the last input was refused; empty when it was taken.
  QString refusal() const;
  // What the panel points out about the values shown (a weight above the
  // maximum weight); empty when nothing.
  QString note() const;

 private:
  QLineEdit* addRow(QFormLayout& form, const QString& name, const QString& label,
                    const QString& tooltip);
  void inputFinished(QLineEdit* input);
  void refuse(QLineEdit* input, const QString& label, const std::string& reason);
  void acceptInput(QLineEdit* input);
  void submitField(const EditableField& field, double value);
  void submitPlace(bool row, std::int32_t fileValue);
  void submitName(const std::string& name);
  void setShown(QLineEdit* input, const QString& text, bool enabled);

  const Edition& edition_;
  const Options& options_;
  Submit submit_;
  const Net* net_ = nullptr;
  EditSelection selection_;
  QLabel* heading_ = nullptr;
  QGroupBox* cellGroup_ = nullptr;
  QGroupBox* connectionGroup_ = nullptr;
  QLabel* reason_ = nullptr;
  QLabel* note_ = nullptr;
  std::map<QLineEdit*, const EditableField*> fieldOf_;
  std::map<QLineEdit*, QString> labelOf_;
  std::map<QString, QLineEdit*> inputs_;
  std::vector<QLineEdit*> inOrder_;  // as the panel shows them
  std::map<QLineEdit*, QString> shown_;
};

}  // namespace zellnetz
