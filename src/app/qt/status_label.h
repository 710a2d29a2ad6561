// The status text in the free right part of the command bar row.
#pragma once

#include <QLabel>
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

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void showFitting();

  QString fullText_;
};

}  // namespace zellnetz
