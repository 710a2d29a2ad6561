// The scroll bars' placing, their ranges from the program's view, and a bar's move turned into the
// view's.
#include "view_scroll_bars.h"

#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <utility>

#include "shell/program.h"

namespace zellnetz {

namespace {

// A bar's single step is a tenth of the view, as Ctrl with an arrow key.
constexpr int kStepsPerPage = 10;

void setAxis(QScrollBar& bar, const ScrollAxis& axis) {
  const QSignalBlocker quiet(bar);
  bar.setRange(axis.minimum, axis.maximum);
  bar.setPageStep(axis.page);
  bar.setSingleStep(std::max(axis.page / kStepsPerPage, 1));
  bar.setValue(axis.value);
}

}  // namespace

ViewScrollBars::ViewScrollBars(Program& program, QWidget& window, CommandRunner run)
    : program_(program),
      window_(window),
      run_(std::move(run)),
      horizontal_(new QScrollBar(Qt::Horizontal, &window)),
      vertical_(new QScrollBar(Qt::Vertical, &window)) {
  for (QScrollBar* bar : {horizontal_, vertical_}) {
    bar->hide();
    bar->setFocusPolicy(Qt::NoFocus);
    bar->setCursor(Qt::ArrowCursor);
  }
  QObject::connect(horizontal_, &QScrollBar::valueChanged, horizontal_,
                   [this](int value) { moved(ScrollDirection::Horizontal, value); });
  QObject::connect(vertical_, &QScrollBar::valueChanged, vertical_,
                   [this](int value) { moved(ScrollDirection::Vertical, value); });
}

void ViewScrollBars::follow(bool allowed) {
  allowed_ = allowed;
  const ViewScroll scroll = allowed ? program_.viewScroll() : ViewScroll{};
  setAxis(*horizontal_, scroll.horizontal);
  setAxis(*vertical_, scroll.vertical);
  place(scroll);
}

// The vertical bar runs from the view's top (below the command texts) to
// the bottom edge, the horizontal one along the bottom; where both show,
// the vertical one stops above the other.
void ViewScrollBars::place(const ViewScroll& scroll) {
  const int thickness = window_.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &window_);
  const int top = std::clamp(program_.netViewport().top, 0, window_.height());
  const int width = window_.width();
  const int height = window_.height();
  const bool both = scroll.horizontal.needed && scroll.vertical.needed;
  horizontal_->setGeometry(0, height - thickness, width - (both ? thickness : 0), thickness);
  vertical_->setGeometry(width - thickness, top, thickness, height - top - (both ? thickness : 0));
  horizontal_->setVisible(scroll.horizontal.needed);
  vertical_->setVisible(scroll.vertical.needed);
}

// During a run the view stays; the bars go back to it once the run ends.
void ViewScrollBars::moved(ScrollDirection direction, int value) {
  if (program_.running() || !allowed_) return;
  run_([this, direction, value] { program_.scrollViewTo(direction, value); });
}

}  // namespace zellnetz
