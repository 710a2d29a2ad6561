// Writes a random net description file and an input file that stimulates it
// periodically, for load and run benchmarks.
//
//   generate_net [--cells=N] [--connections=K] [--delay=MIN-MAX]
//                [--inhibitory=SHARE] [--plastic] [--seed=S]
//                [--steps=T] [--period=P] [--net=FILE] [--input=FILE]
//
// Every cell gets K connections to cells drawn at random; SHARE of the
// weights are negative. Every P steps up to T, ten random cells are
// stimulated; the input ends with a stop marker halfway and an end marker.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>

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
    } else if (startsWith(arg, "--net=", v)) {
      s.netFile = v;
    } else if (startsWith(arg, "--input=", v)) {
      s.inputFile = v;
    } else {
      std::fprintf(stderr, "generate_net: unknown argument %s\n", argv[i]);
      std::exit(2);
    }
  }
  if (s.cells == 0 || s.delayMin > s.delayMax || s.period == 0) {
    std::fprintf(stderr, "generate_net: need cells > 0, delay MIN <= MAX, period > 0\n");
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

void writeNet(const Settings& s, std::mt19937& random) {
  LineFile out(s.netFile);
  std::uniform_int_distribution<std::uint32_t> target(0, s.cells - 1);
  std::uniform_int_distribution<std::int32_t> delay(s.delayMin, s.delayMax);
  std::uniform_int_distribution<std::int32_t> weight(10, 100);  // hundredths
  std::bernoulli_distribution negative(s.inhibitory);
  // Cells on a grid 4 columns and 2 rows apart.
  const std::uint32_t perRow = 200;
  for (std::uint32_t cell = 0; cell < s.cells; ++cell) {
    out.text("z ").text(cellName(cell)).text(" ");
    out.integer(2 + 2 * (cell / perRow)).text(" ").integer(4 + 4 * (cell % perRow)).endLine();
    for (std::uint32_t k = 0; k < s.connections; ++k) {
      const std::int32_t w = weight(random);
      out.text("c ").text(cellName(target(random))).text(" ");
      out.hundredths(negative(random) ? -w : w).text(" ").integer(delay(random)).endLine();
    }
  }
  // Defaults for every cell and connection, after all of them.
  out.text("f").endLine();
  out.text("s 1.0").endLine();
  out.text("a 0.9").endLine();
  out.text("r 2").endLine();
  if (s.plastic) {
    out.text("v 0.5").endLine();
    out.text("g 0.95").endLine();
    out.text("h 0.1").endLine();
    out.text("m 2.0").endLine();
    out.text("l 0.05").endLine();
    out.text("x 3").endLine();
  }
}

void writeInput(const Settings& s, std::mt19937& random) {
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
