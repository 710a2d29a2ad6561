// The program's state and the commands of its window.
#pragma once

#include <string>
#include <vector>

#include "engine/simulation.h"
#include "net/edition.h"
#include "net/file_writer.h"
#include "net/loader.h"
#include "net/options.h"
#include "shell/command_look.h"
#include "shell/window_port.h"
#include "views/canvas.h"
#include "views/step_display.h"

namespace zellnetz {

inline constexpr const char* kProtocolFile = "protok.txt";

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
  // Key press: space (one step), "u" (run until stop), "q" (quit).
  void keyPressed(char key);
  // Mouse press with any button on "Space=Einzelzyklen": one step.
  void pressSingleStep();
  // Click on "Simulation bis Stop".
  void clickRunUntilStop();
  // Runs steps: one when stopFlag is raised, until stop when it is lowered.
  void runCycle();
  // Click on "Neustart".
  void restart();
  // The window closes: an open log file is closed.
  void windowClosing();
  // Click on "Zustandsausgabe": writes "zustand.txt".
  void dumpState();
  // Click on "Druckausgabe": writes "bild.bmp" with option "c", else "bild.pcl".
  void printPicture();
  // Writes the whole window as "bild.png" (key "b" in the window).
  void savePng();
  // Click on "Logfile öffnen" and on "Logfile schließen".
  void openLog();
  void closeLog();

  const Options& options() const { return options_; }
  const Simulation& simulation() const { return sim_; }
  Simulation& simulation() { return sim_; }
  StepDisplay& display() { return display_; }
  const Edition& edition() const { return edition_; }
  bool started() const { return started_; }
  // The last start-up failed; the program waits for "Neustart".
  bool startupFailed() const { return startupFailed_; }
  bool logOpen() const { return display_.log().isOpen(); }
  // Whether a command text is shown, as last set through the port.
  bool textVisible(CommandText text) const { return look_.visible(text); }
  // A click on `text` reaches it: it is shown and no marker lies over it.
  bool textClickable(CommandText text) const { return look_.clickable(text); }
  // A step or run command found the net error and drew the error frame.
  bool netErrorMet() const { return netErrorMet_; }
  // A file error was reported since the program started.
  bool fileErrorReported() const { return fileErrorReported_; }
  // The connections to missing cells that the last loading of the net found.
  const std::vector<MissingCell>& missingCells() const { return missingCells_; }
  // The net error in words: each missing cell with the description file and
  // line, and the full path of the protocol file (several lines, no line end
  // after the last). Empty while the net has no error.
  std::string netErrorText() const;

 private:
  // The start-up sequence; false when a file error ended it.
  bool startUp();
  bool openProtocolAndReadNet();
  void readCommandLineAndReact();
  void repaintView(bool onClick);
  void drawErrorFrame();
  void closeLogOnExit();
  // Runs the step commands only when the start-up has completed.
  bool canStep() const { return started_; }
  void report(const FileError& error);

  std::vector<std::string> parameters_;
  const Edition& edition_;
  Canvas& canvas_;
  WindowPort& port_;

  Options options_;
  Simulation sim_;
  StepDisplay display_;
  CommandLook look_;
  bool started_ = false;
  bool startupFailed_ = false;
  bool netErrorMet_ = false;
  bool fileErrorReported_ = false;
  std::vector<MissingCell> missingCells_;
  std::string protocolPath_ = kProtocolFile;  // full path, as far as it can be found
};

}  // namespace zellnetz
