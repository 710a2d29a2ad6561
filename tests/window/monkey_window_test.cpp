// The window under random input: keys (the zoom, pan, find and edit keys
// among them), clicks, drags, wheel turns, resizes and context menu entries
// on a random net of a few hundred cells, with runs started and stopped.
// Afterwards the window still answers and its dump loads. In the sanitizer
// build a finding ends the test.
//   MONKEY_SECONDS (default 10, 30 in the sanitizer build), MONKEY_SEED.
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <chrono>
#include <cstdlib>
#include <random>
#include <string>

#include "base/text_sink.h"
#include "net/loader.h"
#include "window_fixture.h"

#if defined(__SANITIZE_ADDRESS__)
#define ZELLNETZ_MONKEY_SECONDS 30
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZELLNETZ_MONKEY_SECONDS 30
#endif
#endif
#ifndef ZELLNETZ_MONKEY_SECONDS
#define ZELLNETZ_MONKEY_SECONDS 10
#endif

namespace zellnetz::testing {
namespace {

constexpr int kCells = 300;

int environmentNumber(const char* name, int fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? std::atoi(value) : fallback;
}

// Cells on a grid of 20 columns, three connections each (some inhibitory,
// some with delays), with learning and plasticity on some.
std::string randomNet(std::mt19937& random) {
  std::uniform_int_distribution<int> cell(0, kCells - 1);
  std::uniform_real_distribution<double> weight(-2.0, 4.0);
  std::uniform_int_distribution<int> delay(0, 4);
  std::string net;
  for (int i = 0; i < kCells; ++i) {
    net += "z C" + std::to_string(i) + " " + std::to_string(i / 20 * 2 + 1) + " " +
           std::to_string(i % 20 * 3 + 1) + "\r\ns 1.5\r\na 0.6\r\nr 2\r\n";
    if (i % 7 == 0) net += "v 0.3\r\nh 0.1\r\n";
    for (int k = 0; k < 3; ++k) {
      net += "c C" + std::to_string(cell(random)) + " " + std::to_string(weight(random)) + " " +
             std::to_string(delay(random)) + "\r\n";
      if (k == 0 && i % 5 == 0) net += "l 0.05\r\nm 5\r\n";
    }
  }
  return net;
}

// Stimuli every few steps and a stop marker now and then.
std::string randomInput(std::mt19937& random) {
  std::uniform_int_distribution<int> cell(0, kCells - 1);
  std::string input;
  for (int step = 0; step < 5000; step += 3) {
    input += "C" + std::to_string(cell(random)) + " " + std::to_string(step) + "\r\n";
    if (step % 300 == 0 && step > 0) input += "*** " + std::to_string(step) + "\r\n";
  }
  return input + ".\r\n";
}

// The key presses a user may try: the program's keys, the keys of the
// zoom, pan, find and edit commands, and any letter but "q".
struct MonkeyKey {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  char text;
};
const MonkeyKey kKeys[] = {
    {Qt::Key_Space, Qt::NoModifier, ' '},   {Qt::Key_U, Qt::NoModifier, 'u'},
    {Qt::Key_Plus, Qt::NoModifier, '+'},    {Qt::Key_Minus, Qt::NoModifier, '-'},
    {Qt::Key_B, Qt::NoModifier, 'b'},       {Qt::Key_Escape, Qt::NoModifier, 0},
    {Qt::Key_F1, Qt::NoModifier, 0},        {Qt::Key_E, Qt::ControlModifier, 0},
    {Qt::Key_Z, Qt::ControlModifier, 0},    {Qt::Key_Y, Qt::ControlModifier, 0},
    {Qt::Key_F, Qt::ControlModifier, 0},    {Qt::Key_0, Qt::ControlModifier, 0},
    {Qt::Key_Plus, Qt::ControlModifier, 0}, {Qt::Key_Minus, Qt::ControlModifier, 0},
    {Qt::Key_S, Qt::ControlModifier, 0},    {Qt::Key_Left, Qt::NoModifier, 0},
    {Qt::Key_Right, Qt::NoModifier, 0},     {Qt::Key_Up, Qt::NoModifier, 0},
    {Qt::Key_Down, Qt::NoModifier, 0},      {Qt::Key_Home, Qt::NoModifier, 0},
    {Qt::Key_PageUp, Qt::NoModifier, 0},    {Qt::Key_PageDown, Qt::NoModifier, 0},
    {Qt::Key_Delete, Qt::NoModifier, 0},    {Qt::Key_Return, Qt::NoModifier, 0},
    {Qt::Key_Tab, Qt::NoModifier, 0},       {Qt::Key_F3, Qt::NoModifier, 0},
};

class Monkey {
 public:
  Monkey(WindowUnderTest& window, std::uint32_t seed) : window_(window), random_(seed) {
    MainWindow& form = window_.form();
    // The context menu's choice: any entry or none; a save dialog's answer:
    // a file in the test's directory or cancelled.
    form.setMenuHook([this](QMenu& menu) -> QAction* {
      const auto actions = menu.actions();
      const int pick = below(static_cast<int>(actions.size()) + 1);
      return pick < actions.size() ? actions[pick] : nullptr;
    });
    form.setSaveDialogHook(
        [this] { return below(3) == 0 ? QString() : QStringLiteral("affe%1.csv").arg(below(4)); });
    // The editor's question about unsaved edits and its file dialog: any
    // answer, a net file in the test's directory or cancelled.
    form.netEditor().setQuestionHook([this] {
      constexpr NetEditor::Answer kAnswers[] = {NetEditor::Answer::Save, NetEditor::Answer::Discard,
                                                NetEditor::Answer::Cancel};
      return kAnswers[below(3)];
    });
    form.netEditor().setSavePathHook(
        [this] { return below(3) == 0 ? QString() : QStringLiteral("netz%1.txt").arg(below(2)); });
  }

