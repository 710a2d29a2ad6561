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

void StatusLabel::showFitting() {
  setText(fontMetrics().elidedText(fullText_, Qt::ElideRight, qMax(0, contentsRect().width())));
}

}  // namespace zellnetz
