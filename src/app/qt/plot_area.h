// The plot window's drawing area: shows the plot's canvas and turns the pointer into plot moves.
#pragma once

#include <QImage>
#include <QPoint>
#include <QWidget>
#include <functional>
#include <optional>

namespace zellnetz {

// What the area asks of its window; each gets canvas points.
struct PlotAreaActions {
  std::function<void(int width, int height)> resized;
  std::function<void(int notches, int x)> zoomed;
  std::function<void(int dx)> dragged;
  std::function<void(QPoint point)> clicked;
  std::function<QString(QPoint point)> toolTipAt;
  std::function<void(QPoint point, QPoint globalPoint)> menuAsked;
};

// Shows the image it is given, 1:1 from the top-left corner. A press and a
// release at (nearly) the same place is a click; a move in between beyond
// a few pixels is a drag, which pans.
class PlotArea : public QWidget {
 public:
  PlotArea(PlotAreaActions actions, QWidget* parent);

  void show(const QImage& image);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool event(QEvent* event) override;

 private:
  PlotAreaActions actions_;
  QImage image_;
  std::optional<QPoint> pressedAt_;
  QPoint lastDragPoint_;
  bool dragging_ = false;
  int wheelAngle_ = 0;  // eighths of a degree not yet turned into notches
};

}  // namespace zellnetz
