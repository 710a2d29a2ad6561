// The pointer's gestures: presses begin them, moves show them, releases carry them out.
#include "shell/pointer_gesture.h"

namespace zellnetz {

namespace {

using enum Gesture;
using enum GestureIntent;

// A left press in edit mode begins anew, whatever went before.
GestureStep editPress(const PointerEvent& event) {
  const bool ctrl = event.ctrl;
  switch (event.target) {
    case PointerTarget::AboveNet:
      return {};
    case PointerTarget::Cell:
    case PointerTarget::SelectedCell:
      // Shift is tested before Ctrl, so with both held the press starts a connection and leaves
      // the selection alone.
      if (event.shift) return {{DragConnection, ctrl}, None};
      if (ctrl) return {{Idle, ctrl}, ToggleInSelection};
      // A selected cell drags the whole selection; another one alone.
      return {{DragCells, false}, event.target == PointerTarget::Cell ? SelectOnly : None};
    case PointerTarget::Connection:
      return {{Idle, ctrl}, ctrl ? ToggleInSelection : SelectOnly};
    case PointerTarget::FreePlace:
      // A click on a free place first clears a selection; the next one adds a cell.
      return {{event.hasSelection ? ClickToDeselect : ClickOnFreePlace, ctrl}, None};
  }
  return {};
}

// Also takes the middle button in edit mode, whose events arrive with edits false; a pan then
// replaces whatever gesture was under way.
GestureStep viewPress(GestureState state, const PointerEvent& event) {
  switch (event.button) {
    case PointerButton::Middle:
      return {{Pan, false}, None};
    case PointerButton::Left:
      return {{event.ctrl ? ClickOrPan : Click, false}, None};
    case PointerButton::Other:
      break;
  }
  return {state, None};
}

GestureStep move(GestureState state, const PointerEvent& event) {
  switch (state.gesture) {
    case Pan:
    case ClickOrPan:
    case Panned:
      // While the view may not move, the state stays as it is, so a Ctrl click that has not panned
      // still counts as a click on release.
      if (!event.viewMoves) return {state, None};
      return {{Panned, false}, PanView};
    case ClickOnFreePlace:
    case ClickToDeselect:
      // Small movements keep the press a click. Once the distance is reached the gesture is a band
      // for good, even if the pointer comes back.
      if (!event.farFromPress) return {state, None};
      return {{Band, state.ctrlAtPress}, ShowBand};
    case Band:
      return {state, ShowBand};
    case DragCells:
      // With the pressed cell gone the gesture returns to Idle, so the later release finds nothing
      // to carry out.
      if (event.pressedCellGone) return {{}, DropShown};
      return {state, ShowMove};
    case DragConnection:
      if (event.pressedCellGone) return {{}, DropShown};
      return {state, ShowConnection};
    case Idle:
    // A plain click ignores movement, so its release can still redraw the view.
    case Click:
      break;
  }
  return {state, None};
}

GestureStep editRelease(GestureState state, const PointerEvent& event) {
  if (event.button != PointerButton::Left) return {state, None};
  switch (state.gesture) {
    case ClickOnFreePlace:
      return {{}, PlaceCell};
    case ClickToDeselect:
      return {{}, ClearSelection};
    case Band:
      // Uses Ctrl as it was at the press, carried along by move(); letting go of the key during
      // the drag changes nothing.
      return {{}, state.ctrlAtPress ? AddBandToSelection : SelectBand};
    case DragCells:
      // The cell can vanish without a move following, so the release checks again.
      return {{}, event.pressedCellGone ? None : MoveCells};
    case DragConnection:
      return {{}, event.pressedCellGone ? None : Connect};
    default:
      return {};
  }
}

GestureStep viewRelease(GestureState state, const PointerEvent& event) {
  if (event.button == PointerButton::Other) return {state, None};
  const bool click = event.button == PointerButton::Left &&
                     (state.gesture == Click || state.gesture == ClickOrPan);
  // A drag moved the view; only a click without one redraws it.
  return {{}, click && event.overWindow ? RedrawView : None};
}

}  // namespace

GestureStep reactToPointer(GestureState state, const PointerEvent& event) {
  switch (event.action) {
    case PointerAction::Press:
      if (!event.edits) return viewPress(state, event);
      // Other buttons leave a left-button gesture under way untouched.
      if (event.button != PointerButton::Left) return {state, None};
      return editPress(event);
    case PointerAction::Move:
      return move(state, event);
    case PointerAction::Release:
      return event.edits ? editRelease(state, event) : viewRelease(state, event);
  }
  return {state, None};
}

}  // namespace zellnetz
