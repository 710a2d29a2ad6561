// The window's tooltips: a cell's or a connection's values, and the hint on "N Warnungen".
#include <QHelpEvent>
#include <QToolTip>

#include "main_window.h"
#include "qt_text.h"
#include "shell/cell_details.h"

namespace zellnetz {

bool MainWindow::onWarningsText(QPoint point) const {
  const StatusLabel& status = bar_->status();
  return status.onClickablePart(status.mapFrom(this, point));
}

bool MainWindow::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QWidget::event(event);
  const auto* help = static_cast<QHelpEvent*>(event);
  QString tip = program_.running() ? QString() : cellToolTip(help->x(), help->y());
  if (onWarningsText(help->pos())) tip = QStringLiteral("Klick zeigt die Warnungen");
  if (tip.isEmpty()) {
    QToolTip::hideText();
    event->ignore();
  } else {
    QToolTip::showText(help->globalPos(), Qt::convertFromPlainText(tip, Qt::WhiteSpacePre), this);
  }
  return true;
}

QString MainWindow::cellToolTip(int x, int y) const {
  // While editing the value panel shows the values of the edited net.
  if (!program_.started() || editor_->editing()) return {};
  const Net& net = program_.simulation().net;
  if (const auto cell = program_.cellAt(x, y))
    return qtText(describeCell(net, *cell) + "\n" + stimulusNote(*cell));
  if (const auto connection = program_.connectionAt(x, y)) {
    return qtText(describeConnection(net, *connection));
  }
  return {};
}

}  // namespace zellnetz
