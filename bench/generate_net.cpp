// Writes a random net description file and an input file that stimulates it
// periodically, for load and run benchmarks.
//
//   generate_net [--cells=N] [--connections=K] [--delay=MIN-MAX]
//                [--inhibitory=SHARE] [--plastic] [--seed=S]
//                [--steps=T] [--period=P] [--net=FILE] [--input=FILE]
//                [--weights=MIN-MAX] [--rotation=R] [--brian=FILE]
//
// Every cell gets K connections to cells drawn at random, with weights of
// MIN to MAX hundredths; SHARE of the weights are negative. Every P steps up
// to T, ten random cells are stimulated; the input ends with a stop marker
// halfway and an end marker. With --rotation=R instead, every step t up to T
// stimulates the cells whose number is t modulo R (so 1/R of the cells fire
// each step while the weights are too small to drive the net), and the input
// ends with the end marker only. --brian writes the same connections as
// binary arrays for bench/brian2_bench.py: uint32 cells, uint32 connections,
// then int32 sources, int32 targets, float64 weights, int32 delays (cell
// numbers as generated, little endian).
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Settings {
  std::uint32_t cells = 1000;
  std::uint32_t connections = 10;
  std::int32_t delayMin = 1;
  std::int32_t delayMax = 5;
  double inhibitory = 0.2;
  bool plastic = false;
  std::uint32_t seed = 1;
  std::uint32_t steps = 1000;
  std::uint32_t period = 10;
  std::uint32_t rotation = 0;
  std::int32_t weightMin = 10;
  std::int32_t weightMax = 100;
  std::string brianFile;
  std::string netFile = "net.txt";
  std::string inputFile = "input.txt";
};

bool startsWith(std::string_view text, std::string_view prefix, std::string_view& rest) {
  if (text.substr(0, prefix.size()) != prefix) return false;
  rest = text.substr(prefix.size());
  return true;
}

template <class T>
T number(std::string_view text) {
  T value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) {
    std::fprintf(stderr, "generate_net: not a number: %.*s\n", static_cast<int>(text.size()),
                 text.data());
    std::exit(2);
  }
  return value;
}

Settings readSettings(int argc, char** argv) {
  Settings s;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    std::string_view v;
    if (startsWith(arg, "--cells=", v)) {
      s.cells = number<std::uint32_t>(v);
    } else if (startsWith(arg, "--connections=", v)) {
      s.connections = number<std::uint32_t>(v);
    } else if (startsWith(arg, "--delay=", v)) {
      const auto dash = v.find('-');
      s.delayMin = number<std::int32_t>(v.substr(0, dash));
      s.delayMax = dash == v.npos ? s.delayMin : number<std::int32_t>(v.substr(dash + 1));
    } else if (startsWith(arg, "--inhibitory=", v)) {
      s.inhibitory = number<double>(v);
    } else if (arg == "--plastic") {
      s.plastic = true;
    } else if (startsWith(arg, "--seed=", v)) {
      s.seed = number<std::uint32_t>(v);
    } else if (startsWith(arg, "--steps=", v)) {
      s.steps = number<std::uint32_t>(v);
    } else if (startsWith(arg, "--period=", v)) {
      s.period = number<std::uint32_t>(v);
    } else if (startsWith(arg, "--rotation=", v)) {
      s.rotation = number<std::uint32_t>(v);
    } else if (startsWith(arg, "--weights=", v)) {
      const auto dash = v.find('-');
      s.weightMin = number<std::int32_t>(v.substr(0, dash));
      s.weightMax = dash == v.npos ? s.weightMin : number<std::int32_t>(v.substr(dash + 1));
    } else if (startsWith(arg, "--brian=", v)) {
      s.brianFile = v;
    } else if (startsWith(arg, "--net=", v)) {
      s.netFile = v;
    } else if (startsWith(arg, "--input=", v)) {
      s.inputFile = v;
    } else {
      std::fprintf(stderr, "generate_net: unknown argument %s\n", argv[i]);
      std::exit(2);
    }
  }
  if (s.cells == 0 || s.delayMin > s.delayMax || s.period == 0 || s.weightMin < 0 ||
      s.weightMin > s.weightMax) {
    std::fprintf(stderr,
                 "generate_net: need cells > 0, delay MIN <= MAX, period > 0, "
                 "0 <= weight MIN <= MAX\n");
    std::exit(2);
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

void writeNet(const Settings& s, std::mt19937& random) {
  LineFile out(s.netFile);
  Connections brian;
  std::uniform_int_distribution<std::uint32_t> target(0, s.cells - 1);
  std::uniform_int_distribution<std::int32_t> delay(s.delayMin, s.delayMax);
  std::uniform_int_distribution<std::int32_t> weight(s.weightMin, s.weightMax);  // hundredths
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
      const std::int32_t w = negative(random) ? -magnitude : magnitude;
      const std::int32_t d = delay(random);
      out.text("c ").text(cellName(to)).text(" ");
      out.hundredths(w).text(" ").integer(d).endLine();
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
  if (s.plastic) {
    out.text("v 0.5").endLine();
    out.text("g 0.95").endLine();
    out.text("h 0.1").endLine();
    // Every weight shrinks a little each step and learns on arrival, with
    // a bound that keeps the net driven by its stimuli.
    out.text("i 0.999").endLine();
    out.text("m 0.05").endLine();
    out.text("l 0.001").endLine();
    out.text("x 3").endLine();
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
