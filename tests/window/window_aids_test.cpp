// What the window adds for its user: the status text, tooltips over cells,
// the help window, the context menu, the picture as seen and the file
// dialogs of a start without parameters.
#include <gtest/gtest.h>

#include <QAction>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHelpEvent>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolTip>
#include <filesystem>

#include "qt/canvas_image.h"
#include "qt/qt_translations.h"
#include "qt/start_files.h"
#include "shell/help_text.h"
#include "shell/legend.h"
#include "shell/option_table.h"
#include "views/png_writer.h"
#include "window_fixture.h"

namespace zellnetz::testing {
namespace {

// The key hints that close the status text. kStatusKeys holds UTF-8 bytes, so they are decoded
// before they are compared with Qt strings.
QString keysText() { return QString::fromUtf8(kStatusKeys); }

// Each test runs once per edition, given as a pointer. There is no SetUp: a test first calls
// open() with its own options or fills window_ itself, since form(), program() and status() all
// reach through window_.
class WindowAids : public ::testing::TestWithParam<const Edition*> {
 protected:
  void open(std::vector<std::string> options = {}) {
    // window_ is filled before the start is checked, so form() and program() have a window behind
    // them even when the start fails.
    window_ = std::make_unique<WindowUnderTest>(*GetParam(), demoParameters(std::move(options)));
    ASSERT_TRUE(window_->showAndStart());
  }
  MainWindow& form() { return window_->form(); }
  Program& program() { return window_->program(); }
  QString status() { return form().statusLabel().fullText(); }

