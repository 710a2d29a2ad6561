// The help window of F1: keys, mouse, option letters and the legend of the views.
#pragma once

#include <QWidget>

#include "base/edition.h"
#include "views/font.h"

class QKeyEvent;
class QTextBrowser;

namespace zellnetz {

class HelpWindow : public QWidget {
  Q_OBJECT

 public:
  HelpWindow(const Edition& edition, const Font& font, QWidget* parent);

  // The help as the window shows it, for tests.
  QString html() const;
  QTextBrowser& browser() const { return *browser_; }

 protected:
  // Esc, F1 and Ctrl+W close the window; the text browser passes them on.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QTextBrowser* browser_;
};

// The help's text as HTML; the legend's pictures are named "legend:NAME".
QString helpHtml(const Edition& edition);

}  // namespace zellnetz
