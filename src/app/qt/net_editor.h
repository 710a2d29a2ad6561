// Edit mode: the net built and changed in the window, with undo, the value panel and saving.
#pragma once

#include <QObject>
#include <QPoint>
#include <QString>
#include <QUndoStack>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/file_error.h"
#include "edit/net_edits.h"
#include "edit_undo_command.h"
#include "field_panel.h"
#include "shell/check/check_warning.h"
#include "shell/edit_view.h"
#include "shell/pointer_gesture.h"
#include "shell/program.h"
#include "shell/window_port.h"
#include "views/canvas.h"

class QMouseEvent;
class QWidget;

namespace zellnetz {

// The editor keeps its own copy of the net (as loaded, at rest) while the
// program keeps running the net it started with. Every edit goes through
// the undo stack; the stack's clean state is the saved file. Leaving edit
// mode after a change restarts the program on the edited net from step 0,
// saved or not. The program loading its file again drops the edits (the
// window asks first when they are unsaved).
class NetEditor : public QObject {
  Q_OBJECT

 public:
  enum class Answer { Save, Discard, Cancel };
  using QuestionHook = std::function<Answer()>;
  using SavePathHook = std::function<QString()>;

  NetEditor(Program& program, Canvas& canvas, WindowPort& port, QWidget& window);
  ~NetEditor() override;

  bool editing() const { return editing_; }
  void setEditing(bool on);
  void toggleEditing() { setEditing(!editing_); }

  // The pointer over the canvas while editing (canvas coordinates).
  void pressed(const QMouseEvent& event);
  void moved(const QMouseEvent& event);
  void released(const QMouseEvent& event);
  void doubleClicked(const QMouseEvent& event);
  // Escape drops the selection and the gesture under way.
  void cancelGesture();
  // Draws the edited net again (after the program drew on the canvas).
  void refresh() { redraw(); }

  void undo() { stack_.undo(); }
  void redo() { stack_.redo(); }
  void copySelection();
  // The copied cells at the pointer.
  void paste();
  // The selected cells with their connections and the selected connections.
  void removeSelection();
  // Shows the panel with the keyboard in its first field.
  void openValues();

  // Saves to the file the net came from (asks for a name when it has none);
  // false when nothing was saved.
  bool save();
  // Asks for a file name and saves there; later saves and "Neustart" use it.
  bool saveAs();
  // An empty net to build from scratch (ask mayDiscardEdits first); the
  // first save writes it to `path`, or asks for a name when that is empty.
  void newNet(const std::string& path = {});
  // The net is a new one that no file holds yet.
  bool newNetUnsaved() const { return newNet_ && edited_.has_value(); }

  // Edits that no file holds yet.
  bool hasUnsavedEdits() const { return edited_.has_value() && !stack_.isClean(); }
  // Asks "Änderungen speichern?" when there are unsaved edits and saves on
  // "Speichern"; true when the caller may go on (nothing unsaved, saved, or
  // discarded), false on "Abbrechen" or a failed save.
  bool mayDiscardEdits();
  // Saves unsaved edits to `path` without asking, e.g. when the program is
  // told to end; nothing happens without such edits. The edits stay unsaved
  // for the net's own file.
  [[nodiscard]] FileStatus saveUnsavedEditsTo(const std::string& path);
  // The program loaded its file again: the edits and their history go.
  void dropEdits();

  QUndoStack& undoStack() { return stack_; }
  FieldPanel& panel() { return *panel_; }
  // The net being edited; null before the first edit mode.
  const Net* editedNet() const { return edited_ ? &edited_->net : nullptr; }
  const EditSelection& selection() const { return selection_; }
  const std::string& filePath() const { return path_; }
  // What the edited net as it stands warns of, with the input file's
  // warnings against it; empty before the first edit mode.
  const std::vector<CheckWarning>& warnings() const { return warnings_; }

  void setQuestionHook(QuestionHook hook) { questionHook_ = std::move(hook); }
  void setSavePathHook(SavePathHook hook) { savePathHook_ = std::move(hook); }

 signals:
  // The canvas or the editing state changed: present it, refresh the status.
  void changed();
  // Edit mode began or ended: the window makes room for the value panel
  // beside the canvas, or gives the room back to the canvas.
  void modeChanged();

 private:
  void push(EditCommand command);
  void redraw();
  void afterStackChange();
  // Notes the net's size, against which the next change tells whether list
  // places moved.
  void rememberNetSize();
  // Checks the edited net again for warnings().
  void checkEditedNet();
  bool writeTo(const std::string& path);
  // Points of the unzoomed view: under a pixel of the window, under the
  // pointer, at a mouse event.
  CanvasPoint pictureAt(QPoint pixel) const;
  CanvasPoint pointer() const;
  CanvasPoint pointOf(const QMouseEvent& event) const;
  void finishMove(CanvasPoint at);
  void finishConnect(CanvasPoint at);
  void finishBand(CanvasPoint at, bool addsToSelection);
  // The pointer event for the gesture decision, with the buttons and keys of `event`.
  PointerEvent pointerEvent(PointerAction action, const QMouseEvent& event) const;
  void addCellAt(CanvasPoint at);
  void selectOnly(std::optional<std::uint32_t> cell, std::optional<std::uint32_t> connection);

  Program& program_;
  Canvas& canvas_;
  WindowPort& port_;
  QWidget& window_;
  FieldPanel* panel_;
  QUndoStack stack_;
  std::optional<EditedNet> edited_;
  std::string path_;
  bool editing_ = false;
  bool newNet_ = false;
  std::uint64_t revisionAtEnter_ = 0;
  std::optional<Canvas> canvasBeforeEditing_;
  EditSelection selection_;
  // The net's size when the selection was last known to be right.
  struct NetSize {
    std::size_t cells = 0;
    std::size_t connections = 0;
  };
  NetSize selectedIn_;
  EditGesture gesture_;
  CellClipboard clipboard_;
  PointerGestures gestures_;
  CanvasPoint pressAt_{0, 0};
  QPoint pressPixel_;
  ViewTransform viewAtEnter_;
  std::uint32_t pressCell_ = 0;
  QuestionHook questionHook_;
  SavePathHook savePathHook_;
  std::vector<CheckWarning> warnings_;
};

}  // namespace zellnetz
