// Checking an input file by reading its records in the order the steps read them.
#include "shell/input_check.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

#include "net/text_file_reader.h"
#include "net/tokenizer.h"
#include "shell/number_check.h"

namespace zellnetz {

namespace {

constexpr std::string_view kStopMarker = "***";
constexpr std::string_view kEndMarker = ".";

bool isValidInteger(std::string_view word) {
  if (word.empty()) return false;
  bool malformed = false;
  readInt(word, malformed);
  return !malformed;
}

// A cell line of a net description file: "z", a name, row and column.
bool looksLikeNetLine(std::string_view line) {
  if (nextWord(line) != "z") return false;
  const std::string_view name = nextWord(line);
  if (name.empty() || isValidInteger(name)) return false;
  return isValidInteger(nextWord(line)) && isValidInteger(nextWord(line));
}

class InputFileCheck {
 public:
  InputFileCheck(const std::string& path, const Net& net, const Edition& edition)
      : path_(path), net_(net), nameLength_(static_cast<std::size_t>(edition.nameLength)) {}

  FileResult<std::vector<CheckWarning>> run();

 private:
  FileStatus readLine();
  bool atEnd() { return reader_->atEnd(); }
  FileStatus readFirstRecord();
  FileStatus readNextRecord(bool& found);
  FileStatus warnOfStopMarkersAfterTheEnd();
  void takeName();
  FileStatus takeNameReadingOn(bool& ended);
  void takeStep(bool warnIfMalformed);
  // Whether the steps reach the record; warns of what it does there.
  bool reachRecord();
  void warn(std::uint64_t line, std::string text) {
    warnings_.push_back({path_, line, std::move(text)});
  }

  const std::string& path_;
  const Net& net_;
  std::size_t nameLength_;
  std::optional<TextFileReader> reader_;
  std::vector<CheckWarning> warnings_;
  std::string line_;
  std::string_view rest_;  // the part of line_ not yet taken
  std::uint64_t lineNumber_ = 0;
  std::uint64_t firstNetLine_ = 0;
  std::string name_;
  std::uint64_t nameLine_ = 0;
  std::int32_t step_ = -1;
  std::optional<std::int32_t> previousStep_;
};

FileStatus InputFileCheck::readLine() {
  if (FileStatus failure = reader_->readLine(line_)) return failure;
  ++lineNumber_;
  if (firstNetLine_ == 0 && looksLikeNetLine(line_)) firstNetLine_ = lineNumber_;
  rest_ = line_;
  return std::nullopt;
}

void InputFileCheck::takeName() {
  name_.assign(nextWord(rest_).substr(0, nameLength_));
  nameLine_ = lineNumber_;
}

void InputFileCheck::takeStep(bool warnIfMalformed) {
  NumberRead read = readNumber(rest_, NumberKind::Integer);
  step_ = static_cast<std::int32_t>(read.value);
  if (warnIfMalformed && !read.warning.empty()) warn(lineNumber_, std::move(read.warning));
}

// As the start-up reads it: the first line that holds a record, and only
// here the step may stand on the next line.
FileStatus InputFileCheck::readFirstRecord() {
  while (line_.empty() || line_.front() == ' ') {
    if (atEnd()) {
      line_.clear();
      rest_ = {};
      break;
    }
    if (FileStatus failure = readLine()) return failure;
  }
  takeName();
  if (rest_.empty() && !atEnd()) {
    if (FileStatus failure = readLine()) return failure;
  }
  takeStep(true);
  return std::nullopt;
}

// As each step reads on: false at an end marker or the end of the file.
// The next name, read on over empty lines and lines that begin with a
// blank, as the reader does; `ended` tells that the file ended first.
FileStatus InputFileCheck::takeNameReadingOn(bool& ended) {
  ended = false;
  takeName();
  while (name_.empty()) {
    if (atEnd()) {
      ended = true;
      return std::nullopt;
    }
    if (FileStatus failure = readLine()) return failure;
    if (!rest_.empty() && rest_.front() == ' ') continue;
    takeName();
  }
  return std::nullopt;
}

FileStatus InputFileCheck::readNextRecord(bool& found) {
  found = false;
  if ((!rest_.empty() && rest_[0] == '.') || (rest_.size() >= 2 && rest_[1] == '.')) {
    return std::nullopt;
  }
  bool ended = false;
  if (FileStatus failure = takeNameReadingOn(ended)) return failure;
  if (ended || name_ == kEndMarker) return std::nullopt;
  takeStep(true);
  found = true;
  return std::nullopt;
}

bool InputFileCheck::reachRecord() {
  const std::int32_t earliest = previousStep_.value_or(0);
  if (step_ < earliest) {
    if (name_ == kStopMarker) {
      warn(nameLine_, "Stoppmarke *** (Takt " + std::to_string(step_) +
                          ") wird nie erreicht: die Eingabe endet davor");
    } else {
      std::string after;
      if (previousStep_) after = " nach Takt " + std::to_string(*previousStep_);
      warn(nameLine_, "Eintrag " + quoted(name_) + " mit Takt " + std::to_string(step_) + after +
                          ": die Eingabe endet davor");
    }
    return false;
  }
  if (name_ != kStopMarker && net_.findCell(name_) == kNoCell) {
    warn(nameLine_, "Eintrag " + quoted(name_) + " (Takt " + std::to_string(step_) +
                        "): keine Zelle heißt so");
  }
  previousStep_ = step_;
  return true;
}

// The rest of the file is never read by the steps; a stop marker there
// would not stop a run. Any word "***" counts, wherever it stands.
FileStatus InputFileCheck::warnOfStopMarkersAfterTheEnd() {
  for (;;) {
    bool ended = false;
    if (FileStatus failure = takeNameReadingOn(ended)) return failure;
    if (ended) return std::nullopt;
    if (name_ != kStopMarker) continue;
    takeStep(false);
    warn(nameLine_, "Stoppmarke *** (Takt " + std::to_string(step_) +
                        ") wird nie erreicht: die Eingabe endet davor");
  }
}

FileResult<std::vector<CheckWarning>> InputFileCheck::run() {
  FileResult<TextFileReader> opened = TextFileReader::open(path_);
  if (!opened) return opened.error();
  reader_.emplace(std::move(*opened));
  if (FileStatus failure = readFirstRecord()) return *failure;
  // A file without any record ends the input in the first step, as meant.
  if (!name_.empty() || step_ != -1) {
    bool found = true;
    while (found && reachRecord()) {
      if (FileStatus failure = readNextRecord(found)) return *failure;
    }
  }
  if (FileStatus failure = warnOfStopMarkersAfterTheEnd()) return *failure;
  if (firstNetLine_ > 0) {
    // The other warnings would only repeat that the file holds no records.
    warnings_.clear();
    warn(firstNetLine_,
         "sieht aus wie eine Netzbeschreibung (Zeile \"z Name Zeile Spalte\"): "
         "Netz- und Eingabedatei vertauscht?");
  }
  std::stable_sort(warnings_.begin(), warnings_.end(),
                   [](const CheckWarning& a, const CheckWarning& b) { return a.line < b.line; });
  return std::move(warnings_);
}

}  // namespace

FileResult<std::vector<CheckWarning>> checkInputFile(const std::string& path, const Net& net,
                                                     const Edition& edition) {
  return InputFileCheck(path, net, edition).run();
}

}  // namespace zellnetz
