// The status text in the free right part of the command bar row.
#pragma once

#include <QLabel>
#include <QPoint>
#include <QString>

namespace zellnetz {

// A label without a background of its own, so the bar drawn on the canvas
// (lime or white) shows through. A text too long for the label is cut from
// the right and ends in "…"; fullText() keeps all of it.
class StatusLabel : public QLabel {
  Q_OBJECT

 public:
  explicit StatusLabel(QWidget* parent);

  void setFullText(const QString& text);
  const QString& fullText() const { return fullText_; }
  // A part of the text that answers a click ("3 Warnungen"); empty for none.
  void setClickablePart(const QString& part) { clickablePart_ = part; }
  // Whether `point` (in the label's coordinates) lies on the clickable part
  // as it is shown now; a part cut off at the right answers nowhere.
  bool onClickablePart(QPoint point) const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void showFitting();

  QString fullText_;
  QString clickablePart_;
};

}  // namespace zellnetz