  // One random action; runs and dialogs it starts are ended by `guard`.
  void act() {
    MainWindow& form = window_.form();
    switch (below(10)) {
      case 0:
      case 1:
      case 2:
        typeKey(form);
        break;
      case 3:
        QTest::mouseClick(&form, randomButton(), Qt::NoModifier, randomPoint(form));
        break;
      case 4: {
        const auto texts = static_cast<int>(kCommandTextCount);
        auto& label = form.commandText(static_cast<CommandText>(below(texts)));
        if (label.isVisible()) QTest::mouseClick(&label, Qt::LeftButton);
        break;
      }
      case 5:
        drag(form);
        break;
      case 6:
        turnWheel(form);
        break;
      case 7: {
        QContextMenuEvent menu(QContextMenuEvent::Mouse, randomPoint(form),
                               form.mapToGlobal(randomPoint(form)));
        QApplication::sendEvent(&form, &menu);
        break;
      }
      case 8:
        if (below(4) == 0) form.resize(200 + below(1000), 150 + below(800));
        break;
      default:
        QTest::mouseMove(&form, randomPoint(form));
        break;
    }
  }

  // Called often while `act` may be stuck in a run or a dialog: ends runs
  // after a while and closes whatever is modal.
  void guard() {
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != &window_.form()) {
      modal->close();
    }
    if (window_.program().running() && below(40) == 0) {
      QTest::keyClick(&window_.form(), Qt::Key_Escape);
    } else if (window_.program().running() && below(8) == 0) {
      typeKey(window_.form());
    }
  }

