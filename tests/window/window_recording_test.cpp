// The recording entries of the context menu: started through a save dialog,
// checked while they run, ended whole by the menu, by q and by closing.
//
// On the fixture net A (position 2) takes 11 in steps 1 and 3 and fires in
// the steps after; its spike of weight 1 lifts B (position 1) to 1 in
// step 3, and B fires in step 4. A run stops after step 5.
#include <gtest/gtest.h>

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <filesystem>

#include "window_fixture.h"

namespace zellnetz::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSpikes = "step,position,cell\r\n2,2,A\r\n4,1,B\r\n4,2,A\r\n";
constexpr const char* kPotentialHeader = "step,B,A\r\n";
// The rows of the steps 0 … 5 of a run from the start.
constexpr const char* kPotentialsOfRun = "0,0,0\r\n1,0,11\r\n2,0,0\r\n3,1,11\r\n4,0,0\r\n5,1,0\r\n";

const QString kSpikeEntry = QStringLiteral("Spikes aufzeichnen\u2026");
const QString kPotentialEntry = QStringLiteral("Potentiale aufzeichnen\u2026");

class RecordingMenu : public ::testing::TestWithParam<const Edition*> {
 protected:
  void SetUp() override {
    window_ = std::make_unique<WindowUnderTest>(*GetParam(), demoParameters());
    ASSERT_TRUE(window_->showAndStart());
    form().setMenuHook([this](QMenu& menu) -> QAction* {
      QAction* chosen = nullptr;
      for (QAction* action : menu.actions()) {
        if (action->text() == kSpikeEntry) spikesChecked_ = action->isChecked();
        if (action->text() == kPotentialEntry) potentialsChecked_ = action->isChecked();
        if (action->text() == choice_) chosen = action;
      }
      return chosen;
    });
    form().setSaveDialogHook([this] {
      ++dialogs_;
      return answer_;
    });
  }

  MainWindow& form() { return window_->form(); }
  QString status() { return form().statusLabel().fullText(); }
  fs::path file(const char* name) const { return window_->dir() / name; }

  // Chooses `entry` in the menu of a right click; the save dialog, when it
  // is asked, answers `answer`.
  void choose(const QString& entry, const QString& answer = {}) {
    choice_ = entry;
    answer_ = answer;
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(400, 300),
                            form().mapToGlobal(QPoint(400, 300)));
    QCoreApplication::sendEvent(&form(), &event);
  }
  // Opens the menu only to see which entries are checked.
  void lookAtMenu() { choose(QString()); }
  QString pathOf(const char* name) const { return QString::fromStdString(file(name).string()); }

  std::unique_ptr<WindowUnderTest> window_;
  QString choice_;
  QString answer_;
  int dialogs_ = 0;
  bool spikesChecked_ = false;
  bool potentialsChecked_ = false;
};

TEST_P(RecordingMenu, RecordsThroughRunStopAndRestartUntilTheWindowCloses) {
  choose(kSpikeEntry, pathOf("spikes"));
  choose(kPotentialEntry, pathOf("potentiale.csv"));
  EXPECT_EQ(dialogs_, 2);
  lookAtMenu();
  EXPECT_TRUE(spikesChecked_);
  EXPECT_TRUE(potentialsChecked_);
  EXPECT_TRUE(status().contains(QStringLiteral("Aufzeichnung: Spikes, Potentiale")))
      << status().toStdString();

  QTest::keyClick(&form(), 'u');
  ASSERT_EQ(window_->program().simulation().timeStep, kStepAfterStopMarker);
  // Nothing lies under the final names while the recordings run.
  EXPECT_FALSE(fs::exists(file("spikes.csv")));
  EXPECT_FALSE(fs::exists(file("potentiale.csv")));

  // Choosing the checked entry ends that recording without a dialog.
  choose(kSpikeEntry);
  EXPECT_EQ(dialogs_, 2);
  EXPECT_EQ(readFile(file("spikes.csv")), kSpikes);
  lookAtMenu();
  EXPECT_FALSE(spikesChecked_);
  EXPECT_TRUE(potentialsChecked_);
  EXPECT_TRUE(status().contains(QStringLiteral("Aufzeichnung: Potentiale")))
      << status().toStdString();

  // After "Neustart" the rows go on, the step numbers start again.
  QTest::mouseClick(&form().commandText(CommandText::Restart), Qt::LeftButton);
  for (int step = 0; step < 3; ++step) QTest::keyClick(&form(), ' ');
  EXPECT_FALSE(fs::exists(file("potentiale.csv")));
  form().close();
  EXPECT_EQ(readFile(file("potentiale.csv")),
            std::string(kPotentialHeader) + kPotentialsOfRun + "0,0,0\r\n1,0,11\r\n2,0,0\r\n");
  EXPECT_EQ(readFile(file("spikes.csv")), kSpikes) << "an ended recording stays as it was";
  EXPECT_TRUE(window_->reportedErrors().empty());
}

TEST_P(RecordingMenu, KeyQEndsTheRecordingsWhole) {
  choose(kSpikeEntry, pathOf("spikes.csv"));
  choose(kPotentialEntry, pathOf("potentiale.csv"));
  QTest::keyClick(&form(), 'u');
  QTest::keyClick(&form(), 'q');
  EXPECT_FALSE(form().isVisible());
  EXPECT_EQ(readFile(file("spikes.csv")), kSpikes);
  EXPECT_EQ(readFile(file("potentiale.csv")), std::string(kPotentialHeader) + kPotentialsOfRun);
  EXPECT_TRUE(window_->reportedErrors().empty());
}

TEST_P(RecordingMenu, ACancelledDialogOrAnUnwritableFileStartsNoRecording) {
  choose(kSpikeEntry);
  EXPECT_EQ(dialogs_, 1);
  EXPECT_FALSE(window_->program().recordingSpikes());
  EXPECT_TRUE(window_->reportedErrors().empty());

  choose(kPotentialEntry, pathOf("fehlt/potentiale.csv"));
  ASSERT_EQ(window_->reportedErrors().size(), 1u);
  EXPECT_NE(window_->reportedErrors().front().fileName.find("potentiale.csv"), std::string::npos);
  lookAtMenu();
  EXPECT_FALSE(spikesChecked_);
  EXPECT_FALSE(potentialsChecked_);
  EXPECT_FALSE(status().contains(QStringLiteral("Aufzeichnung")));
}

INSTANTIATE_TEST_SUITE_P(BothEditions, RecordingMenu,
                         ::testing::Values(&Edition::full(), &Edition::basic()),
                         [](const auto& testInfo) { return std::string(testInfo.param->name); });

}  // namespace
}  // namespace zellnetz::testing
