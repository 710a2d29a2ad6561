// Where the command texts sit, how they look, and what the window shows.

#include <gtest/gtest.h>

#include <QScreen>
#include <QTest>
#include <cmath>

#include "window_fixture.h"

namespace zellnetz::testing {
namespace {

// Compares the window with a table of its command texts and with its own canvas, once for each
// edition. A row of the table holds the place of a text in both editions, and scaled() turns these
// layout pixels into pixels of the screen in use. The tests on geometry, captions and stacking
// read the labels of a window that was never shown; those on the title after the start, the size
// and the pixels call showAndStart() first. The order of the rows matters as well, because the
// stacking test compares it with the order of the labels.
struct ExpectedText {
  CommandText id;
  int fullLeft, fullWidth;
  int basicLeft, basicWidth;
  const char* caption;
  QRgb colour;
  Qt::CursorShape cursor;
  bool visibleAtStart;
};

// The layout table of both editions, in creation order, in layout pixels
// (96 and 120 per inch; 17 and 20 pixels high).
const ExpectedText kLayout[] = {
    {CommandText::SingleStep, 0, 99, 0, 125, "Space=Einzelzyklen", 0xFFFF00, Qt::ArrowCursor, true},
    {CommandText::Dump, 264, 89, 325, 113, "Zustandsausgabe", 0xC0C0C0, Qt::PointingHandCursor,
     true},
    {CommandText::Print, 360, 74, 443, 93, "Druckausgabe", 0xC0C0C0, Qt::PointingHandCursor, true},
    {CommandText::OpenLog, 448, 68, 551, 83, "Logfile öffnen", 0xC0C0C0, Qt::PointingHandCursor,
     true},
    {CommandText::CloseLog, 512, 83, 630, 105, "Logfile schließen", 0xFF0000,
     Qt::PointingHandCursor, false},
    {CommandText::LogBusy, 448, 63, 551, 81, "Logausgabe", 0xFFFF00, Qt::ArrowCursor, false},
    {CommandText::DumpBusy, 264, 88, 325, 116, "----------------------------", 0xFFFF00,
     Qt::ArrowCursor, false},
    {CommandText::Restart, 216, 44, 266, 54, "Neustart", 0xC0C0C0, Qt::PointingHandCursor, true},
    {CommandText::PrintBusy, 360, 73, 443, 96, "-----------------------", 0xFFFF00, Qt::ArrowCursor,
     false},
    {CommandText::RestartBusy, 216, 46, 266, 60, "--------------", 0xFFFF00, Qt::ArrowCursor,
     false},
    {CommandText::RunUntilStop, 112, 93, 138, 118, "Simulation bis Stop", 0xC0C0C0,
     Qt::PointingHandCursor, true},
};

// Rounds halves up. A width of 74 at 96 per inch becomes 74 * 120 / 96 = 92.5 on a screen of 120
// per inch, and floor(92.5 + 0.5) gives 93.
int scaled(int layoutPixels, int layoutDpi, int screenDpi) {
  return static_cast<int>(std::floor(double(layoutPixels) * screenDpi / layoutDpi + 0.5));
}

// The parameter is a pointer to one of the two editions, so each TEST_P below runs once for
// either.
class WindowLayout : public ::testing::TestWithParam<const Edition*> {
 protected:
  const Edition& edition() const { return *GetParam(); }
};

TEST_P(WindowLayout, CommandTextsSitWhereTheLayoutSaysScaledToTheScreen) {
  WindowUnderTest window(edition(), demoParameters());
  const int dpi = qRound(window.form().screen()->logicalDotsPerInch());
  const bool basic = edition().isBasic();
  // The two columns of the table are measured at different resolutions, so the column and its
  // layoutDpi must be chosen together.
  const int layoutDpi = basic ? 120 : 96;
  const int height = scaled(basic ? 20 : 17, layoutDpi, dpi);

  for (const ExpectedText& expected : kLayout) {
    SCOPED_TRACE(expected.caption);
    const CommandTextLabel& label = window.form().commandText(expected.id);
    const int left = scaled(basic ? expected.basicLeft : expected.fullLeft, layoutDpi, dpi);
    const int width = scaled(basic ? expected.basicWidth : expected.fullWidth, layoutDpi, dpi);
    EXPECT_EQ(label.geometry(), QRect(left, 0, width, height));
    EXPECT_EQ(label.text(), QString::fromUtf8(expected.caption));
    // rgb() carries the alpha value in its top byte; the mask removes it, as the table holds only
    // red, green and blue.
    EXPECT_EQ(label.palette().color(QPalette::Window).rgb() & 0xFFFFFF, expected.colour);
    EXPECT_EQ(label.cursor().shape(), expected.cursor);
    // Asks isHidden() because the window itself is not shown yet: isVisible() would be false even
    // for a label that will appear with it.
    EXPECT_EQ(!label.isHidden(), expected.visibleAtStart);
  }
}

TEST_P(WindowLayout, EveryWordedCaptionFitsItsBox) {
  WindowUnderTest window(edition(), demoParameters());
  for (const ExpectedText& expected : kLayout) {
    if (expected.caption[0] == '-') continue;  // a marker may be cut short
    SCOPED_TRACE(expected.caption);
    const CommandTextLabel& label = window.form().commandText(expected.id);
    EXPECT_LE(label.fontMetrics().horizontalAdvance(label.text()), label.width());
  }
}

TEST_P(WindowLayout, LaterTextsLieOnTopOfEarlierOnes) {
  WindowUnderTest window(edition(), demoParameters());
  std::vector<CommandText> stacking;  // bottom first
  // Qt keeps the children in stacking order, the topmost last. The order shows where texts
  // overlap: in the full edition OpenLog covers 448 to 515 and CloseLog begins at 512.
  for (QObject* child : window.form().children())
    if (auto* label = qobject_cast<CommandTextLabel*>(child)) stacking.push_back(label->id());
  std::vector<CommandText> creation;
  for (const ExpectedText& expected : kLayout) creation.push_back(expected.id);
  EXPECT_EQ(stacking, creation);
}

TEST_P(WindowLayout, CaptionIsSimulationUntilTheStartUpSetsTheFirstParameter) {
  WindowUnderTest window(edition(), demoParameters());
  EXPECT_EQ(window.form().windowTitle(), QStringLiteral("simulation"));
  ASSERT_TRUE(window.showAndStart());
  EXPECT_EQ(window.form().windowTitle(), QStringLiteral("Demo"));
}

TEST_P(WindowLayout, EmptyFirstParameterGivesAnEmptyCaption) {
  // Spelled out, since demoParameters() puts "Demo" first.
  WindowUnderTest window(edition(), {"", "netz.txt", "eingabe.txt"});
  ASSERT_TRUE(window.showAndStart());
  EXPECT_EQ(window.form().windowTitle(), QString());
}

TEST_P(WindowLayout, WindowIsMaximizedStaysOnTopAndItsCanvasHasTheOuterSize) {
  WindowUnderTest window(edition(), demoParameters());
  ASSERT_TRUE(window.showAndStart());
  MainWindow& form = window.form();
  EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(form.isMaximized());
  const QRect available = form.screen()->availableGeometry();
  EXPECT_GE(form.frameGeometry().width(), available.width());
  // The canvas is as large as the window with its frame, not just the area inside it.
  EXPECT_EQ(QSize(form.canvas().width(), form.canvas().height()), form.frameGeometry().size());

  form.showNormal();
  form.resize(640, 480);
  // The window system may apply the new size later, so the canvas is awaited, not read at once.
  ASSERT_TRUE(waitUntil([&] { return form.canvas().width() == form.frameGeometry().width(); }));
  EXPECT_EQ(QSize(form.canvas().width(), form.canvas().height()), form.frameGeometry().size());
}

// The window shows the canvas pixel for pixel wherever no command text and
// not the status text covers it: the lime command bar and the net view of option "v" after A has
// fired (red and blue tell a swap of the colour channels).
TEST_P(WindowLayout, WindowShowsTheCanvasPixels) {
  WindowUnderTest window(edition(), demoParameters({"v"}));
  ASSERT_TRUE(window.showAndStart());
  MainWindow& form = window.form();
  // Three key presses run the steps 0, 1 and 2: A gets its stimulus in step 1 and fires in step 2.
  for (int step = 0; step < 3; ++step) QTest::keyClick(&form, ' ');
  QTest::qWait(50);
  // In this format pixel() yields red, green and blue in the low 24 bits, the order of the canvas
  // colours.
  const QImage shown = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
  const Canvas& canvas = form.canvas();
  // bottom() is the last row inside the rectangle, so one more gives the first row below the
  // texts.
  const int textsBottom = form.commandText(CommandText::SingleStep).geometry().bottom() + 1;
  // The canvas also spans the frame and can be larger than the grabbed inside; the smaller size
  // keeps both reads within their pictures.
  const int width = std::min(shown.width(), canvas.width());
  const int height = std::min(shown.height(), canvas.height());
  int differing = 0;
  bool sawLime = false;
  bool sawBlack = false;
  bool sawRedOrBlue = false;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // CloseLog reaches furthest to the right of the texts, so its edge bounds the whole strip to
      // skip, gaps included.
      if (y < textsBottom && x < form.commandText(CommandText::CloseLog).geometry().right())
        continue;
      if (form.statusLabel().geometry().contains(x, y)) continue;
      const Colour onCanvas = *canvas.getPixel(x, y);
      const Colour onScreen = shown.pixel(x, y) & 0xFFFFFF;
      if (onCanvas != onScreen) ++differing;
      // The flags keep the comparison honest: two blank pictures would also differ in no pixel.
      sawLime |= onScreen == clLime;
      sawBlack |= onScreen == clBlack;
      sawRedOrBlue |= onScreen == clRed || onScreen == clBlue;
    }
  }
  EXPECT_EQ(differing, 0);
  EXPECT_TRUE(sawLime) << "the command bar is not shown";
  EXPECT_TRUE(sawBlack) << "the net view is not shown";
  EXPECT_TRUE(sawRedOrBlue) << "no cell glyph is shown";
}

// The edition's name becomes the end of the test name, where gtest accepts only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(BothEditions, WindowLayout,
                         ::testing::Values(&Edition::full(), &Edition::basic()),
                         [](const auto& testInfo) { return std::string(testInfo.param->name); });

}  // namespace
}  // namespace zellnetz::testing
