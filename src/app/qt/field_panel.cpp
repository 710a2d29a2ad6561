// The value panel: rows from the net format's field table, input checked before any change.
#include "field_panel.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <optional>

#include "base/counted_noun.h"
#include "base/tokenizer.h"
#include "base/wrapping.h"
#include "edit/field_input.h"
#include "edit/net_edits.h"
#include "net/number_format.h"
#include "qt_text.h"

namespace zellnetz {

namespace {

// Shows the fields of the selected cells and connections and turns finished input into edit
// commands. showSelection keeps the net's address and a copy of the selection, fills the rows and
// remembers each shown text. A finished input reaches inputFinished, which drops unchanged text,
// and acceptInput then reads the rest according to the kind of row. Valid input leaves as an
// EditCommand through submit_, while refused input stays in its row, coloured, with the reason
// below the groups. The panel does not change the net itself, so new values appear with the next
// showSelection.
QString keyText(char key) { return qtText(std::string_view(&key, 1)); }

// The prefix keeps the rows apart when a cell field and a connection field have the same key.
QString rowName(const EditableField& field) {
  return (field.ofConnection ? QStringLiteral("verbindung-") : QStringLiteral("zelle-")) +
         keyText(field.key);
}

QString labelText(const EditableField& field) {
  QString label = qtText(field.label);
  if (!field.unit.empty()) label += QStringLiteral(" (") + qtText(field.unit) + QLatin1Char(')');
  return label;
}

QString tooltipText(const EditableField& field) {
  return qtText(field.tooltip) + QStringLiteral("\nErlaubt: ") + qtText(rangeText(field)) +
         QStringLiteral("\nZeile im Netzformat: ") + keyText(field.key);
}

// Turns a place in the net into the number written in the file: row 7 with an offset of 2 shows as
// 5, and submitPlace adds the 2 again. An unset value passes through, since subtracting would turn
// it into an ordinary number.
std::int32_t fileCoordinate(std::int32_t value, std::int32_t offset) {
  return value == kUnsetInt ? value : wrappingSubtract(value, offset);
}

// The value all of them share, or nothing when they differ.
template <class Values>
std::optional<double> common(const Values& values) {
  // Stays empty when there are no values, so an empty selection and differing values give the same
  // result; showSelection tells them apart by whether the list is empty.
  std::optional<double> shared;
  for (double value : values) {
    // 0.0 and -0.0 compare equal, so the sign is compared as well and the two count as different.
    if (shared && (*shared != value || std::signbit(*shared) != std::signbit(value)))
      return std::nullopt;
    shared = value;
  }
  return shared;
}

// What the panel says of weights above their connection's maximum weight,
// which the first arrival cuts to it; empty when there are none.
QString weightNote(const Net& net, const std::vector<std::uint32_t>& connections) {
  const auto above = std::count_if(connections.begin(), connections.end(), [&](std::uint32_t k) {
    const Connection connection = net.connection(k);
    // An unset maximum sets no limit, and a weight equal to its maximum is not counted.
    return connection.rule.maxWeight != kUnsetReal && connection.weight > connection.rule.maxWeight;
  });
  if (above == 0) return {};
  // The wording depends on how many connections are selected, not on how many are above: one of
  // three selected still gives the form with the count.
  const QString which = connections.size() == 1
                            ? QStringLiteral("Das Gewicht liegt")
                            : qtText("Bei " + countedNoun(above, "Verbindung", "Verbindungen") +
                                     " liegt das Gewicht");
  return which + QStringLiteral(
                     " \u00fcber dem H\u00f6chstgewicht: die erste Ankunft k\u00fcrzt es darauf.");
}

}  // namespace

FieldPanel::FieldPanel(const Edition& edition, const Options& options, QWidget* parent)
    : QDockWidget(QStringLiteral("Werte"), parent), edition_(edition), options_(options) {
  setObjectName(QStringLiteral("Werte"));
  auto* body = new QWidget(this);
  auto* layout = new QVBoxLayout(body);
  heading_ = new QLabel(body);
  heading_->setWordWrap(true);
  layout->addWidget(heading_);

  cellGroup_ = new QGroupBox(QStringLiteral("Zelle"), body);
  auto* cellForm = new QFormLayout(cellGroup_);
  addRow(*cellForm, QStringLiteral("zelle-name"), QStringLiteral("Name"),
         QStringLiteral("Name der Zelle: h\u00f6chstens %1 Zeichen, ohne Leerzeichen, "
                        "von keiner anderen Zelle benutzt")
             .arg(edition.nameLength));
  addRow(*cellForm, QStringLiteral("zelle-zeile"), QStringLiteral("Zeile"),
         QStringLiteral("Zeile des Platzes im Raster der Netzansicht, wie in der Netzdatei "
                        "(ohne den Versatz der Option y)"));
  addRow(*cellForm, QStringLiteral("zelle-spalte"), QStringLiteral("Spalte"),
         QStringLiteral("Spalte des Platzes im Raster der Netzansicht, wie in der Netzdatei "
                        "(ohne den Versatz der Option x)"));
  connectionGroup_ = new QGroupBox(QStringLiteral("Verbindung"), body);
  auto* connectionForm = new QFormLayout(connectionGroup_);
  // The target is for display only: inputFinished passes over read-only rows, so it needs no
  // branch in acceptInput.
  addRow(*connectionForm, QStringLiteral("verbindung-ziel"), QStringLiteral("Ziel"),
         QStringLiteral("Die Zelle, bei der die Verbindung endet"))
      ->setReadOnly(true);
  for (const EditableField& field : kEditableFields) {
    QLineEdit* input = addRow(field.ofConnection ? *connectionForm : *cellForm, rowName(field),
                              labelText(field), tooltipText(field));
    // Only rows from the table get an entry here. acceptInput uses this to tell them from the name
    // and place rows, which it handles by their own names.
    fieldOf_[input] = &field;
  }
  layout->addWidget(cellGroup_);
  layout->addWidget(connectionGroup_);
  reason_ = new QLabel(body);
  reason_->setObjectName(QStringLiteral("grund"));
  reason_->setWordWrap(true);
  reason_->setStyleSheet(QStringLiteral("color: #c00000"));
  layout->addWidget(reason_);
  note_ = new QLabel(body);
  note_->setObjectName(QStringLiteral("hinweis"));
  note_->setWordWrap(true);
  layout->addWidget(note_);
  layout->addStretch(1);
  setWidget(body);
  // Closable is left out of the features, so the dock gets no close button of its own.
  setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
}

// Creates a row and enters its input in the maps by which the other methods find it. The input's
// parent is the form's group box, so hiding the group hides the row as well.
QLineEdit* FieldPanel::addRow(QFormLayout& form, const QString& name, const QString& label,
                              const QString& tooltip) {
  auto* input = new QLineEdit(form.parentWidget());
  input->setObjectName(name);
  input->setToolTip(tooltip);
  auto* caption = new QLabel(label, form.parentWidget());
  caption->setToolTip(tooltip);
  form.addRow(caption, input);
  inputs_[name] = input;
  inOrder_.push_back(input);
  labelOf_[input] = label;
  // Qt emits this for Enter and also when the focus leaves the field, so one input can arrive
  // twice; inputFinished compares it with the shown text.
  connect(input, &QLineEdit::editingFinished, this, [this, input] { inputFinished(input); });
  return input;
}

QLineEdit* FieldPanel::input(const QString& name) const {
  const auto it = inputs_.find(name);
  return it == inputs_.end() ? nullptr : it->second;
}

QString FieldPanel::refusal() const { return reason_->text(); }

QString FieldPanel::note() const { return note_->text(); }

// Every fill of a row goes through here, which keeps shown_ equal to what the panel itself wrote.
// setText does not emit editingFinished, so filling submits nothing. An enabled row without text
// is marked as differing, and the colour of an earlier refusal is removed.
void FieldPanel::setShown(QLineEdit* input, const QString& shown, bool enabled) {
  input->setText(shown);
  input->setEnabled(enabled);
  input->setPlaceholderText(enabled && shown.isEmpty() ? QStringLiteral("verschieden") : QString());
  input->setStyleSheet(QString());
  shown_[input] = shown;
}

void FieldPanel::showSelection(const Net& net, const EditSelection& selection) {
  // Only the address is kept, and later input reads the net through it; the selection is copied.
  net_ = &net;
  selection_ = selection;
  reason_->clear();
  const std::size_t cells = selection.cells.size();
  const std::size_t connections = selection.connections.size();
  if (selection.empty()) {
    heading_->setText(
        QStringLiteral("Nichts ausgew\u00e4hlt. Klick auf einen freien Platz setzt dort eine "
                       "neue Zelle; Klick auf eine Zelle oder Verbindung w\u00e4hlt sie, "
                       "Strg+Klick oder ein Rahmen w\u00e4hlt mehrere."));
  } else {
    const auto count = [](std::size_t n, const char* one, const char* many) {
      return countedNoun(static_cast<std::int64_t>(n), one, many);
    };
    heading_->setText(qtText(
        count(cells, "Zelle", "Zellen") + ", " + count(connections, "Verbindung", "Verbindungen") +
        " ausgew\u00e4hlt. Klick auf einen freien Platz hebt die Auswahl auf."));
  }
  note_->setText(weightNote(net, selection.connections));
  cellGroup_->setVisible(cells > 0);
  connectionGroup_->setVisible(connections > 0);
  if (cells > 0) {
    // Name and place belong to a single cell, so with several selected these rows are empty and
    // disabled.
    const bool one = cells == 1;
    const Cell& first = net.cell(selection.cells[0]);
    setShown(inputs_.at(QStringLiteral("zelle-name")), one ? qtTextOfStored(first.name) : QString(),
             one);
    setShown(inputs_.at(QStringLiteral("zelle-zeile")),
             one ? QString::number(fileCoordinate(first.row, options_.rowOffset)) : QString(), one);
    setShown(inputs_.at(QStringLiteral("zelle-spalte")),
             one ? QString::number(fileCoordinate(first.col, options_.colOffset)) : QString(), one);
  }
  // The target is shown for exactly one connection; one whose target cell does not exist shows a
  // text in place of a name.
  if (connections == 1) {
    const std::int32_t target = net.target(selection.connections[0]);
    setShown(inputs_.at(QStringLiteral("verbindung-ziel")),
             target == kNoCell ? QStringLiteral("(fehlt)")
                               : qtTextOfStored(net.cell(static_cast<std::size_t>(target)).name),
             true);
  } else {
    setShown(inputs_.at(QStringLiteral("verbindung-ziel")), QString(), false);
  }
  // Runs over the rows of both groups, also of a hidden one: with no cells selected the cell
  // fields get an empty list and are disabled.
  for (const auto& [input, field] : fieldOf_) {
    std::vector<double> values;
    if (field->ofConnection) {
      // The result of the lookup is dereferenced directly, so a key in kEditableFields must also
      // have a row in the net format's table; the same holds for the cell fields below.
      const ConnectionFieldRow& row = *connectionFieldOfKey(field->key);
      for (std::uint32_t k : selection.connections) values.push_back(row.dumped(net.connection(k)));
    } else {
      const CellFieldRow& row = *cellFieldOfKey(field->key);
      for (std::uint32_t index : selection.cells) values.push_back(row.dumped(net.cell(index)));
    }
    const std::optional<double> shared = common(values);
    setShown(input, shared ? qtText(shownValue(*field, *shared)) : QString(), !values.empty());
  }
}

void FieldPanel::focusFirstField() {
  for (QLineEdit* input : inOrder_) {
    // isVisibleTo asks whether the input would show if the panel did, so a row in a hidden group
    // is skipped even while the panel itself is not on the screen.
    if (input->isVisibleTo(this) && input->isEnabled() && !input->isReadOnly()) {
      input->setFocus();
      input->selectAll();
      return;
    }
  }
}

void FieldPanel::refuse(QLineEdit* input, const QString& label, const std::string& reason) {
  input->setStyleSheet(QStringLiteral("background: #ffd0d0"));
  reason_->setText(label + QStringLiteral(": ") + qtText(reason));
}

void FieldPanel::inputFinished(QLineEdit* input) {
  // Nothing happens before the first showSelection. Comparing with the shown text matters for
  // several cells with differing values: their row is empty, and leaving it empty must not
  // overwrite them.
  if (net_ == nullptr || input->isReadOnly() || input->text() == shown_[input]) return;
  acceptInput(input);
}

void FieldPanel::acceptInput(QLineEdit* input) {
  const std::string typed = utf8Text(input->text());
  const QString& label = labelOf_[input];
  // Table fields come first, then the name; what remains can only be the row or column, because
  // the target is read-only.
  if (const auto field = fieldOf_.find(input); field != fieldOf_.end()) {
    const FieldInput read = readFieldInput(*field->second, typed);
    if (!read.value) return refuse(input, label, read.refusal);
    return submitField(*field->second, *read.value);
  }
  if (input == inputs_.at(QStringLiteral("zelle-name"))) {
    // Names are stored in the net file's character set: a character it
    // cannot hold is refused, not changed.
    const std::optional<std::string> name = storedText(input->text());
    if (!name) {
      return refuse(input, label,
                    "Das Zeichen \u201e" + utf8Text(firstUnstorableCharacter(input->text())) +
                        "\u201c kann die Netzdatei nicht speichern (Zeichensatz Windows-1252)");
    }
    // Taking the first cell relies on the name row being enabled only while exactly one cell is
    // selected.
    if (auto problem = cellNameProblem(*net_, selection_.cells[0], *name, edition_))
      return refuse(input, label, *problem);
    return submitName(*name);
  }
  const bool row = input == inputs_.at(QStringLiteral("zelle-zeile"));
  std::string_view rest = typed;
  std::string_view number = nextWord(rest);
  // Exactly one word is accepted: an empty input has no first word, and "12 3" leaves a second
  // one. readInt then judges the word itself.
  bool malformed = number.empty() || !nextWord(rest).empty();
  const std::int32_t value = malformed ? 0 : readInt(number, malformed);
  if (malformed) return refuse(input, label, "Bitte eine ganze Zahl eingeben");
  submitPlace(row, value);
}

// The value goes to all selected cells or connections in one command, so a single undo takes it
// back everywhere.
void FieldPanel::submitField(const EditableField& field, double value) {
  reason_->clear();
  if (!submit_) return;
  if (field.ofConnection) {
    submit_(setConnectionField(*net_, selection_.connections, field.key, value));
  } else {
    submit_(setCellField(*net_, selection_.cells, field.key, value, edition_));
  }
}

void FieldPanel::submitPlace(bool row, std::int32_t fileValue) {
  const Cell& cell = net_->cell(selection_.cells[0]);
  const std::int32_t offset = row ? options_.rowOffset : options_.colOffset;
  const std::int32_t now = row ? cell.row : cell.col;
  const std::int32_t wanted = wrappingAdd(fileValue, offset);
  // The edit is a move by a distance along one axis. With offset 2 and a cell in row 7, typing 8
  // gives the wanted row 10 and a move of 3 rows and 0 columns.
  const GridPlace by{row ? wrappingSubtract(wanted, now) : 0,
                     row ? 0 : wrappingSubtract(wanted, now)};
  QLineEdit* input =
      inputs_.at(row ? QStringLiteral("zelle-zeile") : QStringLiteral("zelle-spalte"));
  // A cell without a place has no distance to move by, so it is refused in the same way as a move
  // that moveCells does not return.
  std::optional<EditCommand> move =
      now == kUnsetInt ? std::nullopt : moveCells(*net_, selection_.cells, by, options_);
  if (!move) {
    return refuse(input, labelOf_[input],
                  "Kein Platz im Raster: Zeile und Spalte ab 0, und nicht -1 in der Datei");
  }
  reason_->clear();
  if (submit_) submit_(std::move(*move));
}

void FieldPanel::submitName(const std::string& name) {
  reason_->clear();
  if (submit_) submit_(renameCell(*net_, selection_.cells[0], name));
}

}  // namespace zellnetz
