// Warnings about a net description file, from its lines and from what loading made of them.
#include "shell/check/net_check.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cctype>
#include <optional>

#include "base/text_sink.h"
#include "base/tokenizer.h"
#include "net/loader.h"
#include "net/net_format.h"
#include "net/number_format.h"
#include "shell/check/name_warnings.h"
#include "shell/check/number_check.h"

namespace zellnetz {

namespace {

// Longest part of a target name that a warning repeats.
constexpr std::size_t kShownNameLength = 64;
constexpr std::size_t kMaxFields = 3;

enum class FieldKind { Name, Integer, Real };

// The fields after the key word that loading reads for a key.
struct KeyFields {
  std::array<FieldKind, kMaxFields> kinds{};
  std::size_t count = 0;
};

std::optional<KeyFields> findFieldsOfKey(char key) {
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

// The same from a table made once: every line of the file asks.
const std::optional<KeyFields>& fieldsOfKey(char key) {
  static const auto kTable = [] {
    std::array<std::optional<KeyFields>, 256> table{};
    for (std::size_t byte = 0; byte < table.size(); ++byte) {
      table[byte] = findFieldsOfKey(static_cast<char>(byte));
    }
    return table;
  }();
  return kTable[static_cast<unsigned char>(key)];
}

// The text after the blanks and the word at the front of `text`.
std::string_view afterWord(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  while (i < text.size() && text[i] != ' ') ++i;
  return text.substr(i);
}

NumberKind numberKind(FieldKind kind) {
  return kind == FieldKind::Integer ? NumberKind::Integer : NumberKind::Real;
}

// A valid integer (see readInt) can begin with this character.
bool startsLikeInteger(char c) {
  return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '$' || c == 'x' || c == 'X';
}

bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool isLower(char c) { return c >= 'a' && c <= 'z'; }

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
  // Most lines are key lines, whose second word is no number.
  std::string_view step = afterWord(line);
  while (!step.empty() && step[0] == ' ') step.remove_prefix(1);
  if (step.empty() || !startsLikeInteger(step[0])) return false;
  const std::string_view name = nextWord(line);
  if (name.empty()) return false;
  const auto first = static_cast<unsigned char>(name[0]);
  const bool nameLike = std::isalnum(first) != 0 || first >= 0x80 || name == "***";
  return nameLike && isValidInteger(nextWord(line));
}

// Takes what a protocol would hold and keeps nothing.
class DiscardingSink final : public TextSink {
 public:
  FileStatus write(std::string_view /*bytes*/) override { return std::nullopt; }
};

}  // namespace

void NetFileCheck::lineRead(std::uint64_t line, std::string_view text, bool hasKey) {
  if (firstRecordLine_ == 0 && looksLikeInputRecord(text)) firstRecordLine_ = line;
  const char key = text[0];
  if (isUpper(key)) {
    if (looksLikeUpperCaseKeyLine(text)) {
      lineWarnings_.push_back({line, "Zeile beginnt mit großem " +
                                         quoted(std::string_view(&key, 1)) +
                                         " und gilt darum als Kommentar"});
    }
    return;
  }
  if (!isLower(key)) return;
  if (key == 'm' && hasKey) maxWeightLines_ = true;
  if (!hasKey) {
    lineWarnings_.push_back({line, "unbekannter Schlüssel " + quoted(std::string_view(&key, 1)) +
                                       ": die Zeile wird übersprungen"});
    return;
  }
  // The numbers of connection lines are judged in the second pass, where
  // loading reads them anyway.
  if (key != 'c') warnOfNumbers(line, text);
}

void NetFileCheck::warnOfNumbers(std::uint64_t line, std::string_view text) {
  const std::optional<KeyFields>& fields = fieldsOfKey(text[0]);
  assert(fields.has_value());
  std::string_view rest = afterWord(text);
  for (std::size_t i = 0; i < fields->count; ++i) {
    if (fields->kinds[i] == FieldKind::Name) {
      rest = afterWord(rest);
      continue;
    }
    std::string warning = numberWarning(rest, numberKind(fields->kinds[i]));
    if (!warning.empty()) lineWarnings_.push_back({line, std::move(warning)});
  }
}

void NetFileCheck::connectionMade(const MadeConnection& connection) {
  const std::uint32_t index = connectionsMade_++;
  if (connection.numbersMalformed) warnOfNumbers(connection.line, connection.text);
  // Every line of the first pass came before the first connection.
  if (maxWeightLines_) connectionLines_.push_back(connection.line);
  if (connection.weight != kUnsetReal && connection.delay != kUnsetInt) return;
  open_.push_back(
      {index, connection.line, std::string(connection.target.substr(0, kShownNameLength))});
}

std::vector<std::string> unsetCellFields(const Cell& cell) {
  std::vector<std::string> unset;
  if (cell.threshold == kUnsetReal) unset.emplace_back("Schwelle (s)");
  if (cell.decay == kUnsetReal) unset.emplace_back("Abklingfaktor (a)");
  if (cell.refractoryPeriod == kUnsetInt) unset.emplace_back("Refraktärzeit (r)");
  return unset;
}

std::vector<std::string> unsetConnectionFields(const Net& net, std::uint32_t k) {
  std::vector<std::string> unset;
  if (net.weight(k) == kUnsetReal) unset.emplace_back("Gewicht (w)");
  if (net.delay(k) == kUnsetInt) unset.emplace_back("Verzögerung (d)");
  return unset;
}

std::vector<CheckWarning> NetFileCheck::warnings(const std::string& file, const Net& net) const {
  std::vector<LineWarning> found;
  if (cellLines_.empty() && firstRecordLine_ > 0) {
    // The other warnings would only repeat that the file is not a net.
    found.push_back({firstRecordLine_,
                     "sieht aus wie eine Eingabedatei (Name und Takt je Eintrag): "
                     "Netz- und Eingabedatei vertauscht?"});
  } else {
    found = lineWarnings_;
    if (net.cellCount() == 0) found.push_back({0, "das Netz hat keine Zelle"});
    warnOfUnsetCells(net, found);
    warnOfUnsetConnections(net, found);
    warnOfWeightsAboveMaximum(net, found);
    std::stable_sort(found.begin(), found.end(),
                     [](const LineWarning& a, const LineWarning& b) { return a.line < b.line; });
  }
  std::vector<CheckWarning> warnings;
  warnings.reserve(found.size());
  for (LineWarning& warning : found) {
    warnings.push_back({file, warning.line, std::move(warning.text)});
  }
  return warnings;
}

void NetFileCheck::warnOfUnsetCells(const Net& net, std::vector<LineWarning>& out) const {
  // Loading made one cell per cell line; the net holds them newest first.
  if (cellLines_.size() != net.cellCount()) return;
  for (std::size_t i = 0; i < cellLines_.size(); ++i) {
    const Cell& cell = net.cell(cellLines_.size() - 1 - i);
    const std::vector<std::string> unset = unsetCellFields(cell);
    if (!unset.empty()) {
      out.push_back({cellLines_[i], "Zelle " + quoted(cell.name) + " ohne " + listed(unset)});
    }
  }
}

void NetFileCheck::warnOfUnsetConnections(const Net& net, std::vector<LineWarning>& out) const {
  if (lineOrder_.size() != net.connectionCount()) return;
  for (std::uint32_t k = 0; k < lineOrder_.size(); ++k) {
    const std::vector<std::string> unset = unsetConnectionFields(net, k);
    if (unset.empty()) continue;
    const auto open = std::lower_bound(open_.begin(), open_.end(), lineOrder_[k],
                                       [](const OpenConnection& connection, std::uint32_t index) {
                                         return connection.index < index;
                                       });
    // A value that the connection's own line set is never unset later.
    assert(open != open_.end() && open->index == lineOrder_[k]);
    if (open == open_.end() || open->index != lineOrder_[k]) continue;
    out.push_back({open->line, "Verbindung zu " + quoted(open->target) + " ohne " + listed(unset)});
  }
}

// A weight that the file sets above the connection's maximum is cut to the
// maximum the first time a spike arrives over it.
void NetFileCheck::warnOfWeightsAboveMaximum(const Net& net, std::vector<LineWarning>& out) const {
  if (connectionLines_.empty() || lineOrder_.size() != net.connectionCount()) return;
  for (std::uint32_t k = 0; k < lineOrder_.size(); ++k) {
    const double weight = net.weight(k);
    const double maximum = net.maxWeight(k);
    if (weight == kUnsetReal || maximum == kUnsetReal || !(weight > maximum)) continue;
    // A connection to a missing cell is the net error's to report.
    if (lineOrder_[k] >= connectionLines_.size() || net.target(k) == kNoCell) continue;
    const Cell& target = net.cell(static_cast<std::size_t>(net.target(k)));
    out.push_back({connectionLines_[lineOrder_[k]],
                   "Verbindung zu " + quoted(target.name) + ": Gewicht " +
                       formatExactReal(weight, 0) + " liegt \u00fcber dem H\u00f6chstgewicht " +
                       formatExactReal(maximum, 0) +
                       " (m) und wird beim ersten Eintreffen darauf begrenzt"});
  }
}

std::vector<CheckWarning> netFileWarnings(const NetFileCheck& check, const LoadOutcome& loaded,
                                          const std::string& file, const Edition& edition) {
  std::vector<CheckWarning> warnings = check.warnings(file, loaded.net);
  const std::vector<CheckWarning> cut = nameWarnings(loaded.cutNames, file, edition);
  warnings.insert(warnings.end(), cut.begin(), cut.end());
  std::stable_sort(warnings.begin(), warnings.end(),
                   [](const CheckWarning& a, const CheckWarning& b) { return a.line < b.line; });
  return warnings;
}

FileResult<std::vector<CheckWarning>> checkNetFile(const Options& options, const Edition& edition) {
  NetFileCheck check;
  DiscardingSink protocol;
  const LoadOutcome loaded = loadNet(options, edition, protocol, &check);
  if (loaded.error) return *loaded.error;
  return netFileWarnings(check, loaded, options.netFile, edition);
}

}  // namespace zellnetz
