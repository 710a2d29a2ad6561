// The warnings of the start-up in the window: a click on "N Warnungen" and
// the context menu open their list; the connection tooltip, zoomed or not.
#include <gtest/gtest.h>

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMenu>
#include <QTest>

#include "qt/status_label.h"
#include "qt/warnings_dialog.h"
#include "window_fixture.h"

namespace zellnetz::testing {
namespace {

// A cell without threshold and a record naming no cell: two warnings.
constexpr const char* kWarnedNet =
    "z A 2 2\r\na 0.5\r\nr 1\r\nc B 1.0 3\r\nz B 2 20\r\ns 1\r\na 0.5\r\nr 1\r\n";
constexpr const char* kWarnedInput = "A 1\r\nX 2\r\n.\r\n";

// Where the status label shows `part`, in window coordinates.
QPoint onStatusPart(MainWindow& form, const QString& part) {
  StatusLabel& status = form.statusLabel();
  const int at = static_cast<int>(status.text().indexOf(part));
  const QFontMetrics metrics = status.fontMetrics();
  const int x = status.contentsRect().left() + metrics.horizontalAdvance(status.text().left(at)) +
                metrics.horizontalAdvance(part) / 2;
  return status.mapTo(&form, QPoint(x, status.height() / 2));
}

TEST(WarningsWindow, AClickOnTheCountAndTheMenuListTheWarnings) {
  WindowUnderTest window(Edition::full(), demoParameters({"v"}));
  writeFile(window.dir() / "netz.txt", kWarnedNet);
  writeFile(window.dir() / "eingabe.txt", kWarnedInput);
  ASSERT_TRUE(window.showAndStart());
  MainWindow& form = window.form();
  ASSERT_EQ(window.program().loadWarnings().size(), 2u);
  ASSERT_TRUE(form.statusLabel().text().contains(QStringLiteral("2 Warnungen")));

  // A click beside the words is a click on the window, which opens nothing.
  QTest::mouseClick(&form, Qt::LeftButton, {}, QPoint(form.width() - 5, 5));
  EXPECT_EQ(form.warningsDialog(), nullptr);
  QTest::mouseClick(&form, Qt::LeftButton, {}, onStatusPart(form, QStringLiteral("2 Warnungen")));
  ASSERT_NE(form.warningsDialog(), nullptr);
  ASSERT_TRUE(waitUntil([&] { return form.warningsDialog()->isVisible(); }));
  QString expected;
  for (const CheckWarning& warning : window.program().loadWarnings()) {
    expected += QString::fromStdString(warningLine(warning)) + QLatin1Char('\n');
  }
  EXPECT_EQ(form.warningsDialog()->listedText(), expected);
  EXPECT_TRUE(form.warningsDialog()->summary().startsWith(QStringLiteral("2 Warnungen")));
  form.warningsDialog()->close();
  ASSERT_TRUE(waitUntil([&] { return form.warningsDialog() == nullptr; }));

  QStringList texts;
  form.setMenuHook([&](QMenu& menu) -> QAction* {
    QAction* chosen = nullptr;
    for (QAction* action : menu.actions()) {
      texts << action->text();
      if (action->text() == QStringLiteral("2 Warnungen anzeigen\u2026")) chosen = action;
    }
    return chosen;
  });
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(400, 300),
                          form.mapToGlobal(QPoint(400, 300)));
  QCoreApplication::sendEvent(&form, &event);
  EXPECT_TRUE(texts.contains(QStringLiteral("2 Warnungen anzeigen\u2026")))
      << texts.join(", ").toStdString();
  ASSERT_NE(form.warningsDialog(), nullptr);
  EXPECT_EQ(form.warningsDialog()->listedText(), expected);
}

// A and B lie far apart in row 2: the connection's glyph sits at (98, 56) of
// the unzoomed picture.
TEST(WarningsWindow, TheTooltipOverAConnectionShowsItsValuesZoomedOrNot) {
  WindowUnderTest window(Edition::full(), demoParameters({"v"}));
  writeFile(window.dir() / "netz.txt", kWarnedNet);
  ASSERT_TRUE(window.showAndStart());
  MainWindow& form = window.form();
  const QString tip = form.cellToolTip(98, 56);
  EXPECT_TRUE(tip.startsWith(QStringLiteral("Verbindung A \u2192 B\nGewicht w 1.00")))
      << tip.toStdString();
  EXPECT_TRUE(tip.contains(QStringLiteral("Verz\u00f6gerung d 3"))) << tip.toStdString();
  // On the line between the glyph and B, and off it.
  EXPECT_TRUE(form.cellToolTip(130, 57).startsWith(QStringLiteral("Verbindung")));
  EXPECT_TRUE(form.cellToolTip(130, 70).isEmpty());

  form.run([&] { window.program().zoomTo(2.0); });
  const ViewTransform& view = window.program().viewTransform();
  const int x = static_cast<int>(view.toCanvasX(98.5));
  const int y = static_cast<int>(view.toCanvasY(56.5));
  EXPECT_EQ(form.cellToolTip(x, y), tip);
  // The cell itself wins over its connections.
  EXPECT_TRUE(form.cellToolTip(static_cast<int>(view.toCanvasX(26.5)),
                               static_cast<int>(view.toCanvasY(56.5)))
                  .startsWith(QStringLiteral("Zelle A")));
}

}  // namespace
}  // namespace zellnetz::testing
