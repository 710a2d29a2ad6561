// Building the help window's text and legend pictures.
#include "help_window.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

#include "canvas_image.h"
#include "qt_text.h"
#include "shell/help_text.h"
#include "shell/legend.h"
#include "shell/option_table.h"

namespace zellnetz {

namespace {

// Builds the help page as HTML from tables of keys, mouse actions, options and legend entries, the
// last two filtered by edition, and shows it in a text browser. The HTML only names the legend's
// pictures, as legend: and the entry's name; HelpWindow registers an image under the same address
// for each entry shown. Table texts are escaped on their way into the page, so a < in them appears
// as a character and does not start a tag.
QString text(std::string_view utf8) { return qtText(utf8).toHtmlEscaped(); }

QString rowsTable(std::span<const HelpRow> rows) {
  QString html = QStringLiteral("<table cellpadding='3'>");
  for (const HelpRow& row : rows) {
    // Passing both texts to one arg call fills the places in a single pass, so a %2 inside the
    // first text is not taken for a placeholder.
    html += QStringLiteral("<tr><td><b>%1</b></td><td>%2</td></tr>")
                .arg(text(row.trigger), text(row.action));
  }
  return html + QStringLiteral("</table>");
}

QString optionsTable(const Edition& edition) {
  QString html = QStringLiteral("<table cellpadding='3'>");
  for (const OptionDescription& option : optionTable()) {
    if (!option.readBy(edition)) continue;
    // The letter is a single char without a terminating zero, hence the view of length 1.
    html += QStringLiteral("<tr><td><b>%1</b> %2</td><td>%3</td></tr>")
                .arg(text(std::string_view(&option.letter, 1)), text(option.value),
                     text(option.germanEffect));
  }
  return html + QStringLiteral("</table>");
}

QString legendTables(const Edition& edition) {
  QString html;
  std::string_view group;
  for (const LegendEntry& entry : legendEntries()) {
    // Skipped before the group is looked at, so a group with no entry for this edition gets no
    // heading.
    if (!entry.shownIn(edition)) continue;
    // A new heading and table start whenever the group changes, so entries of one group must stand
    // together in the list: A, A, B gives two tables, while A, B, A would give three.
    if (entry.group != group) {
      if (!group.empty()) html += QStringLiteral("</table>");
      group = entry.group;
      html += QStringLiteral("<h3>%1</h3><table cellpadding='3'>").arg(text(group));
    }
    html += QStringLiteral("<tr><td><img src='legend:%1'></td><td>%2</td></tr>")
                .arg(text(entry.name), text(entry.meaning));
  }
  // The loop closes a table only when the next group begins, so the last one is closed here, if
  // any was opened.
  if (!group.empty()) html += QStringLiteral("</table>");
  return html;
}

}  // namespace

QString helpHtml(const Edition& edition) {
  return QStringLiteral("<h2>Tasten</h2>") + rowsTable(helpKeys()) +
         QStringLiteral("<h2>Maus</h2>") + rowsTable(helpMouse()) +
         QStringLiteral(
             "<h2>Optionen ab dem vierten Parameter</h2>"
             "<p>zellnetz TITEL NETZDATEI EINGABEDATEI [OPTIONEN…]</p>") +
         optionsTable(edition) + QStringLiteral("<h2>Legende</h2>") + legendTables(edition) +
         QStringLiteral(
             "<h2>Das Modell</h2>"
             "<p>Ein Zeittakt: jede Zelle feuert (Potential \u2265 Schwelle) oder klingt ab, "
             "dann heben die Eingaben ihre Zellen auf Schwelle + 10, dann treffen die "
             "f\u00e4lligen "
             "Spikes ein, lernen bis zum H\u00f6chstgewicht und addieren ihr Gewicht. Eine Zelle "
             "feuert also im Zeittakt nach dem, in dem ihr Potential die Schwelle erreicht. "
             "Mit dem Transportwert p geht ein Spike in jedem Zeittakt mit der "
             "Wahrscheinlichkeit (p + 1)/100 einen Schritt weiter.</p>"
             "<p>Ausf\u00fchrlich, mit einem durchgerechneten Beispiel: docs/model.md "
             "(im Paket /usr/share/doc/zellnetz/docs/model.md).</p>");
}

// Qt::Window makes this a window of its own even when it has a parent, which still owns it.
HelpWindow::HelpWindow(const Edition& edition, const Font& font, QWidget* parent)
    : QWidget(parent, Qt::Window), browser_(new QTextBrowser(this)) {
  setWindowTitle(QStringLiteral("zellnetz \u2013 Hilfe"));
  // Uses the same edition filter as legendTables, so each picture named in the page has its image.
  // The images are registered before setHtml, so they are there when the page is laid out.
  for (const LegendEntry& entry : legendEntries()) {
    if (!entry.shownIn(edition)) continue;
    browser_->document()->addResource(QTextDocument::ImageResource,
                                      QUrl(QStringLiteral("legend:%1").arg(qtText(entry.name))),
                                      imageOf(drawLegendPicture(entry, edition, font)));
  }
  browser_->setHtml(helpHtml(edition));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(browser_);
  resize(760, 820);
}

void HelpWindow::keyPressEvent(QKeyEvent* event) {
  // The keys that close a window of its kind elsewhere; F1 opened it.
  const bool closes = event->key() == Qt::Key_Escape || event->key() == Qt::Key_F1 ||
                      event->matches(QKeySequence::Close) ||
                      (event->key() == Qt::Key_W && event->modifiers() == Qt::ControlModifier);
  if (!closes) {
    // The base class leaves the event unaccepted, so other keys are not swallowed here.
    QWidget::keyPressEvent(event);
    return;
  }
  close();
}

// The browser writes this anew from its document, so the markup differs from the string that
// helpHtml returned.
QString HelpWindow::html() const { return browser_->toHtml(); }

}  // namespace zellnetz
