// The zellnetz Python module: a Simulation class over the program's shell and engine.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "arguments.h"
#include "base/text_encoding.h"
#include "net_arrays.h"
#include "python_errors.h"
#include "python_text.h"
#include "session.h"

namespace py = pybind11;

namespace zellnetz {

namespace {

// How often a command that runs steps looks for Ctrl-C, taking the
// interpreter lock for the moment it looks.
constexpr std::chrono::milliseconds kSignalInterval{5};

// Between two steps, with the interpreter lock released: now and then takes
// the lock and lets Python handle its signals. A handler that raised (Ctrl-C
// gives KeyboardInterrupt) ends the command; its exception is kept here.
class SignalCheck {
 public:
  // Returns true to go on. Most calls between short steps should cost no more than a look at the
  // clock: with steps of 1 ms, about one call in five takes the interpreter lock.
  bool operator()() {
    const auto now = std::chrono::steady_clock::now();
    if (now - lastLook_ < kSignalInterval) return true;
    // Set before waiting for the lock, so time spent waiting for other Python threads counts
    // towards the next interval.
    lastLook_ = now;
    const py::gil_scoped_acquire gil;
    if (PyErr_CheckSignals() == 0) return true;
    // error_already_set takes the pending exception out of the interpreter. It must be built here,
    // while the lock is held and the error is still pending.
    raised_.emplace();
    return false;
  }

  // Raises what a signal handler raised; call with the lock held.
  void raiseIfRaised() {
    // The exception waits until the command has come back by an ordinary return, so it does not
    // unwind through the engine in the middle of its work. It is moved out, so this is meant for
    // one call after the command.
    if (raised_) throw std::move(*raised_);
  }

 private:
  // Starting at the time of construction puts the first look 5 ms into the command; a shorter one
  // ends without taking the lock again for signals.
  std::chrono::steady_clock::time_point lastLook_ = std::chrono::steady_clock::now();
  // Holds references to Python objects, so it may be filled, thrown and destroyed only with the
  // lock held. runSteps therefore declares the check outside the block that releases the lock.
  std::optional<py::error_already_set> raised_;
};

// (file, line, text) for each warning; None for the file of the command
// line and for the line of a warning about a whole file.
py::list warningTuples(const std::vector<CheckWarning>& warnings) {
  py::list found;
  for (const CheckWarning& warning : warnings) {
    const py::object file =
        warning.file.empty() ? py::object(py::none()) : py::object(fileNameText(warning.file));
    const py::object line =
        warning.line == 0 ? py::object(py::none()) : py::object(py::int_(warning.line));
    found.append(py::make_tuple(file, line, py::str(warning.text)));
  }
  return found;
}

// Marks a session busy for as long as it lives; set and cleared with the
// interpreter lock held.
class BusyMark {
 public:
  // Sets the flag without looking at it. The caller must have passed session() first; a second
  // mark on the same flag would clear it while the first command still runs.
  explicit BusyMark(bool& busy) : busy_(busy) { busy_ = true; }
  // A copy would clear the flag at its own end, while the command of the first mark may still be
  // running.
  BusyMark(const BusyMark&) = delete;
  BusyMark& operator=(const BusyMark&) = delete;
  // Runs on exceptions too, so a command that throws does not leave the simulation refusing every
  // later call.
  ~BusyMark() { busy_ = false; }

 private:
  bool& busy_;
};

// The Python object: a session, and whether a command of it runs in some
// thread (its steps run without the interpreter lock, so nothing else may
// touch the session meanwhile).
class PythonSimulation {
 public:
  explicit PythonSimulation(const SimulationArguments& arguments) {
    // Turns all Python arguments into C++ values while the lock is held, because startUp() below
    // runs without it.
    SessionSettings settings = sessionSettings(arguments);
    std::string fontError;
    std::unique_ptr<Font> font = Font::load(fontError);
    if (!font) throw std::runtime_error("no font to draw the window's text with: " + fontError);
    session_ = std::make_unique<Session>(std::move(settings), std::move(font));
    // Loading a large net takes a while; other threads go on meanwhile.
    FileStatus error;
    {
      // No busy mark is needed: until the constructor returns, no other thread can have this
      // object. An exception from here on leaves Python without a Simulation.
      const py::gil_scoped_release released;
      error = session_->startUp();
    }
    // Raised outside the block because making a Python exception needs the lock; that is why the
    // error is declared before it.
    if (error) raiseFileError(*error);
  }

