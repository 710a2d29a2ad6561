// The pointer's gestures over the canvas as a pure decision: what a press, a move and a release
// mean.
#pragma once

#include <cstdint>

namespace zellnetz {

// What the pointer is doing since a button went down. Outside edit mode
// (and with the middle button in it) the pointer moves the view; in edit
// mode the left button edits the net.
enum class Gesture : std::uint8_t {
  Idle,
  Click,       // view: the left button down; going up over the window it redraws the view
  ClickOrPan,  // view: the left button with Ctrl down, not moved: a click, or a pan once it moves
  Pan,         // view: the middle button down, not moved yet
  Panned,      // view: a pan that moved the view; its release redraws nothing
  ClickOnFreePlace,  // edit: down on a free place, nothing selected: the release puts a cell there
  ClickToDeselect,   // edit: down on a free place with a selection: the release clears it
  Band,              // edit: a frame dragged from a free place
  DragCells,         // edit: a cell dragged, and every selected cell with it
  DragConnection,    // edit: Shift and a drag from a cell
};

struct GestureState {
  Gesture gesture = Gesture::Idle;
  bool ctrlAtPress = false;  // edit: a band adds to the selection instead of replacing it
  friend constexpr bool operator==(const GestureState&, const GestureState&) = default;
};

enum class PointerAction : std::uint8_t { Press, Move, Release };
enum class PointerButton : std::uint8_t { Left, Middle, Other };

// What lies under the pointer when a button goes down in edit mode.
enum class PointerTarget : std::uint8_t {
  FreePlace,
  Cell,
  SelectedCell,
  Connection,
  AboveNet,  // the command bar above a zoomed view
};

// A pointer event as the decision needs it; the window fills in what it
// found under the pointer.
struct PointerEvent {
  PointerAction action = PointerAction::Press;
  PointerButton button = PointerButton::Left;  // of a press or a release
  bool edits = false;  // edit mode, and the event is the editor's (not the middle button)
  bool ctrl = false;
  bool shift = false;
  PointerTarget target = PointerTarget::FreePlace;  // an edit-mode press
  bool hasSelection = false;                        // an edit-mode press
  bool farFromPress = false;     // a move: at least the drag distance from the press
  bool pressedCellGone = false;  // an edit or an undo took the pressed cell away
  bool viewMoves = true;         // no run until stop goes on, so the view may move
  bool overWindow = true;        // a release: over the window's area
};

// What the window does for the event.
enum class GestureIntent : std::uint8_t {
  None,
  SelectOnly,         // the cell or connection under the pointer becomes the selection
  ToggleInSelection,  // the cell or connection under the pointer goes in or out of it
  ClearSelection,
  PlaceCell,           // a new cell at the grid place of the press
  ShowBand,            // the frame from the press to the pointer
  SelectBand,          // the cells in the frame become the selection
  AddBandToSelection,  // the cells in the frame join the selection
  ShowMove,            // the pressed cell's line to where it would go
  MoveCells,           // the selected cells move as the pointer moved
  ShowConnection,      // a line from the pressed cell to the pointer
  Connect,             // a connection from the pressed cell to the cell under the pointer
  DropShown,           // the gesture ends; what it drew goes
  PanView,             // the view follows the pointer
  RedrawView,
};

struct GestureStep {
  GestureState state;
  GestureIntent intent = GestureIntent::None;
  friend constexpr bool operator==(const GestureStep&, const GestureStep&) = default;
};

// The transition: a pure function of the state and the event.
GestureStep reactToPointer(GestureState state, const PointerEvent& event);

// The gesture of one pointer, moved on by its events.
class PointerGestures {
 public:
  GestureIntent on(const PointerEvent& event) {
    const GestureStep step = reactToPointer(state_, event);
    state_ = step.state;
    return step.intent;
  }
  const GestureState& state() const { return state_; }
  // Forgets the gesture under way (edit mode began or ended, the net changed).
  void reset() { state_ = {}; }

 private:
  GestureState state_;
};

}  // namespace zellnetz
