// Writes a random net description file and an input file that stimulates it
// periodically, for load and run benchmarks (usage text below, or --help).
//
// Every cell gets K connections to cells drawn at random, with weights of
// MIN to MAX hundredths; SHARE of the weights are negative, with magnitudes
// from --inhibitory-weights when given. Every P steps up
// to T, ten random cells are stimulated; the input ends with a stop marker
// halfway and an end marker. With --rotation=R instead, every step t up to T
// stimulates the cells whose number is t modulo R (so 1/R of the cells fire
// each step while the weights are too small to drive the net), and the input
// ends with the end marker only. --brian writes the same connections as
// binary arrays for bench/brian2_bench.py: uint32 cells, uint32 connections,
// then int32 sources, int32 targets, float64 weights, int32 delays (cell
// numbers as generated, little endian). --plastic=factor gives every
// connection a per-step weight factor and learning on arrival; --plastic=target
// the same with a negative plasticity step, so that every weight follows the
// rule that reads its target's state each step.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* kUsage =
    "usage: generate_net [OPTIONS]\n"
    "Writes a random net description file and an input file for benchmarks.\n"
    "  --cells=N                 cells (default 1000)\n"
    "  --connections=K           outgoing connections per cell (default 10)\n"
    "  --delay=MIN-MAX           delays drawn from MIN..MAX (default 1-5)\n"
    "  --weights=MIN-MAX         weight magnitudes in hundredths (default 10-100)\n"
    "  --inhibitory=SHARE        share of negative weights (default 0.2)\n"
    "  --inhibitory-weights=MIN-MAX  magnitudes of the negative weights in\n"
    "                            hundredths (default: those of --weights)\n"
    "  --plastic[=factor|target] learning on every connection; \"factor\" (the\n"
    "                            default) scales every weight by a fixed factor\n"
    "                            each step, \"target\" by a factor that reads the\n"
    "                            target cell's state\n"
    "  --per-connection          the learning values of --plastic after every\n"
    "                            connection instead of once for all\n"
    "  --seed=S                  seed of the generator (default 1)\n"
    "  --steps=T                 last step of the input file (default 1000)\n"
    "  --period=P                ten random stimuli every P steps (default 10)\n"
    "  --rotation=R              instead: every step t stimulates the cells whose\n"
    "                            number is t modulo R\n"
    "  --net=FILE                net file (default net.txt)\n"
    "  --input=FILE              input file (default input.txt)\n"
    "  --brian=FILE              also the connections as binary arrays for\n"
    "                            bench/brian2_bench.py\n"
    "  --help                    this text\n";

enum class Plasticity { None, Factor, Target };

struct Settings {
  std::uint32_t cells = 1000;
  std::uint32_t connections = 10;
  std::int32_t delayMin = 1;
  std::int32_t delayMax = 5;
  double inhibitory = 0.2;
  Plasticity plastic = Plasticity::None;
  bool perConnection = false;
  std::uint32_t seed = 1;
  std::uint32_t steps = 1000;
  std::uint32_t period = 10;
  std::uint32_t rotation = 0;
  std::int32_t weightMin = 10;
  std::int32_t weightMax = 100;
  std::int32_t inhibitoryMin = -1;  // -1: the magnitudes of --weights
  std::int32_t inhibitoryMax = -1;
  std::string brianFile;
  std::string netFile = "net.txt";
  std::string inputFile = "input.txt";
};

bool startsWith(std::string_view text, std::string_view prefix, std::string_view& rest) {
  if (text.substr(0, prefix.size()) != prefix) return false;
  rest = text.substr(prefix.size());
  return true;
}

[[noreturn]] void fail(const char* message, std::string_view detail) {
  std::fprintf(stderr, "generate_net: %s%.*s\n%s", message, static_cast<int>(detail.size()),
               detail.data(), kUsage);
  std::exit(2);
}

template <class T>
T number(std::string_view text) {
  T value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) fail("not a number: ", text);
  return value;
}

// MIN-MAX, or one number for both.
template <class T>
void range(std::string_view text, T& min, T& max) {
  const auto dash = text.find('-');
  min = number<T>(text.substr(0, dash));
  max = dash == text.npos ? min : number<T>(text.substr(dash + 1));
}

Plasticity plasticity(std::string_view text) {
  if (text.empty() || text == "factor") return Plasticity::Factor;
  if (text == "target") return Plasticity::Target;
  fail("--plastic takes factor or target, not ", text);
}