 private:
  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  QPoint randomPoint(const QWidget& w) {
    return {below(std::max(1, w.width())), below(std::max(1, w.height()))};
  }
  Qt::MouseButton randomButton() {
    const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::LeftButton, Qt::RightButton,
                                       Qt::MiddleButton};
    return buttons[below(4)];
  }
  void typeKey(QWidget& form) {
    const MonkeyKey& key = kKeys[below(static_cast<int>(std::size(kKeys)))];
    if (below(4) == 0) {
      const char letter = static_cast<char>('a' + below(26));
      if (letter != 'q') QTest::keyClick(&form, letter);
      return;
    }
    if (key.text != 0) {
      QTest::keyClick(&form, key.text, key.modifiers);
    } else {
      QTest::keyClick(&form, key.key, key.modifiers);
    }
  }
  void drag(QWidget& form) {
    const Qt::MouseButton button = randomButton();
    QTest::mousePress(&form, button, Qt::NoModifier, randomPoint(form));
    for (int i = 0; i < 3; ++i) QTest::mouseMove(&form, randomPoint(form));
    QTest::mouseRelease(&form, button, Qt::NoModifier, randomPoint(form));
  }
  void turnWheel(QWidget& form) {
    const QPoint at = randomPoint(form);
    const int steps = (below(7) - 3) * 120;
    QWheelEvent wheel(at, form.mapToGlobal(at), QPoint(), QPoint(0, steps), Qt::NoButton,
                      below(2) == 0 ? Qt::NoModifier : Qt::ControlModifier, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(&form, &wheel);
  }

  WindowUnderTest& window_;
  std::mt19937 random_;
};

TEST(MonkeyWindow, RandomInputLeavesAWindowThatAnswersAndADumpThatLoads) {
  const int seconds = environmentNumber("MONKEY_SECONDS", ZELLNETZ_MONKEY_SECONDS);
  const auto seed = static_cast<std::uint32_t>(environmentNumber("MONKEY_SEED", 4711));
  std::mt19937 random(seed);
  const std::vector<std::vector<std::string>> views = {{"v"}, {"V", "g"}, {"m", "3"}, {"k"}, {}};
  const auto sessionMs = std::chrono::milliseconds(seconds * 1000 / static_cast<int>(views.size()));
  for (const auto& view : views) {
    SCOPED_TRACE(view.empty() ? "table view" : view.front());
    WindowUnderTest window(Edition::full(), demoParameters(view));
    writeFile(window.dir() / "netz.txt", randomNet(random));
    writeFile(window.dir() / "eingabe.txt", randomInput(random));
    ASSERT_TRUE(window.showAndStart());
    Monkey monkey(window, static_cast<std::uint32_t>(random()));

    const auto end = std::chrono::steady_clock::now() + sessionMs;
    QTimer guard;
    guard.setInterval(5);
    QObject::connect(&guard, &QTimer::timeout, [&] { monkey.guard(); });
    guard.start();
    while (std::chrono::steady_clock::now() < end) {
      monkey.act();
      QApplication::processEvents();
    }
    guard.stop();

    // Still answering: a run ends on Escape, and a step is a step.
    if (window.program().running()) QTest::keyClick(&window.form(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !window.program().running(); }));
    window.form().setSaveDialogHook({});
    window.form().setMenuHook({});
    // Edits the monkey made are dropped, so that closing asks nothing.
    window.form().netEditor().setQuestionHook([] { return NetEditor::Answer::Discard; });
    if (window.form().editing()) window.form().netEditor().setEditing(false);
    ASSERT_TRUE(window.form().isVisible());
    const std::int32_t before = window.program().simulation().timeStep;
    QTest::keyClick(&window.form(), ' ');
    ASSERT_TRUE(waitUntil([&] { return window.program().simulation().timeStep == before + 1; }));

    // The dump loads again as a net of the same cells.
    window.program().dumpState();
    Options dump;
    dump.netFile = (window.dir() / "zustand.txt").string();
    StringSink protocol;
    const LoadOutcome loaded = loadNet(dump, Edition::full(), protocol);
    ASSERT_FALSE(loaded.error);
    EXPECT_FALSE(loaded.netError) << protocol.text();
    // The monkey's edits may have added or removed cells: the dump holds
    // those of the net that runs.
    EXPECT_EQ(loaded.net.cells().size(), window.program().simulation().net.cells().size());
  }
}

}  // namespace
}  // namespace zellnetz::testing