  std::unique_ptr<WindowUnderTest> window_;
};

TEST_P(WindowAids, StatusTextFollowsStepsTheEndOfTheInputAndNeustart) {
  open();
  EXPECT_EQ(status(),
            QStringLiteral("Zeittakt: noch keiner \u00b7 ohne Pause \u00b7 ") + keysText());
  QTest::keyClick(&form(), 'u');
  // The last step run, whose number the canvas shows.
  EXPECT_TRUE(status().startsWith(QStringLiteral("Zeittakt 5 \u00b7 ohne Pause")))
      << status().toStdString();
  // The first run ended at the stop marker, so this one goes on from there to the end of the
  // input, and the status has to say so.
  QTest::keyClick(&form(), 'u');
  EXPECT_TRUE(status().contains(QStringLiteral("Eingabe zu Ende \u2014 Neustart startet neu")));
  QTest::mouseClick(&form().commandText(CommandText::Restart), Qt::LeftButton);
  EXPECT_TRUE(status().startsWith(QStringLiteral("Zeittakt: noch keiner \u00b7 ohne Pause")));
}

TEST_P(WindowAids, StatusTextNamesTheWrittenFileAndTheClockSeed) {
  open({"P", "50"});
  // Guards the dereference in the next check, which needs the seed's actual value to build the
  // expected text.
  ASSERT_TRUE(program().clockSeed().has_value());
  EXPECT_TRUE(status().contains(QStringLiteral("Zufallsstartwert %1").arg(*program().clockSeed())));
  QTest::mouseClick(&form().commandText(CommandText::Dump), Qt::LeftButton);
  // The status names the full path, so the expected path is made absolute before the comparison.
  const auto path = std::filesystem::absolute(window_->dir() / "zustand.txt");
  EXPECT_TRUE(status().contains(
      QStringLiteral("zustand.txt geschrieben: %1").arg(QString::fromStdString(path.string()))))
      << status().toStdString();
}

TEST_P(WindowAids, StatusTextShowsAFailedStartUpAndTheRetry) {
  // Built here and not through open(), which demands a successful start; this one has to fail on
  // its net file.
  window_ = std::make_unique<WindowUnderTest>(
      *GetParam(), std::vector<std::string>{"Demo", "fehlt.txt", "eingabe.txt"});
  form().showMaximizedOnScreen();
  // The error is waited for, because the test does not count on the start-up having run by the
  // time the show call returns.
  ASSERT_TRUE(waitUntil([&] { return !window_->reportedErrors().empty(); }));
  EXPECT_TRUE(status().startsWith(
      QStringLiteral("Datei nicht gefunden: fehlt.txt \u2014 Strg+N legt es als neues Netz an "
                     "\u2014 Neustart versucht es erneut")))
      << status().toStdString();
}

// The label lies in the command bar row right of the command texts, on no
// background of its own, and a narrow window cuts its text from the right.
TEST_P(WindowAids, StatusTextSitsInTheBarRowAndShortensFromTheRight) {
  open({"v"});
  const StatusLabel& label = form().statusLabel();
  EXPECT_EQ(label.geometry().top(), 0);
  EXPECT_EQ(label.geometry().height(), form().commandText(CommandText::SingleStep).height());
  for (const CommandTextRow& row : commandTexts())
    EXPECT_GE(label.geometry().left(), form().commandText(row.id).geometry().right());
  EXPECT_FALSE(label.autoFillBackground());
  // In the wide window nothing is cut. This makes sure that the ellipsis further down comes from
  // the resize.
  EXPECT_EQ(label.text(), label.fullText());

  form().showNormal();
  // Leaves the label 120 pixels: with its left edge at 700, say, the window becomes 820 wide. The
  // maximized state is ended first so that the new size can apply, and the label's width is then
  // waited for.
  form().resize(label.geometry().left() + 120, 300);
  ASSERT_TRUE(waitUntil([&] { return label.width() <= 120; }));
  const QString shown = label.text();
  ASSERT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
  // Without its last character, the ellipsis, the shown text must be a prefix of the full one.
  // That proves the cut is at the right end and nothing in the middle was dropped.
  EXPECT_TRUE(label.fullText().startsWith(shown.chopped(1)));
  EXPECT_TRUE(shown.startsWith(QStringLiteral("Zeittakt")));
}

TEST_P(WindowAids, TooltipOverACellShowsItsValues) {
  open({"v"});
  // A is the second cell of the list (B, defined last, heads it), at row 2,
  // column 2: its ring's centre is (26, 56).
  const QString plasticity = QString::number(GetParam()->defaultPlasticity, 'f', 4);
  // Every line is compared exactly. %1 stands twice in the text, and a single arg() call fills
  // both places, as the current plasticity equals its resting value before the first step. The
  // value itself comes from the edition.
  const QString expected =
      QStringLiteral(
          "Zelle A, Listenplatz 2\n"
          "Potential 0.00, Schwelle s 1.00\n"
          "Refrakt\u00e4rz\u00e4hler 0, Refrakt\u00e4rzeit r 1\n"
          "Abklingen a 0.5000\n"
          "Plastizit\u00e4t v %1 (Ruhewert %1), g 1.0000, h 0.0000\n"
          "Ausgehende Verbindungen: 1\n"
          "  \u2192 B: Gewicht w 1.00, Verz\u00f6gerung d 1, kein Spike unterwegs\n"
          "Umschalt+Klick reizt sie im Takt 0")
          .arg(plasticity);
  EXPECT_EQ(form().cellToolTip(26, 56), expected);
  // 16 pixels right of the centre still count as the cell, so the tooltip covers the ring as well
  // as its middle.
  EXPECT_EQ(form().cellToolTip(26 + 16, 56), expected) << "the ring's edge";
  EXPECT_TRUE(form().cellToolTip(300, 300).isEmpty());

  // The real tooltip event shows it.
  const QPoint at(26, 56);
  QHelpEvent help(QEvent::ToolTip, at, form().mapToGlobal(at));
  QCoreApplication::sendEvent(&form(), &help);
  ASSERT_TRUE(waitUntil([] { return QToolTip::isVisible(); }));
  // The tooltip is rich text made from the plain one. WhiteSpacePre keeps the line breaks and the
  // two spaces before the arrow, so the comparison needs the same conversion.
  EXPECT_EQ(QToolTip::text(), Qt::convertFromPlainText(expected, Qt::WhiteSpacePre));
}

TEST_P(WindowAids, TooltipOverATableColumnNamesItsCell) {
  open();
  // The distance between two cells' columns depends on the edition. Columns follow the list order:
  // B at x = 60, A one step further, and nothing two steps further because the net has only two
  // cells.
  const int columnStep = GetParam()->columnStep;
  EXPECT_TRUE(form().cellToolTip(60, 200).startsWith(QStringLiteral("Zelle B, Listenplatz 1")));
  EXPECT_TRUE(form()
                  .cellToolTip(60 + columnStep, 200)
                  .startsWith(QStringLiteral("Zelle A, Listenplatz 2")));
  EXPECT_TRUE(form().cellToolTip(60 + 2 * columnStep, 200).isEmpty());
}

TEST_P(WindowAids, F1ShowsKeysOptionsAndTheLegendDrawnByTheViews) {
  open();
  QTest::keyClick(&form(), Qt::Key_F1);
  HelpWindow* help = form().helpWindow();
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->isVisible());
  const QString text = help->browser().toPlainText();
  for (const HelpRow& row : helpKeys()) EXPECT_TRUE(text.contains(QString::fromUtf8(row.trigger)));
  for (const HelpRow& row : helpMouse())
    EXPECT_TRUE(text.contains(QString::fromUtf8(row.action))) << row.action;
  for (const OptionDescription& option : optionTable()) {
    // Checks both directions: an option the edition reads must be described, and one it does not
    // read must be absent.
    EXPECT_EQ(text.contains(QString::fromUtf8(option.germanEffect)), option.readBy(*GetParam()))
        << option.letter;
  }
  for (const LegendEntry& entry : legendEntries()) {
    SCOPED_TRACE(std::string(entry.name));
    // The pictures are document resources under "legend:" plus the entry's name. An entry the
    // edition does not show must have no resource, which gives an invalid QVariant.
    const QVariant picture = help->browser().document()->resource(
        QTextDocument::ImageResource,
        QUrl(QStringLiteral("legend:") + QString::fromUtf8(entry.name)));
    EXPECT_EQ(picture.isValid(), entry.shownIn(*GetParam()));
    if (!entry.shownIn(*GetParam())) continue;
    // The picture is drawn again with the same edition and font and compared pixel by pixel, so
    // the legend cannot drift from what the views draw.
    EXPECT_EQ(picture.value<QImage>(), imageOf(drawLegendPicture(entry, *GetParam(), testFont())));
    EXPECT_TRUE(text.contains(QString::fromUtf8(entry.meaning)));
  }
  // The model in short, and where it is explained in full.
  EXPECT_TRUE(text.contains(QStringLiteral("(p + 1)/100")));
  EXPECT_TRUE(text.contains(QStringLiteral("docs/model.md")));
  // A second F1 shows the same window.
  QTest::keyClick(&form(), Qt::Key_F1);
  // The same pointer means the open window was reused and no second one was made.
  EXPECT_EQ(form().helpWindow(), help);
}

TEST_P(WindowAids, RightClickMenuTogglesOnTopSavesAPictureAndShowsHelp) {
  open();
  QStringList texts;
  bool onTopChecked = false;
  QString choice;
  // Stands in for the user at the menu: it notes the entries and returns the action whose text
  // equals choice, or null to pick nothing. It captures by reference, so one hook serves all the
  // right clicks below.
  form().setMenuHook([&](QMenu& menu) -> QAction* {
    texts.clear();
    QAction* chosen = nullptr;
    for (QAction* action : menu.actions()) {
      texts << action->text();
      // Read while the menu is up, before the chosen action takes effect. The first click
      // therefore sees it checked although staysOnTop() is false afterwards.
      if (action->text() == QStringLiteral("Immer im Vordergrund"))
        onTopChecked = action->isChecked();
      if (action->text() == choice) chosen = action;
    }
    return chosen;
  });
  const auto rightClick = [&](const QString& entry) {
    // Must be set before the event is sent: sendEvent delivers at once, and the hook reads choice
    // during that call.
    choice = entry;
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(400, 300),
                            form().mapToGlobal(QPoint(400, 300)));
    QCoreApplication::sendEvent(&form(), &event);
  };

