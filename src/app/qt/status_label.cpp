// The status label: the text cut to its width.
#include "status_label.h"

#include <QFontMetrics>
#include <QPalette>

namespace zellnetz {

StatusLabel::StatusLabel(QWidget* parent) : QLabel(parent) {
  setAutoFillBackground(false);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  setTextFormat(Qt::PlainText);
  // Dark on the command bar's green, whatever colours the desktop uses.
  QPalette colours = palette();
  colours.setColor(QPalette::WindowText, Qt::black);
  setPalette(colours);
}

void StatusLabel::setFullText(const QString& text) {
  if (text == fullText_) return;
  fullText_ = text;
  showFitting();
}

void StatusLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  showFitting();
}

bool StatusLabel::onClickablePart(QPoint point) const {
  if (clickablePart_.isEmpty() || !contentsRect().contains(point)) return false;
  // The text stands at the left; its parts are separated by " \u00b7 ".
  const QString shown = text();
  qsizetype at = -1;
  for (qsizetype from = 0; (from = shown.indexOf(clickablePart_, from)) >= 0; ++from) {
    const bool starts = from == 0 || shown[from - 1] == QLatin1Char(' ');
    const qsizetype end = from + clickablePart_.size();
    if (starts && (end == shown.size() || shown[end] == QLatin1Char(' '))) {
      at = from;
      break;
    }
  }
  if (at < 0) return false;
  const QFontMetrics metrics = fontMetrics();
  const int left = contentsRect().left() + metrics.horizontalAdvance(shown.left(at));
  return point.x() >= left && point.x() < left + metrics.horizontalAdvance(clickablePart_);
}

void StatusLabel::showFitting() {
  setText(fontMetrics().elidedText(fullText_, Qt::ElideRight, qMax(0, contentsRect().width())));
}

}  // namespace zellnetz
