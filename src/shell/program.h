// The program's state and the commands of its window.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/edition.h"
#include "base/file_writer.h"
#include "base/options.h"
#include "engine/simulation.h"
#include "net/loader.h"
#include "shell/check/check_warning.h"
#include "shell/command_look.h"
#include "shell/key_table.h"
#include "shell/recordings.h"
#include "shell/run_pace.h"
#include "shell/run_state.h"
#include "shell/status_text.h"
#include "shell/view_state.h"
#include "shell/window_port.h"
#include "views/canvas.h"
#include "views/plot_history.h"
#include "views/step_display.h"
#include "views/view_scroll.h"

namespace zellnetz {

inline constexpr const char* kProtocolFile = "protok.txt";
// A file name as a message shows it: an empty parameter gives a file
// without a name, and the message still says which name it could not use.
inline std::string shownFileName(const std::string& name) {
  return name.empty() ? std::string("(leerer Dateiname)") : name;
}

// The window (or the headless driver) owns the canvas and the port, turns
// its events into calls of the handlers below, and keeps the canvas at the
// window's outer size.
//
// Every handler runs to its end before the next one is called. A file error
// ends the handler in progress and is shown through the port; the program
// then waits for the next command.
class Program {
 public:
  // `parameters` are the command-line parameters without the program name:
  // caption, net description file, input file, then the option letters.
  Program(std::vector<std::string> parameters, const Edition& edition, Canvas& canvas,
          WindowPort& port);

  // Paint: the start-up sequence the first time, afterwards the repaint. A
  // start-up that failed is not tried again by painting, only by "Neustart".
  void paint();
  // Click on the window outside the command texts: redraws the view.
  void redrawView();
  // Key press of a character key without Ctrl or Alt: the action the key
  // table gives it, when the program handles that action.
  void keyPressed(char key);
  // The program's key actions: one step, run until stop, quit, a longer or
  // shorter pause between the steps of a run. Others are the front end's.
  void keyAction(KeyAction action);
  // Mouse press with any button on "Space=Einzelzyklen": one step.
  void pressSingleStep();
  // Click on "Simulation bis Stop".
  void clickRunUntilStop();
  // Escape during a run until stop: the run ends after the current step.
  void requestStop() { moveRunState(RunEvent::StopAsked); }
  // Click on "Neustart".
  void restart();
  // Restarts as "Neustart" does, but on `net` (a net built in the editor)
  // instead of the net description file: the protocol file is made anew,
  // the view drawn, the input opened from its start, the step counter 0.
  void restartWithNet(Net net);
  // From now on "Neustart" loads the net description file at `path` (the
  // editor saved the net there under a new name).
  void useNetFile(const std::string& path);
  // The same for the input file (a new net saved without one).
  void useInputFile(const std::string& path);
  // Shift+click on a cell, Python's stimulate: the cell named `name` is
  // stimulated at the input phase of the next step, as an input record of
  // that step would; the stimulus is kept among givenStimuli(). False (and
  // nothing is given) before a start-up completed and for a name that no
  // cell has.
  bool stimulate(const std::string& name);
  // The stimuli given since the last start-up, in the order given.
  const std::vector<InputRecord>& givenStimuli() const { return sim_.givenStimuli.given(); }
  // The cell of that name waits for a given stimulus in the next step.
  bool stimulusWaiting(const std::string& name) const {
    return sim_.givenStimuli.waiting(name, sim_.timeStep);
  }
  // The window closes: an open log file is closed, running recordings end.
  void windowClosing();
  // Click on "Zustandsausgabe": writes "zustand.txt".
  void dumpState();
  // Click on "Druckausgabe": writes "bild.bmp" with option "c", else "bild.pcl".
  void printPicture();
  // Writes the whole canvas as "bild.png" (the headless driver's "--png").
  void savePng();
  // Writes `picture`, the window as the user sees it, as "bild.png" (key "b"
  // in the window) or to `path`.
  void savePng(const Canvas& picture, const std::string& path = "bild.png");
  // Click on "Logfile öffnen" and on "Logfile schließen".
  void openLog();
  void closeLog();

