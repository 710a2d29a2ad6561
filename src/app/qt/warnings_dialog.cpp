// The warnings dialog: a summary line and the warnings as --check prints them.
#include "warnings_dialog.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include "qt_text.h"

namespace zellnetz {

namespace {

// Shows a list of warnings as a summary above a read-only text. The constructor builds the widgets
// and fills them for an empty list; later calls of showWarnings replace both texts together.
// shown_ remembers the list on display.
QString summaryOf(std::size_t count) {
  if (count == 0) return QStringLiteral("Der letzte Start hat nichts zu warnen gefunden.");
  const QString counted =
      count == 1 ? QStringLiteral("Eine Warnung") : QStringLiteral("%1 Warnungen").arg(count);
  return counted + QStringLiteral(
                       " zur Netz- und Eingabedatei: sie laden ohne Fehler, aber "
                       "wahrscheinlich nicht wie gemeint. Die Simulation l\u00e4uft trotzdem; "
                       "\u201ezellnetz-batch \u2026 --check\u201c zeigt dieselben.");
}

}  // namespace

WarningsDialog::WarningsDialog(QWidget* parent)
    : QDialog(parent), summary_(new QLabel(this)), list_(new QPlainTextEdit(this)) {
  setWindowTitle(QStringLiteral("Warnungen"));
  setModal(false);
  summary_->setWordWrap(true);
  list_->setReadOnly(true);
  // Without wrapping, each long warning keeps to its one line and is scrolled sideways.
  list_->setLineWrapMode(QPlainTextEdit::NoWrap);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Schlie\u00dfen"));
  // The Close button has the reject role, so a click on it arrives as rejected.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(summary_);
  layout->addWidget(list_);
  layout->addWidget(buttons);
  resize(760, 360);
  // Comes last because it writes to both widgets. shown_ holds no list yet, which differs from
  // holding an empty one, so this call is not skipped.
  showWarnings({});
}

void WarningsDialog::showWarnings(const std::vector<CheckWarning>& warnings) {
  // Setting the text anew would lose the user's selection and scroll position, so an equal list
  // returns early.
  if (shown_ && *shown_ == warnings) return;
  shown_ = warnings;
  summary_->setText(summaryOf(warnings.size()));
  QString text;
  for (const CheckWarning& warning : warnings) {
    text += qtText(warningLine(warning)) + QLatin1Char('\n');
  }
  list_->setPlainText(text);
}

QString WarningsDialog::listedText() const { return list_->toPlainText(); }

QString WarningsDialog::summary() const { return summary_->text(); }

void WarningsDialog::keyPressEvent(QKeyEvent* event) {
  // The modifiers must be Ctrl alone; Ctrl+Shift+W goes on to QDialog like other keys.
  if (event->key() == Qt::Key_W && event->modifiers() == Qt::ControlModifier) {
    reject();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace zellnetz
