// Checking a net description file line by line against what loading made of it.
#include "shell/net_check.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <optional>
#include <string_view>

#include "net/net_format.h"
#include "net/text_file_reader.h"
#include "net/tokenizer.h"
#include "shell/number_check.h"

namespace zellnetz {

namespace {

// Loading compares a looked-up name cut to this length.
constexpr std::size_t kLookupLength = 10;
// Longest part of a target name that a warning repeats.
constexpr std::size_t kShownNameLength = 64;
constexpr std::size_t kMaxFields = 3;

enum class FieldKind { Name, Integer, Real };

// The fields after the key word that loading reads for a key.
struct KeyFields {
  std::array<FieldKind, kMaxFields> kinds{};
  std::size_t count = 0;
};

std::optional<KeyFields> fieldsOfKey(char key) {
  using enum FieldKind;
  if (key == 'z') return KeyFields{{Name, Integer, Integer}, 3};
  if (key == 'c') return KeyFields{{Name, Real, Integer}, 3};
  if (key == 'f') return KeyFields{};
  if (const CellFieldRow* field = cellFieldOfKey(key)) {
    return KeyFields{{field->isInteger ? Integer : Real}, 1};
  }
  if (const ConnectionFieldRow* field = connectionFieldOfKey(key)) {
    return KeyFields{{field->isInteger ? Integer : Real}, 1};
  }
  return std::nullopt;
}

NumberKind numberKind(FieldKind kind) {
  return kind == FieldKind::Integer ? NumberKind::Integer : NumberKind::Real;
}

bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool isLower(char c) { return c >= 'a' && c <= 'z'; }

bool isValidInteger(std::string_view word) {
  if (word.empty()) return false;
  bool malformed = false;
  readInt(word, malformed);
  return !malformed;
}

// Would be a key line with a lower-case first letter: a one-letter key word
// with its first field, or every field present and valid ("S 100", "Z A 1 2").
bool looksLikeUpperCaseKeyLine(std::string_view line) {
  const char key = static_cast<char>(line[0] - 'A' + 'a');
  const std::optional<KeyFields> fields = fieldsOfKey(key);
  if (!fields) return false;
  const std::string_view keyWord = nextWord(line);
  if (fields->count == 0) return keyWord.size() == 1;
  std::string_view rest = line;
  bool allValid = true;
  bool firstPresent = false;
  for (std::size_t i = 0; i < fields->count; ++i) {
    if (fields->kinds[i] == FieldKind::Name) {
      const bool present = !nextWord(rest).empty();
      allValid = allValid && present;
      firstPresent = firstPresent || (i == 0 && present);
      continue;
    }
    const NumberRead read = readNumber(rest, numberKind(fields->kinds[i]));
    allValid = allValid && read.present && read.warning.empty();
    firstPresent = firstPresent || (i == 0 && read.present);
  }
  return allValid || (keyWord.size() == 1 && firstPresent);
}

// A record of an input file: a name, then a valid step number ("A 0",
// "*** 12"); comment lines that begin with a sign are not taken for one.
bool looksLikeInputRecord(std::string_view line) {
  const std::string_view name = nextWord(line);
  if (name.empty()) return false;
  const auto first = static_cast<unsigned char>(name[0]);
  const bool nameLike = std::isalnum(first) != 0 || first >= 0x80 || name == "***";
  return nameLike && isValidInteger(nextWord(line));
}

// A connection whose line left its weight or delay unset; loading may
// still fill them from a later "w" or "d" line.
struct OpenConnection {
  std::uint64_t line;
  std::string target;
  std::size_t index;  // in line order among the connections made
  std::int32_t cell;  // whose list it joined
  std::uint64_t block;
  bool weightUnset;
  bool delayUnset;
};

class NetFileCheck {
 public:
  NetFileCheck(const std::string& path, const Net& net) : path_(path), net_(net) {}

  FileResult<std::vector<CheckWarning>> run();