  // The gate to the session after construction: commands, properties and even repr() come through
  // here. A call during running steps is refused at once with RuntimeError rather than made to
  // wait. That also holds for a Python signal handler that calls the simulation while SignalCheck
  // is looking.
  Session& session() {
    if (busy_)
      throw std::runtime_error(
          "the simulation is running steps in another thread; wait for them to end");
    return *session_;
  }

  std::uint64_t step(long long count) {
    // The parameter is signed so that -1 reaches this test and gets a clear ValueError; after the
    // cast to unsigned it would be a huge number of steps.
    if (count < 0) throw py::value_error("n must be 0 or more, not " + std::to_string(count));
    return runSteps([count](Session& session, const KeepGoing& keepGoing) {
      return session.step(static_cast<std::uint64_t>(count), keepGoing);
    });
  }

  std::uint64_t run() {
    return runSteps(
        [](Session& session, const KeepGoing& keepGoing) { return session.run(keepGoing); });
  }

  // The error travels out of withoutLock as a plain C++ value and becomes an exception here, where
  // the lock is held again. The commands below that write files work the same way.
  void restart() {
    if (auto error = withoutLock([](Session& session) { return session.restart(); }))
      raiseFileError(*error);
  }

  void dump(const py::object& path) {
    // Left empty for None, which leaves the choice of the file to the session. A given path is
    // converted before the lock is released, since pathArgument calls into Python.
    std::optional<std::string> file;
    if (!path.is_none()) file = pathArgument(path, "path");
    if (auto error = withoutLock([&file](Session& session) { return session.dump(file); }))
      raiseFileError(*error);
  }

  void saveNet(const py::object& path) {
    // Converted first, so a bad path is refused before the session is touched. The lambda may hold
    // the string by reference because withoutLock returns only after the command is done.
    const std::string file = pathArgument(path, "path");
    if (auto error = withoutLock([&file](Session& session) { return session.saveNet(file); }))
      raiseFileError(*error);
  }

  void saveInput(const py::object& path) {
    const std::string file = pathArgument(path, "path");
    if (auto error = withoutLock([&file](Session& session) { return session.saveInput(file); }))
      raiseFileError(*error);
  }

  void png(const py::object& path) {
    const std::string file = pathArgument(path, "path");
    if (auto error = withoutLock([&file](Session& session) { return session.png(file); }))
      raiseFileError(*error);
  }

  py::list check() {
    // Keeps the interpreter lock throughout, unlike the commands above, so no other Python thread
    // can start steps between the check and the building of the list, and no busy mark is needed.
    auto warnings = session().check();
    if (!warnings) raiseFileError(warnings.error());
    return warningTuples(*warnings);
  }

  py::list warnings() { return warningTuples(session().warnings()); }

 private:
  // Runs `command` on the session without the interpreter lock; the session
  // is busy meanwhile.
  template <class Command>
  std::invoke_result_t<Command, Session&> withoutLock(Command command) {
    // Must come before the mark: session() throws while the flag is set and would refuse its own
    // caller.
    Session& target = session();
    const BusyMark busy(busy_);
    // Declared after the mark: the lock is back before the mark goes.
    const py::gil_scoped_release released;
    // The result is made before the two guards go, so without the lock: a command may return plain
    // C++ values but no Python objects.
    return command(target);
  }

  template <class Command>
  std::uint64_t runSteps(Command command) {
    // The common path of step() and run(): mark the session busy, run without the lock, then, with
    // the lock back, turn the outcome into an exception or a step count.
    Session& running = session();
    // Lives outside the inner block, as does the outcome, so both are read and the check is
    // destroyed with the lock held.
    SignalCheck signals;
    StepOutcome outcome;
    {
      const BusyMark busy(busy_);
      const py::gil_scoped_release released;
      // std::ref passes this very check. With a copy, the exception of a Ctrl-C would be kept in
      // the copy and raiseIfRaised() below would find nothing.
      outcome = command(running, KeepGoing(std::ref(signals)));
    }
    // The order decides what Python sees when several things happened: a file error comes before a
    // net error, and either before an exception kept by the check, which is then dropped.
    if (outcome.fileError) raiseFileError(*outcome.fileError);
    if (outcome.netError) {
      const Program& program = running.program();
      raiseNetError(program.netErrorText(), program.missingCells(), program.options().netFile);
    }
    // When a handler raised, the count of steps is not returned although steps may have run;
    // time_step still tells how far the simulation came.
    signals.raiseIfRaised();
    return outcome.stepsRun;
  }

