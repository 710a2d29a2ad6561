// Turning Simulation's arguments into the command line the program reads.
#include "arguments.h"

#include <cstdint>
#include <limits>
#include <optional>

#include "base/command_line.h"

namespace py = pybind11;

namespace zellnetz {

namespace {

// Largest side of the window, as the batch driver allows.
constexpr int kMaxSide = 16384;

// Narrows pathArgument to str: bytes and path objects, which a file name may be, are refused here.
// The encoding and the null character check are shared with it.
std::string textArgument(const py::handle& value, const char* what) {
  if (!py::isinstance<py::str>(value))
    throw py::type_error(std::string(what) + " must be a str, not " +
                         std::string(py::str(value.get_type().attr("__name__"))));
  return pathArgument(value, what);
}

// "p 50 x 2" or ["p", "50", "x", "2"]: one option letter or value each.
std::vector<std::string> optionWords(const py::handle& options) {
  std::vector<std::string> words;
  // The str case must come first, since a str is a sequence too: the loop below would take "p 50"
  // character by character.
  if (py::isinstance<py::str>(options)) {
    // Python's split() without an argument cuts at runs of white space and yields no empty words,
    // so "" gives no options at all. Only the list form needs the test for empty words.
    for (const py::handle word : options.attr("split")())
      words.push_back(textArgument(word, "options"));
    return words;
  }
  if (!py::isinstance<py::sequence>(options))
    throw py::type_error("options must be a str such as \"p 50 x 2\" or a list of str");
  for (const py::handle word : options) {
    const std::string text = textArgument(word, "every option");
    if (text.empty()) throw py::value_error("an option must not be empty");
    words.push_back(text);
  }
  return words;
}

std::optional<std::uint32_t> seedArgument(const py::handle& seed) {
  if (seed.is_none()) return std::nullopt;
  // Python's bool is a subclass of int; without the second test True would pass as seed 1.
  if (!py::isinstance<py::int_>(seed) || py::isinstance<py::bool_>(seed))
    throw py::type_error("seed must be an int or None");
  // Read with 64 bits so that -1 or 4294967296 arrives whole and is refused with its own value in
  // the message, instead of wrapping round to a valid seed.
  const auto value = seed.cast<long long>();
  if (value < 0 || value > std::numeric_limits<std::uint32_t>::max())
    throw py::value_error("seed must lie between 0 and 4294967295, not " + std::to_string(value));
  return static_cast<std::uint32_t>(value);
}

// "--threads=N" for a count, as the program reads it; nothing for None (the
// program's default: the machine's hardware threads, at most 8).
std::optional<std::string> threadsParameter(const py::handle& threads) {
  if (threads.is_none()) return std::nullopt;
  if (!py::isinstance<py::int_>(threads) || py::isinstance<py::bool_>(threads))
    throw py::type_error("threads must be an int or None");
  const auto count = threads.cast<long long>();
  // Tested before the text is made, so the parameter that sessionSettings appends holds a count
  // from 1 to kMostThreads.
  if (count < 1 || count > kMostThreads)
    throw py::value_error("threads must lie between 1 and " + std::to_string(kMostThreads) +
                          ", not " + std::to_string(count));
  return std::string(kThreadsOption) + std::to_string(count);
}

// The caller stores the address of the result, so the reference must be to an edition that
// outlives the session. The comparison is exact: "Full" is refused.
const Edition& editionArgument(const py::handle& edition) {
  const std::string name = textArgument(edition, "edition");
  if (name == "full") return Edition::full();
  if (name == "basic") return Edition::basic();
  throw py::value_error("edition must be \"full\" or \"basic\", not \"" + name + "\"");
}

void takeSize(const py::handle& size, SessionSettings& settings) {
  const auto wrong = [] {
    return py::value_error("size must be a pair (width, height) of pixels, each 1 to " +
                           std::to_string(kMaxSide));
  };
  // A str has a length and items as well, so it is ruled out by type. The length is asked last,
  // once the object is known to be a sequence.
  if (!py::isinstance<py::sequence>(size) || py::isinstance<py::str>(size) || py::len(size) != 2)
    throw wrong();
  const auto pair = py::reinterpret_borrow<py::sequence>(size);
  for (const py::handle side : pair) {
    if (!py::isinstance<py::int_>(side)) throw wrong();
    const auto pixels = side.cast<long long>();
    if (pixels < 1 || pixels > kMaxSide) throw wrong();
  }
  // Written only after both sides passed, so a refused size leaves the settings as they were; the
  // limit also makes the cast to int lossless.
  settings.width = pair[0].cast<int>();
  settings.height = pair[1].cast<int>();
}

}  // namespace

std::string pathArgument(const py::handle& value, const char* what) {
  if (!py::isinstance<py::str>(value) && !py::isinstance<py::bytes>(value) &&
      !py::hasattr(value, "__fspath__"))
    throw py::type_error(std::string(what) +
                         " must be a file name (str, bytes or os.PathLike), not " +
                         std::string(py::str(value.get_type().attr("__name__"))));
  // os.fsencode resolves __fspath__, encodes a str in the file system's encoding and hands bytes
  // through, so the three kinds of argument meet in one form here.
  const py::bytes encoded = py::module_::import("os").attr("fsencode")(value);
  std::string bytes = encoded;
  // C file functions end a name at its first null byte: "a\0b" would otherwise quietly mean the
  // file "a".
  if (bytes.find('\0') != std::string::npos)
    throw py::value_error(std::string(what) + " must not contain a null character");
  return bytes;
}

// Builds the parameters in command line order: caption, net and input by position, then the option
// words, then the thread count. Seed, edition and size travel beside them as settings of their
// own. The first argument that is refused throws, and no settings come back.
SessionSettings sessionSettings(const SimulationArguments& arguments) {
  SessionSettings settings;
  settings.parameters.push_back(textArgument(arguments.caption, "caption"));
  settings.parameters.push_back(pathArgument(arguments.net, "net"));
  settings.parameters.push_back(pathArgument(arguments.input, "input"));
  for (std::string& word : optionWords(arguments.options))
    settings.parameters.push_back(std::move(word));
  if (auto threads = threadsParameter(arguments.threads))
    settings.parameters.push_back(std::move(*threads));
  settings.seed = seedArgument(arguments.seed);
  settings.edition = &editionArgument(arguments.edition);
  takeSize(arguments.size, settings);
  return settings;
}

}  // namespace zellnetz