Settings readSettings(int argc, char** argv) {
  Settings s;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    std::string_view v;
    if (arg == "--help") {
      std::fputs(kUsage, stdout);
      std::exit(0);
    } else if (startsWith(arg, "--cells=", v)) {
      s.cells = number<std::uint32_t>(v);
    } else if (startsWith(arg, "--connections=", v)) {
      s.connections = number<std::uint32_t>(v);
    } else if (startsWith(arg, "--delay=", v)) {
      range(v, s.delayMin, s.delayMax);
    } else if (startsWith(arg, "--inhibitory=", v)) {
      s.inhibitory = number<double>(v);
    } else if (startsWith(arg, "--inhibitory-weights=", v)) {
      range(v, s.inhibitoryMin, s.inhibitoryMax);
    } else if (arg == "--plastic") {
      s.plastic = Plasticity::Factor;
    } else if (startsWith(arg, "--plastic=", v)) {
      s.plastic = plasticity(v);
    } else if (arg == "--per-connection") {
      s.perConnection = true;
    } else if (startsWith(arg, "--seed=", v)) {
      s.seed = number<std::uint32_t>(v);
    } else if (startsWith(arg, "--steps=", v)) {
      s.steps = number<std::uint32_t>(v);
    } else if (startsWith(arg, "--period=", v)) {
      s.period = number<std::uint32_t>(v);
    } else if (startsWith(arg, "--rotation=", v)) {
      s.rotation = number<std::uint32_t>(v);
    } else if (startsWith(arg, "--weights=", v)) {
      range(v, s.weightMin, s.weightMax);
    } else if (startsWith(arg, "--brian=", v)) {
      s.brianFile = v;
    } else if (startsWith(arg, "--net=", v)) {
      s.netFile = v;
    } else if (startsWith(arg, "--input=", v)) {
      s.inputFile = v;
    } else {
      fail("unknown argument ", arg);
    }
  }
  if (s.inhibitoryMin < 0) {
    s.inhibitoryMin = s.weightMin;
    s.inhibitoryMax = s.weightMax;
  }
  if (s.cells == 0 || s.delayMin > s.delayMax || s.period == 0 || s.weightMin < 0 ||
      s.weightMin > s.weightMax || s.inhibitoryMin > s.inhibitoryMax) {
    fail("need cells > 0, delay MIN <= MAX, period > 0, 0 <= weight MIN <= MAX", "");
  }
  return s;
}

// Buffered output of CR LF lines.
class LineFile {
 public:
  explicit LineFile(const std::string& path) : file_(std::fopen(path.c_str(), "wb")) {
    if (!file_) {
      std::perror(path.c_str());
      std::exit(1);
    }
    buffer_.reserve(kFlushAt + 256);
  }
  ~LineFile() {
    flush();
    if (std::fclose(file_) != 0) std::perror("generate_net");
  }
  LineFile& text(std::string_view t) {
    buffer_.append(t);
    return *this;
  }
  LineFile& integer(std::int64_t value) {
    char digits[24];
    auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    buffer_.append(digits, end);
    return *this;
  }
  // A weight with two decimals, written as the net format reads it.
  LineFile& hundredths(std::int32_t value) {
    if (value < 0) buffer_.push_back('-');
    const std::int32_t magnitude = value < 0 ? -value : value;
    integer(magnitude / 100).text(".");
    const std::int32_t rest = magnitude % 100;
    if (rest < 10) buffer_.push_back('0');
    return integer(rest);
  }
  void endLine() {
    buffer_.append("\r\n");
    if (buffer_.size() >= kFlushAt) flush();
  }

 private:
  static constexpr std::size_t kFlushAt = 1 << 20;
  void flush() {
    if (std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size()) {
      std::perror("generate_net");
      std::exit(1);
    }
    buffer_.clear();
  }
  std::FILE* file_;
  std::string buffer_;
};

// Six characters of base 36 name up to 2,176,782,336 cells.
std::string cellName(std::uint32_t index) {
  static constexpr char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::string name = "N";
  char reversed[8];
  int length = 0;
  do {
    reversed[length++] = kDigits[index % 36];
    index /= 36;
  } while (index > 0 && length < 5);
  while (length > 0) name.push_back(reversed[--length]);
  return name;
}

// The connections for the Brian2 benchmark, collected while the net is
// written.
struct Connections {
  std::vector<std::int32_t> sources;
  std::vector<std::int32_t> targets;
  std::vector<double> weights;
  std::vector<std::int32_t> delays;
};

template <class T>
void writeArray(std::FILE* file, const std::vector<T>& values) {
  if (std::fwrite(values.data(), sizeof(T), values.size(), file) != values.size()) {
    std::perror("generate_net");
    std::exit(1);
  }
}

void writeBrian(const std::string& path, std::uint32_t cells, const Connections& c) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    std::perror(path.c_str());
    std::exit(1);
  }
  const std::vector<std::uint32_t> header{cells, static_cast<std::uint32_t>(c.sources.size())};
  writeArray(file, header);
  writeArray(file, c.sources);
  writeArray(file, c.targets);
  writeArray(file, c.weights);
  writeArray(file, c.delays);
  if (std::fclose(file) != 0) {
    std::perror(path.c_str());
    std::exit(1);
  }
}