  // Set by the constructor before anything can call session(), and not replaced afterwards;
  // restart() works on the same session.
  std::unique_ptr<Session> session_;
  // A plain bool is enough because it is read and written only with the interpreter lock held,
  // which puts the accesses of different threads in order.
  bool busy_ = false;
};

// Stimulates the cell that a str names (stored characters); KeyError when none has that name.
void stimulate(PythonSimulation& simulation, const std::string& name) {
  std::string stored;
  const LineDecoding decoding = decodeLine(name, stored);
  // Only a converted name is taken from the buffer; otherwise the name is used as it came. Both
  // are existing strings, so the reference binds to one of them without a copy.
  const std::string& asStored = decoding == LineDecoding::Converted ? stored : name;
  // The unfit case is tested first, so a name that cannot be stored does not reach the session. It
  // gives the same KeyError as a name that no cell has.
  if (decoding == LineDecoding::Unfit || !simulation.session().stimulate(asStored))
    throw py::key_error("no cell is named " + name);
}

// Builds a new list at each call, so changing it in Python does not alter the recorded stimuli.
py::list stimuli(PythonSimulation& simulation) {
  py::list records;
  for (const InputRecord& record : simulation.session().program().givenStimuli())
    records.append(py::make_tuple(nameText(record.name), record.step));
  return records;
}

// The position in this list is the cell number that spikes() and the connection arrays use: a
// spike cell of 2 is cell_names[2]. The list is a copy, and changing it renames nothing.
py::list cellNames(PythonSimulation& simulation) {
  py::list names;
  for (const Cell& cell : simulation.session().net().cells()) names.append(nameText(cell.name));
  return names;
}

// The two arrays belong together entry by entry: steps [4, 4, 7] with cells [0, 2, 1] say that
// cells 0 and 2 fired in step 4 and cell 1 in step 7. Both are copied in one call with the session
// idle, so they match.
py::tuple spikes(PythonSimulation& simulation) {
  const StepHistory& history = simulation.session().history();
  return py::make_tuple(readOnlyCopy(history.spikeSteps()), readOnlyCopy(history.spikeCells()));
}

py::array potentialHistory(PythonSimulation& simulation) {
  const StepHistory& history = simulation.session().history();
  // One row for each recorded step, so potential_steps() always labels the rows of this array.
  const auto rows = static_cast<py::ssize_t>(history.potentialSteps().size());
  const auto columns = static_cast<py::ssize_t>(history.potentialColumns());
  py::array_t<double> array({rows, columns});
  // The history is one flat run of values, row after row: with 2 columns, value 5 lands in row 2,
  // column 1. The length comes from potentials(), so it must hold exactly rows times columns
  // values, or the copy would run past the array.
  std::copy(history.potentials().begin(), history.potentials().end(), array.mutable_data());
  // Only after the copy, since mutable_data() refuses an array that is not writeable.
  array.attr("setflags")(py::arg("write") = false);
  return array;
}

constexpr const char* kModuleDoc = R"(Load, run, inspect and record a zellnetz net from Python.

The module runs the same engine as the window program and the headless
driver zellnetz-batch, step for step and bit for bit; it is one more front
end of the program, without a window.

    import zellnetz
    sim = zellnetz.Simulation("examples/learning_net.txt",
                              "examples/learning_input.txt", seed=1)
    sim.record_potentials(True)
    sim.run()                      # until the input's stop marker
    steps, cells = sim.spikes()    # every firing since the load
    history = sim.potential_history()   # steps x cells, float64

Files are read and written relative to the current directory, as the
programs do: a start-up writes protok.txt, dump() writes zustand.txt.
File errors raise FileError (an OSError with the program's German
message), a net that names missing cells raises NetError when it is asked
to step, and bad arguments raise ValueError (TypeError for a wrong type).
)";

// The signature in the first line is written by hand. A default changed in PYBIND11_MODULE below,
// or the thread limit in arguments.cpp, has to be changed here as well.
constexpr const char* kSimulationDoc =
    R"(Simulation(net, input, options="", caption="zellnetz", seed=None, threads=None, edition="full", size=(1024, 768))

One simulation: the net description file `net` and the input file `input`
loaded as the program's start-up does (it writes protok.txt).

options   the option letters as on the command line, "p 50 x 2" or
          ["p", "50", "x", "2"]; view options choose what the window
          picture (png) shows.
caption   the window caption (the first command-line parameter).
seed      the random generator's seed before the first step (as the
          batch driver's --seed); with option "P" also at every restart.
threads   the engine's threads, 1 to 256, as the program's --threads=N;
          None: the machine's hardware threads, at most 8. Every count
          gives the same results.
edition   "full" or "basic".
size      the window's outer size in pixels for the picture.

Raises FileError when a file cannot be read and ValueError for bad
arguments. The steps release the interpreter lock: other Python threads
run meanwhile, and Ctrl-C stops step() and run() between two steps with
KeyboardInterrupt, the state of the last completed step intact.)";

