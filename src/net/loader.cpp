// Reading the net description file in its two passes.
#include "net/loader.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "base/text_file_reader.h"
#include "base/tokenizer.h"
#include "base/wrapping.h"
#include "net/loader_lookahead.h"
#include "net/loader_net_builder.h"

namespace zellnetz {

namespace {

// Words that name a cell in a lookup are compared cut to this length, so a
// word longer than a stored name never matches it.
constexpr std::size_t kLookupLength = 10;

enum class Pass { Cells, Connections };

std::int32_t shifted(std::int32_t position, std::int32_t offset) {
  if (position == kUnsetInt) return position;
  return wrappingAdd(position, offset);
}

// The field rows of the key letters, by the byte of the key, so that each
// line finds its own with one look-up.
class KeyTable {
 public:
  KeyTable() {
    for (const CellFieldRow& field : kCellFields) cellFields_[index(field.key)] = &field;
    for (const ConnectionFieldRow& field : kConnectionFields) {
      connectionFields_[index(field.key)] = &field;
    }
  }

  const CellFieldRow* cellField(char key) const { return cellFields_[index(key)]; }
  const ConnectionFieldRow* connectionField(char key) const {
    return connectionFields_[index(key)];
  }

  // "z" and "f" belong to both passes, "c" to the second; the others are
  // the keys of the field table.
  bool isKeyOf(Pass pass, char key) const {
    if (key == 'z' || key == 'f') return true;
    if (pass == Pass::Cells) return cellField(key) != nullptr;
    return key == 'c' || connectionField(key) != nullptr;
  }

 private:
  static std::size_t index(char key) { return static_cast<unsigned char>(key); }

  std::array<const CellFieldRow*, 256> cellFields_{};
  std::array<const ConnectionFieldRow*, 256> connectionFields_{};
};

// Reads one value of the kind the field holds; a malformed number is stored
// as read, like every other.
double readFieldValue(std::string_view& rest, bool isInteger) {
  bool ignored = false;
  if (isInteger) return readInt(rest, ignored);
  return readReal(rest, ignored);
}

class NetLoader {
 public:
  NetLoader(const Options& options, const Edition& edition, TextSink& protocol,
            LoadObserver* observer)
      : options_(options), edition_(edition), protocol_(protocol), observer_(observer) {}

  LoadOutcome run();

 private:
  FileStatus readPass(Pass pass);
  FileStatus handleLine(std::string_view line, Pass pass);
  void handleCellLine(char key, std::string_view rest);
  FileStatus handleConnectionLine(char key, std::string_view rest, std::string_view line);
  void createCell(std::string_view rest);
  void noteName(std::string_view written, std::string_view kept);
  void selectCell(std::string_view rest);
  FileStatus createConnection(std::string_view rest, std::string_view line);
  void setConnectionParameter(const ConnectionFieldRow& field, std::string_view rest);
  FileStatus reportMissingCell(std::string_view name, std::string_view line);