 private:
  using LineHandler = void (NetFileCheck::*)(std::string_view line, std::uint64_t number);
  FileStatus readAll(LineHandler handler);
  void checkLine(std::string_view line, std::uint64_t number);
  void checkNumbers(std::string_view line, std::uint64_t number);
  void followConnections(std::string_view line, std::uint64_t number);
  void addConnection(std::string_view rest, std::uint64_t number);
  void selectCell(std::int32_t cell);
  void warnOfUnsetCells();
  void warnOfUnsetConnections();
  void warn(std::uint64_t line, std::string text) {
    warnings_.push_back({path_, line, std::move(text)});
  }

  const std::string& path_;
  const Net& net_;
  std::vector<CheckWarning> warnings_;
  std::vector<std::uint64_t> cellLines_;  // line of each cell, file order
  std::uint64_t firstRecordLine_ = 0;
  bool defaultsMode_ = false;

  // The connection lines as loading follows them.
  std::int32_t currentCell_ = kNoCell;
  bool hasCurrentConnection_ = false;
  std::size_t connectionsMade_ = 0;
  std::size_t weightsFilledUpTo_ = 0;
  std::size_t delaysFilledUpTo_ = 0;
  std::vector<OpenConnection> open_;
  // The block of connection lines that makes up each cell's list (0: none);
  // an earlier block of the cell is dropped by loading.
  std::vector<std::uint64_t> blockOfCell_;
  std::uint64_t blocks_ = 0;
};

FileStatus NetFileCheck::readAll(LineHandler handler) {
  auto reader = TextFileReader::open(path_);
  if (!reader) return reader.error();
  std::string line;
  std::uint64_t number = 0;
  while (!reader->atEnd()) {
    if (FileStatus failure = reader->readLine(line)) return failure;
    ++number;
    if (!line.empty()) (this->*handler)(line, number);
  }
  return std::nullopt;
}

FileResult<std::vector<CheckWarning>> NetFileCheck::run() {
  if (FileStatus failure = readAll(&NetFileCheck::checkLine)) return *failure;
  if (cellLines_.empty() && firstRecordLine_ > 0) {
    // The other warnings would only repeat that the file is not a net.
    warnings_.clear();
    warn(firstRecordLine_,
         "sieht aus wie eine Eingabedatei (Name und Takt je Eintrag): "
         "Netz- und Eingabedatei vertauscht?");
    return std::move(warnings_);
  }
  // Pass 2 of loading begins with the last cell current, in the mode that
  // the cell lines left.
  if (!cellLines_.empty() && net_.cellCount() > 0) currentCell_ = 0;
  blockOfCell_.assign(net_.cellCount(), 0);
  if (FileStatus failure = readAll(&NetFileCheck::followConnections)) return *failure;
  if (net_.cellCount() == 0) warn(0, "das Netz hat keine Zelle");
  warnOfUnsetCells();
  warnOfUnsetConnections();
  std::stable_sort(warnings_.begin(), warnings_.end(),
                   [](const CheckWarning& a, const CheckWarning& b) { return a.line < b.line; });
  return std::move(warnings_);
}

void NetFileCheck::checkLine(std::string_view line, std::uint64_t number) {
  if (firstRecordLine_ == 0 && looksLikeInputRecord(line)) firstRecordLine_ = number;
  const char key = line[0];
  if (isUpper(key)) {
    if (looksLikeUpperCaseKeyLine(line)) {
      warn(number, "Zeile beginnt mit großem " + quoted(std::string_view(&key, 1)) +
                       " und gilt darum als Kommentar");
    }
    return;
  }
  if (!isLower(key)) return;
  if (!fieldsOfKey(key)) {
    warn(number, "unbekannter Schlüssel " + quoted(std::string_view(&key, 1)) +
                     ": die Zeile wird übersprungen");
    return;
  }
  if (key == 'z') {
    cellLines_.push_back(number);
    defaultsMode_ = false;
  } else if (key == 'f') {
    defaultsMode_ = true;
  }
  checkNumbers(line, number);
}

void NetFileCheck::checkNumbers(std::string_view line, std::uint64_t number) {
  const std::optional<KeyFields> fields = fieldsOfKey(line[0]);
  std::string_view rest = line;
  nextWord(rest);
  for (std::size_t i = 0; i < fields->count; ++i) {
    if (fields->kinds[i] == FieldKind::Name) {
      nextWord(rest);
      continue;
    }
    NumberRead read = readNumber(rest, numberKind(fields->kinds[i]));
    if (!read.warning.empty()) warn(number, std::move(read.warning));
  }
}

void NetFileCheck::selectCell(std::int32_t cell) {
  currentCell_ = cell;
  hasCurrentConnection_ = false;
}

// Follows pass 2 of loading: which connection lines make a connection,
// which cell's list each joins, and which "w" and "d" lines fill them.
void NetFileCheck::followConnections(std::string_view line, std::uint64_t number) {
  const char key = line[0];
  std::string_view rest = line;
  nextWord(rest);
  if (key == 'z') {
    defaultsMode_ = false;
    selectCell(net_.findCell(nextWord(rest).substr(0, kLookupLength)));
  } else if (key == 'f') {
    defaultsMode_ = true;
  } else if (key == 'c') {
    if (!defaultsMode_ && currentCell_ != kNoCell) addConnection(rest, number);
  } else if (const ConnectionFieldRow* field = connectionFieldOfKey(key)) {
    if (field->fileWide) {
      const NumberRead read =
          readNumber(rest, field->isInteger ? NumberKind::Integer : NumberKind::Real);
      std::size_t& filledUpTo = key == 'w' ? weightsFilledUpTo_ : delaysFilledUpTo_;
      if (read.value != -1.0) filledUpTo = connectionsMade_;
      selectCell(kNoCell);
    } else if (defaultsMode_) {
      selectCell(kNoCell);
    }
  }
}

void NetFileCheck::addConnection(std::string_view rest, std::uint64_t number) {
  const std::string_view target = nextWord(rest);
  const NumberRead weight = readNumber(rest, NumberKind::Real);
  const NumberRead delay = readNumber(rest, NumberKind::Integer);
  std::uint64_t& block = blockOfCell_[static_cast<std::size_t>(currentCell_)];
  // A new block of connection lines replaces the cell's earlier list.
  if (!hasCurrentConnection_) block = ++blocks_;
  hasCurrentConnection_ = true;
  const std::size_t index = connectionsMade_++;
  if (weight.value != -1.0 && delay.value != -1.0) return;
  open_.push_back({number, std::string(target.substr(0, kShownNameLength)), index, currentCell_,
                   block, weight.value == -1.0, delay.value == -1.0});
}

void NetFileCheck::warnOfUnsetCells() {
  // Loading made one cell per cell line; the net holds them newest first.
  if (cellLines_.size() != net_.cellCount()) return;
  for (std::size_t i = 0; i < cellLines_.size(); ++i) {
    const Cell& cell = net_.cell(cellLines_.size() - 1 - i);
    std::vector<std::string> unset;
    if (cell.threshold == kUnsetReal) unset.emplace_back("Schwelle (s)");
    if (cell.decay == kUnsetReal) unset.emplace_back("Abklingfaktor (a)");
    if (cell.refractoryPeriod == kUnsetInt) unset.emplace_back("Refraktärzeit (r)");
    if (!unset.empty())
      warn(cellLines_[i], "Zelle " + quoted(cell.name) + " ohne " + listed(unset));
  }
}

void NetFileCheck::warnOfUnsetConnections() {
  for (const OpenConnection& connection : open_) {
    if (blockOfCell_[static_cast<std::size_t>(connection.cell)] != connection.block) continue;
    std::vector<std::string> unset;
    if (connection.weightUnset && connection.index >= weightsFilledUpTo_) {
      unset.emplace_back("Gewicht (w)");
    }
    if (connection.delayUnset && connection.index >= delaysFilledUpTo_) {
      unset.emplace_back("Verzögerung (d)");
    }
    if (!unset.empty()) {
      warn(connection.line,
           "Verbindung zu " + quoted(connection.target) + " ohne " + listed(unset));
    }
  }
}

}  // namespace

FileResult<std::vector<CheckWarning>> checkNetFile(const std::string& path, const Net& net) {
  return NetFileCheck(path, net).run();
}

}  // namespace zellnetz