// Makes one property for each entry of cellFields(), so a field added there shows up in Python
// without a change here. The reader is copied into the lambda because the property lives on after
// the loop.
void bindCellFields(py::class_<PythonSimulation>& simulation) {
  for (const CellField& field : cellFields()) {
    auto read = field.read;
    simulation.def_property_readonly(
        field.name.c_str(), [read](PythonSimulation& self) { return read(self.session().net()); },
        (field.doc + "\n\nA read-only copy taken now, one entry per cell in list order.").c_str());
  }
}

// The methods are bound without a call guard that releases the lock. They must start with it held,
// because they convert paths, test and set the busy flag and raise Python errors; each releases it
// only around the engine's own work.
void bindCommands(py::class_<PythonSimulation>& simulation) {
  simulation
      .def("step", &PythonSimulation::step, py::arg("n") = 1,
           "Runs n single steps (the space key n times); returns the number run.\n\n"
           "Raises NetError for a net with missing cells and FileError when a step\n"
           "cannot write or read a file. Ctrl-C raises KeyboardInterrupt between two\n"
           "steps.")
      .def("run", &PythonSimulation::run,
           "Runs steps until the input's stop marker or its end (the key \"u\");\n"
           "returns the number of steps run, 0 once the input has ended (then only\n"
           "step() goes on, until restart()). Ctrl-C raises KeyboardInterrupt after\n"
           "the current step.")
      .def("restart", &PythonSimulation::restart,
           "\"Neustart\": reads the command line, the net and the input again. The\n"
           "step counter starts at 0; spikes() and potential_history() start empty.")
      .def("dump", &PythonSimulation::dump, py::arg("path") = py::none(),
           "Writes the state dump (a net description file with the learned values)\n"
           "to path, or to zustand.txt as \"Zustandsausgabe\" does.")
      .def("save_net", &PythonSimulation::saveNet, py::arg("path"),
           "Saves the net as it stands (learned weights included) to path as the\n"
           "window's \"Netz speichern\" does: a net description file that loads\n"
           "back to the same net, every value exact and the list order kept.")
      .def("stimulate", &stimulate, py::arg("name"),
           "Stimulates the cell of that name at the input phase of the next step,\n"
           "exactly as an input record (name, time_step) would: its potential\n"
           "becomes its threshold + 10, and it fires in the step after. The name is\n"
           "cut as the input file cuts names. Raises KeyError when no cell has it.")
      .def("stimuli", &stimuli,
           "The stimuli given by stimulate() since the load or restart(), as\n"
           "(name, step) tuples in the order given: the input records that replay\n"
           "them.")
      .def("save_input", &PythonSimulation::saveInput, py::arg("path"),
           "Saves the input file's records with the stimuli() put in at their\n"
           "steps to path, one record per line: the net's input file for a replay\n"
           "of this run (by zellnetz-batch, the window or another Simulation).")
      .def("png", &PythonSimulation::png, py::arg("path"),
           "Writes the window's picture as the batch driver's --png does, to path.")
      .def("check", &PythonSimulation::check,
           "The warnings of the batch driver's --check about the command line, the\n"
           "net description file and the input file as the last start-up found\n"
           "them, as (file, line, text) tuples with the German text; file is None\n"
           "for the command line, line None for a warning about a whole file.");
}

// The functions ask session() for the history at each call instead of keeping a reference, so they
// are refused while steps run and see the current history after a restart.
void bindRecordings(py::class_<PythonSimulation>& simulation) {
  simulation
      .def("spikes", &spikes,
           "Every firing since the net was loaded as two int32 arrays (steps,\n"
           "cells): the step number and the cell's list position (0-based), in the\n"
           "order of the spike recording (by step, then in walk order).")
      .def(
          "record_potentials",
          [](PythonSimulation& self, bool keep) { self.session().history().keepPotentials(keep); },
          py::arg("on"),
          "With True, keeps every cell's potential after each following step for\n"
          "potential_history() (8 bytes per cell and step, e.g. 80 MB for 1000\n"
          "cells over 10000 steps); starting again drops the earlier rows. With\n"
          "False, stops keeping and leaves the rows readable.")
      .def("potential_history", &potentialHistory,
           "The potentials kept since record_potentials(True): a steps x cells\n"
           "float64 array (a copy), one row per step in list order of the cells.")
      .def(
          "potential_steps",
          [](PythonSimulation& self) {
            // Entry r names the step of row r: with [10, 11, 12], row 1 of potential_history()
            // belongs to step 11.
            return readOnlyCopy(self.session().history().potentialSteps());
          },
          "The step number of each row of potential_history() (int32).");
}