  const Options& options_;
  const Edition& edition_;
  TextSink& protocol_;
  LoadObserver* observer_;  // null: nobody watches
  const KeyTable keys_;
  NetBuilder builder_;
  bool defaultsMode_ = false;
  bool netError_ = false;
  std::vector<MissingCell> missingCells_;
  std::vector<CutName> cutNames_;
  // The kept name of every cut one: what was written first, and where.
  std::unordered_map<std::string, std::pair<std::string, std::uint64_t>> firstCut_;
  std::uint64_t lineNumber_ = 0;  // of the line being handled
  std::size_t connectionLines_ = 0;
};

LoadOutcome NetLoader::run() {
  LoadOutcome outcome;
  FileStatus failure = readPass(Pass::Cells);
  if (!failure) {
    // Pass 2 goes on with the current cell and the defaults mode that pass 1
    // left; pass 1 made no connection, so there is no current one.
    builder_.allCellsMade();
    builder_.reserveConnections(connectionLines_);
    failure = readPass(Pass::Connections);
  }
  if (observer_ != nullptr && observer_->wantsPlacement()) {
    observer_->connectionsPlaced(builder_.listOrder());
  }
  outcome.net = builder_.build(!failure, edition_.defaultPlasticity);
  outcome.netError = netError_;
  outcome.missingCells = std::move(missingCells_);
  outcome.cutNames = std::move(cutNames_);
  outcome.error = std::move(failure);
  return outcome;
}

FileStatus NetLoader::readPass(Pass pass) {
  auto opened = TextFileReader::open(options_.netFile);
  if (!opened) return opened.error();
  TextFileReader& reader = *opened;
  std::string_view line;
  lineNumber_ = 0;
  TargetLookahead lookahead;
  while (reader.nextLine(line)) {
    // Pass 1 makes the cells; pass 2 looks them up.
    if (pass == Pass::Connections) lookahead.advance(reader, builder_);
    ++lineNumber_;
    if (observer_ != nullptr && pass == Pass::Cells && !line.empty()) {
      const bool hasKey =
          keys_.isKeyOf(Pass::Cells, line[0]) || keys_.isKeyOf(Pass::Connections, line[0]);
      observer_->lineRead(lineNumber_, line, hasKey);
    }
    if (FileStatus failure = handleLine(line, pass)) return failure;
  }
  return reader.takeFailure();
}

FileStatus NetLoader::handleLine(std::string_view line, Pass pass) {
  if (line.empty()) return std::nullopt;
  const char key = line[0];
  if (!keys_.isKeyOf(pass, key)) {
    if (pass == Pass::Cells && key == 'c') ++connectionLines_;
    return std::nullopt;
  }
  std::string_view rest = line;
  // The whole first word is the key word: "zelle" is a "z" line.
  nextWord(rest);
  if (key == 'f') {
    defaultsMode_ = true;
    return std::nullopt;
  }
  if (pass == Pass::Cells) {
    handleCellLine(key, rest);
    return std::nullopt;
  }
  return handleConnectionLine(key, rest, line);
}

void NetLoader::handleCellLine(char key, std::string_view rest) {
  if (key == 'z') {
    createCell(rest);
    return;
  }
  const CellFieldRow* field = keys_.cellField(key);
  if (field == nullptr) return;
  const double value = readFieldValue(rest, field->isInteger);
  if (defaultsMode_) {
    builder_.fillCells(*field, value);
  } else if (builder_.hasCurrentCell()) {
    builder_.setCellField(*field, value);
  }
  // A parameter line before the first cell has nothing to go to and is
  // dropped without a trace.
}

void NetLoader::createCell(std::string_view rest) {
  defaultsMode_ = false;
  const std::string_view written = nextWord(rest);
  const std::string_view name = written.substr(0, static_cast<std::size_t>(edition_.nameLength));
  // Cut names are rare; only then, and for a name as long as the edition
  // keeps after one was cut, is there more to look at.
  if (written.size() > name.size() || (!firstCut_.empty() && name.size() == written.size())) {
    noteName(written, name);
  }
  bool ignored = false;
  const std::int32_t row = shifted(readInt(rest, ignored), options_.rowOffset);
  const std::int32_t col = shifted(readInt(rest, ignored), options_.colOffset);
  builder_.createCell(name, row, col);
  if (observer_ != nullptr) observer_->cellMade(lineNumber_);
}

void NetLoader::noteName(std::string_view written, std::string_view kept) {
  const bool cut = written.size() > kept.size();
  const auto first = firstCut_.find(std::string(kept));
  if (!cut) {
    // A full-length name that a cut one already became.
    if (first == firstCut_.end()) return;
    cutNames_.push_back(
        {lineNumber_, std::string(written), std::string(kept), true, first->second.second});
    return;
  }
  CutName note{lineNumber_, std::string(written.substr(0, kMissingCellLineLength)),
               std::string(kept)};
  if (first != firstCut_.end()) {
    // The same name written again defines the cell anew, as an uncut one would.
    note.sharesName = first->second.first != written;
    note.sharedWithLine = first->second.second;
  } else {
    note.sharesName = builder_.findCell(kept) != kNoCell;
    firstCut_.emplace(std::string(kept), std::pair(std::string(written), lineNumber_));
  }
  cutNames_.push_back(std::move(note));
}

FileStatus NetLoader::handleConnectionLine(char key, std::string_view rest, std::string_view line) {
  switch (key) {
    case 'z':
      selectCell(rest);
      return std::nullopt;
    case 'c':
      return createConnection(rest, line);
    default:
      break;
  }
  const ConnectionFieldRow* field = keys_.connectionField(key);
  if (field == nullptr) return std::nullopt;
  if (field->fileWide) {
    // These fill every connection so far whatever the mode, and leave no
    // current cell behind.
    builder_.fillConnections(*field, readFieldValue(rest, field->isInteger));
    builder_.clearCursors();
  } else {
    setConnectionParameter(*field, rest);
  }
  return std::nullopt;
}

void NetLoader::selectCell(std::string_view rest) {
  defaultsMode_ = false;
  builder_.selectCell(builder_.findCell(nextWord(rest).substr(0, kLookupLength)));
}

FileStatus NetLoader::createConnection(std::string_view rest, std::string_view line) {
  // In defaults mode, and with no current cell, a connection line is dropped
  // as a whole, its target unchecked.
  if (defaultsMode_ || !builder_.hasCurrentCell()) {
    if (observer_ != nullptr) observer_->connectionLineDropped(lineNumber_, line);
    return std::nullopt;
  }
  const std::string_view name = nextWord(rest);
  const std::int32_t target = builder_.findCell(name.substr(0, kLookupLength));
  bool weightMalformed = false;
  bool delayMalformed = false;
  const double weight = readReal(rest, weightMalformed);
  const std::int32_t delay = readInt(rest, delayMalformed);
  builder_.addConnection(target, weight, delay);
  if (observer_ != nullptr) {
    observer_->connectionMade(
        {lineNumber_, line, name, weight, delay, weightMalformed || delayMalformed});
  }
  if (target == kNoCell) return reportMissingCell(name, line);
  return std::nullopt;
}

void NetLoader::setConnectionParameter(const ConnectionFieldRow& field, std::string_view rest) {
  const double value = readFieldValue(rest, field.isInteger);
  if (defaultsMode_) {
    builder_.fillConnections(field, value);
    builder_.clearCursors();
  } else if (builder_.currentCellHasConnection()) {
    builder_.setNewestConnectionField(field, value);
  }
  // With no connection to go to, the line is dropped without a trace.
}

FileStatus NetLoader::reportMissingCell(std::string_view name, std::string_view line) {
  netError_ = true;
  missingCells_.push_back({std::string(name.substr(0, kMissingCellLineLength)), lineNumber_,
                           std::string(line.substr(0, kMissingCellLineLength))});
  std::string entry;
  entry.reserve(line.size() + 25);
  entry.append(">").append(line).append("\r\n****Zelle fehlt****\r\n");
  return protocol_.write(entry);
}

}  // namespace

LoadOutcome loadNet(const Options& options, const Edition& edition, TextSink& protocol,
                    LoadObserver* observer) {
  return NetLoader(options, edition, protocol, observer).run();
}

}  // namespace zellnetz
