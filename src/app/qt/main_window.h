// The program's window: the canvas, the command texts and the status text, glued to the program.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cell_finder.h"
#include "command_bar.h"
#include "command_text_label.h"
#include "edit/input_records.h"
#include "help_window.h"
#include "net_editor.h"
#include "plot_window.h"
#include "qt_window_port.h"
#include "shell/program.h"
#include "shell/window_deferral.h"
#include "status_label.h"
#include "view_navigation.h"
#include "view_scroll_bars.h"
#include "views/canvas.h"
#include "warnings_dialog.h"

class QMenu;

namespace zellnetz {

// The program's one window. It shows the canvas that the views draw on,
// carries the eleven command texts along its top edge, and turns paint,
// click, key and close events into the program's commands.
class MainWindow : public QWidget {
  Q_OBJECT

 public:
  // `parameters`: caption, net description file, input file, option letters.
  // `font` renders the canvas text and must outlive the window.
  MainWindow(std::vector<std::string> parameters, const Edition& edition, const Font& font,
             QWidget* parent = nullptr);
  ~MainWindow() override;

  // Maximized on its screen; without a window manager showMaximized() alone
  // would keep the normal size, so the geometry is set first.
  void showMaximizedOnScreen();

  CommandTextLabel& commandText(CommandText text) const;
  Program& program() { return program_; }
  const Canvas& canvas() const { return canvas_; }
  QtWindowPort& port() { return port_; }
  // The resolution the command texts are laid out for.
  int screenDpi() const { return screenDpi_; }
  StatusLabel& statusLabel() const { return bar_->status(); }
  // The open help window, or null.
  HelpWindow* helpWindow() const { return help_; }

  // SIGTERM or SIGHUP: open dialogs and menus are cancelled, unsaved edits
  // are saved beside the net file as NAME.gerettet.txt (see rescueFilePath)
  // instead of being asked about, then the window closes as on "q" (after
  // the step in progress during a run).
  void closeOnSignal();

  // Shows the program's state in the status text.
  void refreshStatus();
  // Runs a command of the program, catches up with what waited for its
  // end and shows what it drew.
  void run(const std::function<void()>& command);
  // The window as seen, as a PNG file.
  void saveSeenPicture(const std::string& path);
  // The canvas shown now, when it changed since it was last shown.
  void presentCanvas();
  // The window as the user sees it: canvas, command texts and status text.
  QImage seenPicture();
  // The tooltip text over (x, y) of the drawing area: the cell there, else
  // the connection; empty over neither.
  QString cellToolTip(int x, int y) const;

  // Shift+click outside edit mode (window_stimuli.cpp): the cell shown at
  // (x, y) is stimulated at the input phase of the next step; false over no
  // cell.
  bool stimulateCellAt(int x, int y);
  // The tooltip's line on stimulating the cell at list index `cell`.
  std::string stimulusNote(std::size_t cell) const;
  // "Reize in die Eingabe übernehmen": the input file's records with the
  // stimuli given since the start put in at their steps become the input
  // that Ctrl+S saves; a replay of the run from step 0 gives the same steps.
  void takeStimuliIntoInput();
  // The input waits for Ctrl+S.
  bool inputUnsaved() const { return unsavedInput_.has_value(); }

  // The entries of the context menu (context_menu.cpp).
  bool staysOnTop() const;
  void setStaysOnTop(bool onTop);
  void toggleStaysOnTop();
  void savePictureAs();
  bool recordingSpikes() const { return program_.recordingSpikes(); }
  bool recordingPotentials() const { return program_.recordingPotentials(); }
  // Asks for a file and starts that recording, or ends the one that runs.
  void toggleSpikeRecording();
  void togglePotentialRecording();
  void showHelp();
  // The list of the shown warnings (a click on "N Warnungen").
  void showWarnings();
  // The warnings the status text counts: the last start-up's, or while
  // editing those of the edited net as it stands.
  const std::vector<CheckWarning>& shownWarnings() const;
  // The open list of warnings, or null.
  WarningsDialog* warningsDialog() const { return warnings_; }
  // Edit mode and the editor's entries ("Netz bearbeiten", …; window_editing.cpp).
  bool editing() const { return editor_->editing(); }
  void toggleEditing();
  void saveNet();
  void saveNetAs();
  void startNewNet();
  NetEditor& netEditor() { return *editor_; }
  // The plot window "Verlauf" (F2, "Verlauf anzeigen"; window_plot.cpp):
  // shown beside this one, following the run; null until first shown.
  void showPlot();
  PlotWindow* plotWindow() const { return plot_; }
  // The cell's potential into the plot's traces, the plot shown ("Im
  // Verlauf zeigen", the key v over a cell).
  void plotCell(std::size_t cell);
  void plotCellAtPointer();
  // The plot draws what the steps added; `now` shows it at once (in a run).
  void followPlot(bool now = false);