  EXPECT_TRUE(form().staysOnTop());
  rightClick(QStringLiteral("Immer im Vordergrund"));
  // The empty string is the separator. As the whole list is compared, a new, missing or reordered
  // entry fails here.
  EXPECT_EQ(texts, (QStringList{QStringLiteral("Immer im Vordergrund"),
                                QStringLiteral("Bild als PNG speichern\u2026"),
                                QStringLiteral("Spikes aufzeichnen\u2026"),
                                QStringLiteral("Potentiale aufzeichnen\u2026"),
                                QStringLiteral("Verlauf anzeigen"), QStringLiteral("Hilfe"),
                                QString(), QStringLiteral("Netz bearbeiten")}));
  EXPECT_TRUE(onTopChecked);
  EXPECT_FALSE(form().staysOnTop());
  // Qt hides a window when setWindowFlags changes its flags, so the toggle must leave it shown.
  EXPECT_TRUE(form().isVisible());
  rightClick(QStringLiteral("Immer im Vordergrund"));
  EXPECT_FALSE(onTopChecked);
  EXPECT_TRUE(form().staysOnTop());

  int dialogs = 0;
  // The name has no extension; the file checked for below is "ansicht.png", so saving has to add
  // it.
  QString target = QString::fromStdString((window_->dir() / "ansicht").string());
  form().setSaveDialogHook([&] {
    ++dialogs;
    return target;
  });
  rightClick(QStringLiteral("Bild als PNG speichern\u2026"));
  EXPECT_EQ(dialogs, 1);
  EXPECT_TRUE(std::filesystem::exists(window_->dir() / "ansicht.png"));
  EXPECT_TRUE(status().contains(QStringLiteral("ansicht.png geschrieben")));
  // An empty name is a cancelled dialog, which must not be reported as an error.
  form().setSaveDialogHook([] { return QString(); });
  rightClick(QStringLiteral("Bild als PNG speichern\u2026"));
  EXPECT_TRUE(window_->reportedErrors().empty());

