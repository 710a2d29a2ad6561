// Painting the plot's image and mapping wheel, drags, clicks and tooltips to the plot.
#include "plot_area.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>

namespace zellnetz {

namespace {

// Shows a finished image and turns raw Qt input into plot actions. Wheel turns add up until they
// make whole notches. A press stays undecided until the pointer has moved far enough for a drag or
// the button comes up as a click. The results leave through the callbacks given at construction.
constexpr int kDragStart = 4;     // pixels a press must move to become a drag
constexpr int kNotchAngle = 120;  // eighths of a degree of one wheel notch

}  // namespace

PlotArea::PlotArea(PlotAreaActions actions, QWidget* parent)
    : QWidget(parent), actions_(std::move(actions)) {
  setMouseTracking(false);
  // Qt no longer clears the background, so paintEvent must fill the whole area, also where the
  // image is smaller.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(320, 240);
}

void PlotArea::show(const QImage& image) {
  image_ = image;
  update();
}

void PlotArea::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  painter.drawImage(0, 0, image_);
}

void PlotArea::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (actions_.resized) actions_.resized(width(), height());
}

void PlotArea::wheelEvent(QWheelEvent* event) {
  event->accept();
  wheelAngle_ += event->angleDelta().y();
  // Division truncates towards zero and the rest is kept: an angle of 150 gives one notch and
  // leaves 30, -150 gives -1 and leaves -30.
  const int notches = wheelAngle_ / kNotchAngle;
  if (notches == 0) return;
  wheelAngle_ -= notches * kNotchAngle;
  actions_.zoomed(notches, static_cast<int>(event->position().x()));
}

void PlotArea::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  pressedAt_ = event->position().toPoint();
  lastDragPoint_ = *pressedAt_;
  dragging_ = false;
}

void PlotArea::mouseMoveEvent(QMouseEvent* event) {
  if (!pressedAt_) return;
  const QPoint point = event->position().toPoint();
  // Both axes add up, so 2 right and 2 down starts a drag; once begun, it goes on even back at the
  // press point.
  if (!dragging_ && (point - *pressedAt_).manhattanLength() < kDragStart) return;
  dragging_ = true;
  setCursor(Qt::ClosedHandCursor);
  // The first call covers the whole way from the press, so the pixels below the threshold still
  // count.
  actions_.dragged(point.x() - lastDragPoint_.x());
  lastDragPoint_ = point;
}

void PlotArea::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !pressedAt_) return;
  if (!dragging_) actions_.clicked(*pressedAt_);
  unsetCursor();
  pressedAt_.reset();
  dragging_ = false;
}

void PlotArea::contextMenuEvent(QContextMenuEvent* event) {
  event->accept();
  actions_.menuAsked(event->pos(), event->globalPos());
}

bool PlotArea::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QWidget::event(event);
  auto* help = static_cast<QHelpEvent*>(event);
  const QString text = actions_.toolTipAt(help->pos());
  if (text.isEmpty()) {
    QToolTip::hideText();
    event->ignore();
  } else {
    QToolTip::showText(help->globalPos(), text, this);
  }
  return true;
}

}  // namespace zellnetz