  // The view. Zooming and moving concern the net and matrix views (options
  // "v", "V", "m") and redraw them at once; without them they do nothing.
  // `steps` zoom steps of x1.25 in (> 0) or out (< 0), the picture point
  // under the canvas point (x, y) staying in place (the wheel), or under the
  // middle of the view (Ctrl++ and Ctrl+-).
  void zoomSteps(int steps, double x, double y);
  void zoomStepsAtCentre(int steps);
  // Scale `scale` with the origin kept: from the start, 1 is the unzoomed
  // picture (--zoom=F).
  void zoomTo(double scale);
  // The whole net in the view, kept while the window or the net changes
  // (Ctrl+0, --zoom=fit).
  void fitView();
  // Back to 1:1 around the middle of the view; a net that fits unzoomed is
  // shown exactly as without zoom (Ctrl+1).
  void viewOneToOne();
  // Moves the picture by (dx, dy) canvas pixels: a drag, a scroll bar.
  void panBy(double dx, double dy);
  // Ctrl+arrows: a tenth of the view's width per column, height per row.
  void panByTenths(int columns, int rows);
  // The window's scroll bars for the view as it stands; none is needed
  // where the view does not zoom. A bar moved to `value` moves the view
  // along its axis (see ScrollAxis).
  ViewScroll viewScroll() const;
  void scrollViewTo(ScrollDirection direction, int value);
  // The placed cell of that name in the middle of the view (Ctrl+F,
  // --center); false when there is none.
  bool centreOnCell(const std::string& name);
  const ViewTransform& viewTransform() const { return display_.transform(); }
  const ViewState& viewState() const { return view_; }
  bool zoomable() const { return started() && options_.drawsNet(); }
  // The unzoomed picture's box of all placed cells, and the part of the
  // canvas the zoomed view covers.
  PictureBox netExtent() const;
  CanvasRect netViewport() const;
  // The list index of the cell shown at canvas point (x, y), through the
  // view's zoom; empty over no cell.
  std::optional<std::size_t> cellAt(int x, int y) const;
  // The connection (its index) whose line or weight glyph the net view
  // shows at canvas point (x, y), through the view's zoom; empty over none,
  // in the overview and without the net view.
  std::optional<std::uint32_t> connectionAt(int x, int y) const;
  // Where the cell's glyph or block lies on the canvas now.
  CanvasRect cellOnCanvas(std::size_t index) const;
  // Wheel and PageUp/PageDown in the table and graph: the first list
  // position shown moves by `positions`, held within the net; the header
  // shows the new names at once and the log writes a new header line.
  void scrollTrace(int positions);
  // Positions of the table's or graph's trace window.
  int traceWindowSize() const;
  std::int32_t traceStart() const { return options_.traceStart; }

  // Recordings for analysis: from the next completed step on, every firing
  // (spikes) or every cell's potential after the step (potentials) goes to
  // a CSV file at `path`. A recording of the same kind that runs ends first.
  // The file appears under its name when the recording ends whole: on a stop
  // below, on "q" and when the window closes. A restart goes on recording.
  void recordSpikes(const std::string& path);
  void recordPotentials(const std::string& path);
  void stopSpikeRecording();
  void stopPotentialRecording();
  void stopRecordings();
  bool recordingSpikes() const { return recordings_.spikes(); }

  // The plots' history of the run: from each load on, the firings and the
  // chosen cells' potentials of the last steps (within its budget). Kept
  // while plotsKept(), as it is from the start.
  const PlotHistory& plotHistory() const { return plots_; }
  PlotHistory& plotHistory() { return plots_; }
  void keepPlots(bool keep) { plotsKept_ = keep; }
  bool plotsKept() const { return plotsKept_; }
  // Writes the raw raster of the steps the plots hold as a PNG at `path`
  // (--raster), and the plot as its window shows it, fitted, on a canvas of
  // `width` × `height` (--plot).
  void saveRaster(const std::string& path);
  void savePlot(const std::string& path, int width, int height);
  // The plot's numbers: the held firings as the spike recording writes them
  // to `path`, the rate per step with its moving average over `window`
  // steps beside it (ratePathBeside).
  void savePlotData(const std::string& path, int window);
  // Follows the cell of that name in the plots' traces; false when the net
  // has none or eight are followed already.
  bool traceCell(const std::string& name);
  bool recordingPotentials() const { return recordings_.potentials(); }

  // Seeds the random generator with `seed` now and, with option "P", at
  // every start-up in place of the clock: called before the first paint, the
  // run is the one that a start with this seed gives.
  void fixSeed(std::uint32_t seed);
  // The seed that the last start-up with option "P" took; none without "P".
  std::optional<std::uint32_t> clockSeed() const { return clockSeed_; }

