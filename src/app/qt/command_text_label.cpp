// The command text labels: their box, caption, colours and pointer.
#include "command_text_label.h"

#include <QMouseEvent>
#include <QPalette>
#include "qt_text.h"

namespace zellnetz {

CommandTextLabel::CommandTextLabel(const CommandTextRow& design, QWidget* parent)
    : QLabel(qtText(design.caption), parent), id_(design.id) {
  setAutoFillBackground(true);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, QColor::fromRgb(design.colour));
  colours.setColor(QPalette::WindowText, Qt::black);
  setPalette(colours);
  setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  setFocusPolicy(Qt::NoFocus);
  // A right press belongs to the command text, never to the window's menu.
  setContextMenuPolicy(Qt::PreventContextMenu);
}

void CommandTextLabel::mousePressEvent(QMouseEvent* event) {
  event->accept();
  if (event->button() == Qt::LeftButton) leftDown_ = true;
  emit pressed();
}

void CommandTextLabel::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  if (event->button() != Qt::LeftButton) return;
  const bool wasDown = leftDown_;
  leftDown_ = false;
  if (wasDown && rect().contains(event->position().toPoint())) emit clicked();
}

}  // namespace zellnetz
