// The pointer's gestures as a table: each state with the events that matter
// to it, for the view (click, pan) and for the editor (select, add a cell,
// frame, move, connect).
#include "shell/pointer_gesture.h"

#include <gtest/gtest.h>

namespace zellnetz {
namespace {

using enum Gesture;
using enum GestureIntent;

constexpr PointerButton kLeft = PointerButton::Left;
constexpr PointerButton kMiddle = PointerButton::Middle;
constexpr PointerButton kOther = PointerButton::Other;

// Events, built from a base with one thing changed at a time.
PointerEvent press(PointerButton button, PointerTarget target = PointerTarget::FreePlace) {
  // Fields not named here keep the defaults of PointerEvent. The helpers below take an event by
  // value and return the changed copy, so they can be nested, as in withCtrl(editPress(target)).
  return {.action = PointerAction::Press, .button = button, .target = target};
}
// This is a press with the left button; the one editor case that needs another button builds its
// event by hand.
PointerEvent editPress(PointerTarget target) {
  PointerEvent event = press(kLeft, target);
  event.edits = true;
  return event;
}
PointerEvent withCtrl(PointerEvent event) {
  event.ctrl = true;
  return event;
}
PointerEvent withShift(PointerEvent event) {
  event.shift = true;
  return event;
}
PointerEvent withSelection(PointerEvent event) {
  event.hasSelection = true;
  return event;
}
// The distance matters only for a press on a free place, which becomes a frame when it is far. A
// pan or a dragged cell reacts to a move with the default of false.
PointerEvent move(bool far = false) { return {.action = PointerAction::Move, .farFromPress = far}; }
// With viewMoves off a move leaves {Pan} as it is, so the gesture does not count as Panned and the
// view stays where it is.
PointerEvent duringRun(PointerEvent event) {
  event.viewMoves = false;
  return event;
}
// For a dragged cell or connection this ends the gesture: a move answers with DropShown, a release
// with None.
PointerEvent cellGone(PointerEvent event) {
  event.pressedCellGone = true;
  return event;
}
// The flag picks the reader of the release: without it {Click} redraws the view, with it
// {ClickOnFreePlace} places a cell.
PointerEvent release(PointerButton button, bool edits = false) {
  return {.action = PointerAction::Release, .button = button, .edits = edits};
}
PointerEvent outsideWindow(PointerEvent event) {
  event.overWindow = false;
  return event;
}

// The expected step is the state after the event and then the intent. In {{Band, true}, ShowBand}
// the true is ctrlAtPress; left out, it is false, and an empty {} is the idle state.
struct Case {
  const char* what;
  GestureState before;
  PointerEvent event;
  GestureStep expected;
};

constexpr GestureState kIdle{};
// Ctrl on a cell or connection toggles it at the press itself, so no gesture is left under way,
// but the state still holds that Ctrl was down.
constexpr GestureState kCtrl{Idle, true};

// Each row is one event on a given state, so a whole gesture is spread over several rows. Ctrl
// with the left button starts as ClickOrPan: released at once it redraws, while a move makes it
// Panned, whose release does nothing. On a free place the press alone does nothing:
// {ClickOnFreePlace} becomes a Band by a far move, or places a cell on release. The ctrlAtPress
// taken at the press goes with the Band and makes its release add to the selection instead of
// replacing it.
const Case kCases[] = {
    // The view: a left click redraws, a drag with the middle button or
    // with Ctrl and the left pans; nothing moves during a run.
    {"left press", kIdle, press(kLeft), {{Click}, None}},
    {"left release redraws", {Click}, release(kLeft), {{}, RedrawView}},
    {"released outside the window", {Click}, outsideWindow(release(kLeft)), {{}, None}},
    {"a move does not make a click a pan", {Click}, move(true), {{Click}, None}},
    {"middle press", kIdle, press(kMiddle), {{Pan}, None}},
    {"middle during a left click", {Click}, press(kMiddle), {{Pan}, None}},
    {"Ctrl and left", kIdle, withCtrl(press(kLeft)), {{ClickOrPan}, None}},
    {"Ctrl and left without a move is a click", {ClickOrPan}, release(kLeft), {{}, RedrawView}},
    {"a pan moves the view", {Pan}, move(), {{Panned}, PanView}},
    {"Ctrl and left moved pans", {ClickOrPan}, move(), {{Panned}, PanView}},
    {"a pan goes on", {Panned}, move(), {{Panned}, PanView}},
    {"no pan during a run", {Pan}, duringRun(move()), {{Pan}, None}},
    {"a moved pan's release redraws nothing", {Panned}, release(kLeft), {{}, None}},
    {"middle release", {Pan}, release(kMiddle), {{}, None}},
    {"left release of a middle pan", {Pan}, release(kLeft), {{}, None}},
    {"other buttons", kIdle, press(kOther), {kIdle, None}},
    {"other buttons' release", {Click}, release(kOther), {{Click}, None}},
    {"a move without a button", kIdle, move(true), {kIdle, None}},

    // The editor's presses: what is under the pointer decides.
    {"a free place", kIdle, editPress(PointerTarget::FreePlace), {{ClickOnFreePlace}, None}},
    {"a free place with a selection",
     kIdle,
     withSelection(editPress(PointerTarget::FreePlace)),
     {{ClickToDeselect}, None}},
    {"a free place with Ctrl",
     kIdle,
     withCtrl(editPress(PointerTarget::FreePlace)),
     {{ClickOnFreePlace, true}, None}},
    {"a cell", kIdle, editPress(PointerTarget::Cell), {{DragCells}, SelectOnly}},
    {"a selected cell keeps the selection",
     kIdle,
     editPress(PointerTarget::SelectedCell),
     {{DragCells}, None}},
    {"Ctrl on a cell", kIdle, withCtrl(editPress(PointerTarget::Cell)), {kCtrl, ToggleInSelection}},
    {"Ctrl on a selected cell",
     kIdle,
     withCtrl(editPress(PointerTarget::SelectedCell)),
     {kCtrl, ToggleInSelection}},
    {"Shift on a cell", kIdle, withShift(editPress(PointerTarget::Cell)), {{DragConnection}, None}},
    {"Shift on a selected cell",
     kIdle,
     withShift(editPress(PointerTarget::SelectedCell)),
     {{DragConnection}, None}},
    {"a connection", kIdle, editPress(PointerTarget::Connection), {kIdle, SelectOnly}},
    {"Ctrl on a connection",
     kIdle,
     withCtrl(editPress(PointerTarget::Connection)),
     {kCtrl, ToggleInSelection}},
    {"above a zoomed net", {Band}, editPress(PointerTarget::AboveNet), {kIdle, None}},
    {"a press begins anew",
     {DragConnection},
     editPress(PointerTarget::Connection),
     {kIdle, SelectOnly}},
    {"the editor ignores other buttons",
     {DragCells},
     [] {
       // A lambda builds the event in place because editPress has no parameter for the button.
       PointerEvent event = press(kOther);
       event.edits = true;
       return event;
     }(),
     {{DragCells}, None}},

    // The editor's moves: a press on a free place becomes a frame once
    // the pointer is the drag distance away.
    {"a small move is still a click", {ClickOnFreePlace}, move(false), {{ClickOnFreePlace}, None}},
    {"far enough: a frame", {ClickOnFreePlace}, move(true), {{Band}, ShowBand}},
    {"a frame from a deselecting press", {ClickToDeselect}, move(true), {{Band}, ShowBand}},
    {"Ctrl's frame adds", {ClickOnFreePlace, true}, move(true), {{Band, true}, ShowBand}},
    {"a frame follows", {Band}, move(false), {{Band}, ShowBand}},
    {"a moved cell shows its way", {DragCells}, move(), {{DragCells}, ShowMove}},
    {"a connection shows its line", {DragConnection}, move(), {{DragConnection}, ShowConnection}},
    {"the moved cell is gone", {DragCells}, cellGone(move()), {kIdle, DropShown}},
    {"the connecting cell is gone", {DragConnection}, cellGone(move()), {kIdle, DropShown}},

    // The editor's releases carry the gesture out.
    {"a click on a free place", {ClickOnFreePlace}, release(kLeft, true), {kIdle, PlaceCell}},
    {"a click clears the selection",
     {ClickToDeselect},
     release(kLeft, true),
     {kIdle, ClearSelection}},
    {"a frame selects", {Band}, release(kLeft, true), {kIdle, SelectBand}},
    {"Ctrl's frame adds on release",
     {Band, true},
     release(kLeft, true),
     {kIdle, AddBandToSelection}},
    {"cells move", {DragCells}, release(kLeft, true), {kIdle, MoveCells}},
    {"cells connect", {DragConnection}, release(kLeft, true), {kIdle, Connect}},
    {"a gone cell moves nothing", {DragCells}, cellGone(release(kLeft, true)), {kIdle, None}},
    {"a gone cell connects nothing",
     {DragConnection},
     cellGone(release(kLeft, true)),
     {kIdle, None}},
    {"nothing under way", kIdle, release(kLeft, true), {kIdle, None}},
    {"the editor's other buttons", {Band}, release(kMiddle, true), {{Band}, None}},
};

TEST(PointerGesture, EveryCaseReactsAsTheTableSays) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    // The function is given the state and returns the next one, so a row needs no events before
    // it. The enums are compared as ints, which a failure prints as plain numbers.
    const GestureStep step = reactToPointer(c.before, c.event);
    EXPECT_EQ(static_cast<int>(step.state.gesture), static_cast<int>(c.expected.state.gesture));
    EXPECT_EQ(step.state.ctrlAtPress, c.expected.state.ctrlAtPress);
    EXPECT_EQ(static_cast<int>(step.intent), static_cast<int>(c.expected.intent));
  }
}

// A click on a free place while cells are selected: the first clears the
// selection, the second adds a cell.
TEST(PointerGesture, TwoClicksOnAFreePlaceClearThenAdd) {
  // Here the object carries the state from one event to the next. The selection is not part of it:
  // the caller says in each event whether one exists, so the second press is built without it. The
  // states run from idle to ClickToDeselect, back to idle, to ClickOnFreePlace and to idle again.
  PointerGestures gestures;
  EXPECT_EQ(gestures.on(withSelection(editPress(PointerTarget::FreePlace))), None);
  EXPECT_EQ(gestures.on(release(kLeft, true)), ClearSelection);
  EXPECT_EQ(gestures.on(editPress(PointerTarget::FreePlace)), None);
  EXPECT_EQ(gestures.on(release(kLeft, true)), PlaceCell);
  EXPECT_EQ(gestures.state(), kIdle);
}

}  // namespace
}  // namespace zellnetz