// The learning values of a connection of the plastic nets: per-step factor,
// bound, increment and pairing window.
void writeConnectionLearning(LineFile& out) {
  out.text("i 0.999").endLine();
  out.text("m 0.5").endLine();
  out.text("l 0.0001").endLine();
  out.text("x 5").endLine();
}

void writeNet(const Settings& s, std::mt19937& random) {
  LineFile out(s.netFile);
  Connections brian;
  std::uniform_int_distribution<std::uint32_t> target(0, s.cells - 1);
  std::uniform_int_distribution<std::int32_t> delay(s.delayMin, s.delayMax);
  std::uniform_int_distribution<std::int32_t> weight(s.weightMin, s.weightMax);  // hundredths
  std::uniform_int_distribution<std::int32_t> inhibitoryWeight(s.inhibitoryMin, s.inhibitoryMax);
  const bool ownInhibitory = s.inhibitoryMin != s.weightMin || s.inhibitoryMax != s.weightMax;
  std::bernoulli_distribution negative(s.inhibitory);
  // Cells on a grid 4 columns and 2 rows apart.
  const std::uint32_t perRow = 200;
  for (std::uint32_t cell = 0; cell < s.cells; ++cell) {
    out.text("z ").text(cellName(cell)).text(" ");
    out.integer(2 + 2 * (cell / perRow)).text(" ").integer(4 + 4 * (cell % perRow)).endLine();
    for (std::uint32_t k = 0; k < s.connections; ++k) {
      // Drawn in the order of earlier versions, so the same seed gives the
      // same net.
      const std::int32_t magnitude = weight(random);
      const std::uint32_t to = target(random);
      const bool inhibitory = negative(random);
      // Nets without their own inhibitory range draw nothing more.
      const std::int32_t w = !inhibitory     ? magnitude
                             : ownInhibitory ? -inhibitoryWeight(random)
                                             : -magnitude;
      const std::int32_t d = delay(random);
      out.text("c ").text(cellName(to)).text(" ");
      out.hundredths(w).text(" ").integer(d).endLine();
      if (s.perConnection && s.plastic != Plasticity::None) writeConnectionLearning(out);
      if (!s.brianFile.empty()) {
        brian.sources.push_back(static_cast<std::int32_t>(cell));
        brian.targets.push_back(static_cast<std::int32_t>(to));
        brian.weights.push_back(w / 100.0);
        brian.delays.push_back(d);
      }
    }
  }
  if (!s.brianFile.empty()) writeBrian(s.brianFile, s.cells, brian);
  // Defaults for every cell and connection, after all of them.
  out.text("f").endLine();
  out.text("s 1.0").endLine();
  out.text("a 0.9").endLine();
  out.text("r 2").endLine();
  if (s.plastic != Plasticity::None) {
    out.text("v 0.5").endLine();
    out.text("g 0.95").endLine();
    // A negative plasticity step puts every connection on the rule that
    // reads its target's state each step.
    out.text(s.plastic == Plasticity::Target ? "h -0.1" : "h 0.1").endLine();
    // Every weight shrinks a little each step and learns on arrival.
    if (!s.perConnection) writeConnectionLearning(out);
  }
}

void writeRotatingInput(const Settings& s) {
  LineFile out(s.inputFile);
  for (std::uint32_t step = 0; step <= s.steps; ++step) {
    for (std::uint32_t cell = step % s.rotation; cell < s.cells; cell += s.rotation) {
      out.text(cellName(cell)).text(" ").integer(step).endLine();
    }
  }
  out.text(".").endLine();
}

void writeInput(const Settings& s, std::mt19937& random) {
  if (s.rotation != 0) {
    writeRotatingInput(s);
    return;
  }
  LineFile out(s.inputFile);
  std::uniform_int_distribution<std::uint32_t> cell(0, s.cells - 1);
  bool stopWritten = false;
  for (std::uint32_t step = 0; step <= s.steps; step += s.period) {
    if (!stopWritten && step >= s.steps / 2) {
      out.text("*** ").integer(step).endLine();
      stopWritten = true;
    }
    for (int i = 0; i < 10; ++i) {
      out.text(cellName(cell(random))).text(" ").integer(step).endLine();
    }
  }
  out.text(".").endLine();
}

}  // namespace

int main(int argc, char** argv) {
  const Settings settings = readSettings(argc, argv);
  std::mt19937 random(settings.seed);
  writeNet(settings, random);
  writeInput(settings, random);
  return 0;
}