  // Test hooks: the context menu's choice instead of its exec(), and the
  // save dialog's answer (empty: cancelled) instead of the dialog.
  using MenuHook = std::function<QAction*(QMenu& menu)>;
  using SaveDialogHook = std::function<QString()>;
  void setMenuHook(MenuHook hook) { menuHook_ = std::move(hook); }
  void setSaveDialogHook(SaveDialogHook hook) { saveDialogHook_ = std::move(hook); }
  // Test hook: the name that Ctrl+F's dialog answers (empty: cancelled).
  using FindDialogHook = CellFinder::DialogHook;
  void setFindDialogHook(FindDialogHook hook) { finder_.setDialogHook(std::move(hook)); }
  // Ctrl+F: asks for a cell name (completed from the net's names), centres
  // the net view on that cell and marks it for a moment.
  void findCell() { finder_.find(); }
  // The canvas rectangle of the cell marked after Ctrl+F; empty when none.
  QRect foundCellMark() const { return finder_.mark(); }
  // The net view's scroll bars, shown while the net is larger than the view.
  const ViewScrollBars& scrollBars() const { return scrollBars_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool event(QEvent* event) override;

 private:
  // A command text's command: edit mode ends (or unsaved edits are asked
  // about), then the program runs it.
  void commandTextChosen(void (Program::*handler)());
  // The scroll bars after a change of the view, the window or edit mode.
  void followView() { scrollBars_.follow(!editor_->editing()); }
  // Whether the window point lies on "N Warnungen" in the status text.
  bool onWarningsText(QPoint point) const;
  // Keeps the canvas at the window's outer size, frame included.
  void syncCanvasSize();
  // The posted paint command has come back from the event loop.
  void paintCommandArrived();
  void carryOut(WindowAction actions);
  // Before a command that runs steps or reloads: edit mode ends (and the
  // edited net starts running) or, for "Neustart", unsaved edits are asked
  // about; false when the user cancelled.
  bool leaveEditingFor(void (Program::*handler)());
  // While editing, the value panel takes a strip along the right edge,
  // beside the canvas, and the status text ends before it.
  int editPanelWidth() const;
  // Edit mode may begin: the program has a net, or its net file is missing.
  bool mayEdit() const;
  void createMissingInputFile();
  // Writes the input that waits for Ctrl+S; false when that failed.
  bool saveUnsavedInput();
  void layOutEditPanel();
  void rescueUnsavedEdits();
  // The file chosen in a save dialog (or its test hook), given the suffix of
  // `proposal` when it has none; empty when cancelled.
  QString askSavePath(const QString& title, const QString& proposal, const QString& filter);

  int screenDpi_;
  const Edition& edition_;
  const Font& font_;
  Canvas canvas_;
  QtWindowPort port_;
  Program program_;
  std::unique_ptr<CommandBar> bar_;
  QPointer<HelpWindow> help_;
  QPointer<WarningsDialog> warnings_;
  QPointer<PlotWindow> plot_;
  MenuHook menuHook_;
  SaveDialogHook saveDialogHook_;
  ViewNavigation navigation_;
  CellFinder finder_;
  ViewScrollBars scrollBars_;

  // Owned here (not a Qt child) so it goes before the program it edits.
  std::unique_ptr<NetEditor> editor_;
  // The input with the stimuli taken into it, until Ctrl+S saves it.
  std::optional<InputRecords> unsavedInput_;
  WindowDeferral deferral_;
  // A termination signal closes the window whatever a question answers.
  bool endingOnSignal_ = false;
  std::uint64_t shownRevision_ = 0;
};

}  // namespace zellnetz