  rightClick(QStringLiteral("Hilfe"));
  ASSERT_NE(form().helpWindow(), nullptr);
  EXPECT_TRUE(form().helpWindow()->isVisible());
}

// A right press on a command text keeps its meaning and opens no menu.
TEST_P(WindowAids, NoMenuOverACommandText) {
  open();
  int menus = 0;
  form().setMenuHook([&](QMenu&) -> QAction* {
    ++menus;
    return nullptr;
  });
  CommandTextLabel& restart = form().commandText(CommandText::Restart);
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                          restart.mapToGlobal(QPoint(5, 5)));
  // Sent to the label itself. Qt passes an ignored context menu event on to the parent widget, so
  // the count stays 0 only if the label keeps the event.
  QCoreApplication::sendEvent(&restart, &event);
  EXPECT_EQ(menus, 0);
  // The counterpart over the canvas: the same hook now counts one menu, so the 0 above was not due
  // to a hook that never runs.
  QContextMenuEvent onCanvas(QContextMenuEvent::Mouse, QPoint(400, 300),
                             form().mapToGlobal(QPoint(400, 300)));
  QCoreApplication::sendEvent(&form(), &onCanvas);
  EXPECT_EQ(menus, 1);
}

// Key b saves what the user sees: the yellow "Space=Einzelzyklen" lies over
// a white canvas in the table view, and the status text is in the picture.
TEST_P(WindowAids, KeyBSavesTheWindowWithItsCommandTexts) {
  open();
  QTest::keyClick(&form(), 'b');
  const auto picture = readPng((window_->dir() / "bild.png").string());
  ASSERT_TRUE(picture.has_value());
  EXPECT_EQ(QSize(picture->width, picture->height), form().size());
  const QRect singleStep = form().commandText(CommandText::SingleStep).geometry();
  // Two pixels inside the label's bottom right corner. The canvas is white there and the picture
  // yellow, so the picture must include the label lying over the canvas. Equal sizes let both use
  // the same coordinates.
  const QPoint inside = singleStep.bottomRight() - QPoint(2, 2);
  EXPECT_EQ(*form().canvas().getPixel(inside.x(), inside.y()), clWhite);
  EXPECT_EQ(picture->at(inside.x(), inside.y()), clYellow);
  const QRect statusBox = form().statusLabel().geometry();
  // One pixel that is not white in the label's first 60 columns is enough, as the canvas behind
  // the text is white.
  bool statusInked = false;
  for (int y = statusBox.top(); y <= statusBox.bottom(); ++y) {
    for (int x = statusBox.left(); x < statusBox.left() + 60; ++x)
      statusInked |= picture->at(x, y) != clWhite;
  }
  EXPECT_TRUE(statusInked) << "the status text is missing from the picture";
  EXPECT_TRUE(status().contains(QStringLiteral("bild.png geschrieben")));
}