std::string describe(PythonSimulation& simulation) {
  const Program& program = simulation.session().program();
  // Python's repr() adds the quotes and escapes special characters, so an odd file name still
  // gives one readable line.
  const std::string net = py::repr(fileNameText(program.options().netFile));
  return "<zellnetz.Simulation " + net + ", " +
         std::to_string(program.simulation().net.cellCount()) + " cells, time_step " +
         std::to_string(program.simulation().timeStep) + ">";
}

// The properties have no setter and are worked out at each access. A value kept in a Python
// variable therefore does not follow later steps.
void bindState(py::class_<PythonSimulation>& simulation) {
  simulation.def("__repr__", &describe);
  simulation
      .def_property_readonly(
          "time_step",
          [](PythonSimulation& self) { return self.session().program().simulation().timeStep; },
          "The number of the next step (0 after the load and after restart()).")
      .def_property_readonly(
          "input_ended",
          [](PythonSimulation& self) { return self.session().program().inputEnded(); },
          "The input file is used up: run() runs nothing until restart().")
      .def_property_readonly(
          "cell_names", &cellNames,
          "The cells' names in list order (the dump's and the recordings' order).")
      .def_property_readonly(
          "connections",
          [](PythonSimulation& self) { return connectionArrays(self.session().net()); },
          "Every connection as a dict of read-only arrays, by connection index:\n"
          "source and target (cell list positions), weight, initial_weight, delay,\n"
          "transit (countdown of a spike under way, 0 for none), weight_factor,\n"
          "max_weight, learn_increment, window, last_arrival and recent.")
      .def_property_readonly(
          "warnings", &PythonSimulation::warnings,
          "What the last start-up (the load or restart()) warned of, as the batch\n"
          "driver prints it on standard error: (file, line, text) tuples as\n"
          "check() gives them.")
      .def_property_readonly(
          "net_error",
          [](PythonSimulation& self) { return self.session().program().simulation().netError; },
          "The net names a missing cell: step() and run() raise NetError.")
      .def_property_readonly(
          "clock_seed",
          [](PythonSimulation& self) -> py::object {
            // The test asks whether there is a seed, not whether it is nonzero: seed 0 comes back
            // as 0, and only a missing one as None.
            const auto seed = self.session().clockSeed();
            return seed ? py::object(py::int_(*seed)) : py::object(py::none());
          },
          "The seed that the last start-up with option \"P\" took; None without \"P\".")
      .def_property_readonly(
          "edition",
          [](PythonSimulation& self) {
            return std::string(self.session().program().edition().name);
          },
          "\"full\" or \"basic\".");
  // The cell fields share the class's names with everything bound before, so a field called like
  // one of the properties above would replace it.
  bindCellFields(simulation);
}

}  // namespace

}  // namespace zellnetz

PYBIND11_MODULE(zellnetz, module) {
  using namespace zellnetz;
  module.doc() = kModuleDoc;
  // Comes before the class, whose constructor and methods raise these errors.
  addErrorClasses(module);
  py::class_<PythonSimulation> simulation(module, "Simulation", kSimulationDoc);
  simulation.def(
      py::init([](py::object net, py::object input, py::object options, py::object caption,
                  py::object seed, py::object threads, py::object edition, py::object size) {
        // The order must be that of the members of SimulationArguments. All eight have the same
        // type, so a swapped pair would compile. They are taken as plain objects so that a wrong
        // type meets the checks and messages of sessionSettings instead of pybind11's own overload
        // error.
        return std::make_unique<PythonSimulation>(SimulationArguments{
            std::move(net), std::move(input), std::move(options), std::move(caption),
            std::move(seed), std::move(threads), std::move(edition), std::move(size)});
      }),
      py::arg("net"), py::arg("input"), py::arg("options") = "", py::arg("caption") = "zellnetz",
      py::arg("seed") = py::none(), py::arg("threads") = py::none(), py::arg("edition") = "full",
      py::arg("size") = py::make_tuple(1024, 768));
  bindCommands(simulation);
  bindRecordings(simulation);
  bindState(simulation);
}