  const Options& options() const { return options_; }
  const Simulation& simulation() const { return sim_; }
  Simulation& simulation() { return sim_; }
  StepDisplay& display() { return display_; }
  const Edition& edition() const { return edition_; }
  bool started() const { return hasStarted(runState_); }
  // The last start-up failed; the program waits for "Neustart".
  bool startupFailed() const { return runState_ == RunState::FailedStart; }
  bool logOpen() const { return display_.log().isOpen(); }
  // Whether a command text is shown, as last set through the port.
  bool textVisible(CommandText text) const { return look_.visible(text); }
  // A click on `text` reaches it: it is shown and no marker lies over it.
  bool textClickable(CommandText text) const { return look_.clickable(text); }
  // A step or run command found the net error and drew the error frame.
  bool netErrorMet() const { return netErrorMet_; }
  // A file error was reported since the program started.
  bool fileErrorReported() const { return fileErrorReported_; }
  // A run until stop is going on (its steps present the window).
  bool running() const { return isRunning(runState_); }
  bool stopRequested() const { return runState_ == RunState::Stopping; }
  RunState runState() const { return runState_; }
  int pauseMs() const { return pace_.pauseMs(); }
  // The input file is used up; only single steps run until "Neustart".
  bool inputEnded() const { return sim_.input.inputEnded(); }
  // The German text of the error that ended the last start-up, with the
  // file name; empty while the last start-up did not fail.
  const std::optional<std::string>& startupError() const { return startupError_; }
  // The last start-up failed because the net description file does not
  // exist (or no name was given for it): the window offers a new net that
  // its first save creates under that name.
  bool netFileMissing() const { return netFileMissing_; }
  // Full path of the last file a command wrote.
  const std::optional<std::string>& lastWritten() const { return lastWritten_; }
  StatusFacts statusFacts() const;
  // The connections to missing cells that the last loading of the net found.
  const std::vector<MissingCell>& missingCells() const { return missingCells_; }
  // What the checks of the last start-up warned of: the net description
  // file's warnings in line order (names cut, values left unset, numbers
  // that are not valid, ...), then the input file's; the same as --check.
  const std::vector<CheckWarning>& loadWarnings() const { return loadWarnings_; }
  // The file error that kept the input file's check from its end (the file
  // went away after the start-up opened it); the input's warnings are then
  // missing.
  const FileStatus& inputCheckFailure() const { return inputCheckFailure_; }
  // Whether the last start-up checked the input file: one that can be read
  // only once (a pipe) is left to the steps, unchecked.
  bool inputChecked() const { return inputChecked_; }
  // The net error in words: each missing cell with the description file and
  // line, and the full path of the protocol file (several lines, no line end
  // after the last). Empty while the net has no error.
  std::string netErrorText() const;

 private:
  // The start-up sequence; false when a file error ended it.
  bool startUp();
  bool openProtocolAndReadNet();
  // Adds the input file's warnings against the net just loaded.
  void checkInput();
  void readCommandLineAndReact();
  void repaintView(bool onClick);
  // Gives the display the transform the view state asks for now (a fitted
  // view follows the window's size and the net).
  void applyView();
  // A new view state, drawn at once when the view is shown.
  void changeView(const ViewTransform& transform, bool fitted);
  // The scale that fits the whole net.
  double fittedScale() const;
  // The canvas as the print shows it: itself, or `copy` with the net view
  // drawn unzoomed.
  const Canvas& unzoomedPicture(std::optional<Canvas>& copy);
  void drawErrorFrame();
  void closeFilesOnExit();
  void seedRandom();
  // Reports what the recordings met; true when nothing failed.
  bool reportRecordings(const RecordingErrors& errors);
  // One step (space, "Space=Einzelzyklen") or steps until the input
  // raises its stop flag or Escape asks for a stop ("u").
  enum class RunMode { OneStep, UntilStop };
  void runCycle(RunMode mode);
  // Runs the step commands only when the start-up has completed.
  bool canStep() const { return hasStarted(runState_); }
  void moveRunState(RunEvent event) { runState_ = nextRunState(runState_, event); }
  void report(const FileError& error);
  void startUpFailed();
  void noteWritten(const std::string& name);

  std::vector<std::string> parameters_;
  // The last stimulus given, for the status text.
  std::optional<InputRecord> lastStimulus_;
  const Edition& edition_;
  Canvas& canvas_;
  WindowPort& port_;

  Options options_;
  ViewState view_;
  Simulation sim_;
  StepDisplay display_;
  CommandLook look_;
  Recordings recordings_;
  PlotHistory plots_;
  bool plotsKept_ = true;
  std::optional<std::uint32_t> fixedSeed_;
  std::optional<std::uint32_t> clockSeed_;
  RunState runState_ = RunState::NotStarted;
  bool netErrorMet_ = false;
  bool fileErrorReported_ = false;
  RunPace pace_;
  std::optional<FileError> lastError_;
  std::optional<std::string> startupError_;
  std::optional<std::string> lastWritten_;
  std::vector<MissingCell> missingCells_;
  // The net the next start-up takes instead of loading the file.
  std::optional<Net> netInsteadOfFile_;
  std::vector<CheckWarning> loadWarnings_;
  FileStatus inputCheckFailure_;
  bool inputChecked_ = false;
  bool netFileMissing_ = false;
  std::string protocolPath_ = kProtocolFile;  // full path, as far as it can be found
};

}  // namespace zellnetz