INSTANTIATE_TEST_SUITE_P(BothEditions, WindowAids,
                         ::testing::Values(&Edition::full(), &Edition::basic()),
                         [](const auto& testInfo) { return std::string(testInfo.param->name); });

TEST(StartFiles, TheNetFileThenTheInputFileCaptionedByTheNetFileName) {
  QStringList titles;
  // Handed out in the order of the questions, the net file first. The caption loses only the last
  // suffix: "kette.netz.txt" becomes "kette.netz".
  QStringList answers{QStringLiteral("/daten/kette.netz.txt"), QStringLiteral("/daten/reiz.txt")};
  const auto parameters = askForStartFiles([&](const QString& title, const QString&) {
    titles << title;
    return answers.takeFirst();
  });
  ASSERT_TRUE(parameters.has_value());
  EXPECT_EQ(*parameters,
            (std::vector<std::string>{"kette.netz", "/daten/kette.netz.txt", "/daten/reiz.txt"}));
  EXPECT_EQ(titles, (QStringList{QStringLiteral("Netzbeschreibung \u00f6ffnen"),
                                 QStringLiteral("Eingabedatei \u00f6ffnen")}));
}

TEST(StartFiles, CancellingEitherDialogEndsTheProgram) {
  for (int cancelled = 0; cancelled < 2; ++cancelled) {
    SCOPED_TRACE(cancelled);
    int asked = 0;
    const auto parameters = askForStartFiles([&](const QString&, const QString&) {
      // Compares the number of this call with the dialog to cancel. With cancelled = 0 the first
      // answer is empty and asked ends at 1, so no second dialog came; with 1 the second is empty
      // and asked ends at 2.
      return asked++ == cancelled ? QString() : QStringLiteral("/daten/netz.txt");
    });
    EXPECT_FALSE(parameters.has_value());
    EXPECT_EQ(asked, cancelled + 1);
  }
}

// Qt's standard buttons and its own file dialog speak German once the
// program's translations are installed, and English without them.
TEST(QtTranslations, StandardDialogsSpeakGerman) {
  const std::unique_ptr<QTranslator> translations = qtGermanTranslations();
  ASSERT_NE(translations, nullptr) << "qtbase_de.qm (qt6-translations-l10n) is missing";
  // Builds a new button box on each call, so the text comes from the translators installed at that
  // moment. The mnemonic's "&" is taken out.
  const auto cancelText = [] {
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    return buttons.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&'));
  };
  EXPECT_EQ(cancelText(), QStringLiteral("Cancel"));
  QCoreApplication::installTranslator(translations.get());
  EXPECT_EQ(cancelText(), QStringLiteral("Abbrechen"));
  QFileDialog dialog(nullptr, QStringLiteral("Netz speichern"));
  // A native dialog would have no Qt button box to find and would not take its words from Qt's
  // translations.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  const auto* box = dialog.findChild<QDialogButtonBox*>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')),
            QStringLiteral("Abbrechen"));
  EXPECT_EQ(box->button(QDialogButtonBox::Save)->text().remove(QLatin1Char('&')),
            QStringLiteral("Speichern"));
  // The application outlives this test and does not own the translator. Removing it gives later
  // tests in the same process the untranslated texts again.
  QCoreApplication::removeTranslator(translations.get());
}

}  // namespace
}  // namespace zellnetz::testing
