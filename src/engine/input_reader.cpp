// Reading the input file record by record as the steps reach them.
#include "engine/input_reader.h"

#include <string_view>

#include "base/tokenizer.h"
#include "engine/given_stimuli.h"

namespace zellnetz {

FileStatus InputReader::openInput(const std::string& path, const Edition& edition) {
  close();
  nameLength_ = static_cast<std::size_t>(edition.nameLength);
  inputLine_.clear();
  restStart_ = 0;
  inputName_.clear();
  inputStep_ = -1;
  inputEnded_ = false;
  linesRead_ = 0;
  nameLine_ = 0;
  FileResult<TextFileReader> opened = TextFileReader::open(path);
  if (!opened) return opened.error();
  file_.emplace(std::move(*opened));

  // Empty lines and lines that begin with a blank hold no record.
  while (inputLine_.empty() || inputLine_.front() == ' ') {
    if (file_->atEnd()) {
      inputLine_.clear();
      break;
    }
    if (FileStatus status = readLine()) return status;
  }
  std::string_view rest = inputLine_;
  takeName(rest);
  // Only the first record may have its step on the following line, whatever
  // that line begins with.
  if (rest.empty()) {
    if (FileStatus status = readLine()) return status;
    rest = inputLine_;
  }
  takeStep(rest);
  keepRest(rest);
  return std::nullopt;
}

FileStatus InputReader::readInputRecords(Net& net, std::int32_t timeStep, bool& stopFlag) {
  if (inputStep_ < timeStep) return endInput(stopFlag, pendingRest());
  std::string_view rest = pendingRest();
  while (inputStep_ == timeStep) {
    apply(net, stopFlag);
    // Records further right on the last line of the file are read like on
    // any other line; the input ends only when no further record is found.
    if (startsWithEndMarker(rest)) return endInput(stopFlag, rest);
    takeName(rest);
    while (inputName_.empty()) {
      if (atEnd()) return endInput(stopFlag, {});
      if (FileStatus status = readLine()) return status;
      rest = inputLine_;
      if (!rest.empty() && rest.front() == ' ') continue;
      takeName(rest);
    }
    if (inputName_ == kEndMarker) return endInput(stopFlag, rest);
    takeStep(rest);
  }
  keepRest(rest);
  return std::nullopt;
}

void InputReader::close() {
  if (file_) file_->close();
  file_.reset();
}

void InputReader::apply(Net& net, bool& stopFlag) const {
  if (observer_ != nullptr) observer_->recordApplied(nameLine_, inputName_, inputStep_);
  if (inputName_ == kStopMarker) {
    stopFlag = true;
    return;
  }
  // A name that no cell has is ignored.
  stimulateCell(net, inputName_);
}

void InputReader::takeName(std::string_view& rest) {
  std::string_view word = nextWord(rest);
  inputName_.assign(word.substr(0, nameLength_));
  nameLine_ = linesRead_;
}

void InputReader::takeStep(std::string_view& rest) {
  if (observer_ != nullptr) {
    std::string_view ahead = rest;
    observer_->stepRead(linesRead_, nextWord(ahead));
  }
  bool malformed = false;  // a malformed step is used as read, unreported
  inputStep_ = readInt(rest, malformed);
}

// `rest` is the untaken end of inputLine_. Only the cursor moves: the line
// stays where it is, so reading a step neither allocates nor copies.
void InputReader::keepRest(std::string_view rest) {
  restStart_ =
      rest.empty() ? inputLine_.size() : static_cast<std::size_t>(rest.data() - inputLine_.data());
}

bool InputReader::startsWithEndMarker(std::string_view rest) {
  return (!rest.empty() && rest[0] == '.') || (rest.size() >= 2 && rest[1] == '.');
}

bool InputReader::atEnd() { return !file_ || file_->atEnd(); }

FileStatus InputReader::readLine() {
  if (!file_->atEnd()) ++linesRead_;
  restStart_ = 0;
  return file_->readLine(inputLine_);
}

FileStatus InputReader::endInput(bool& stopFlag, std::string_view rest) {
  if (observer_ != nullptr) observer_->inputEnded(linesRead_, rest);
  inputEnded_ = true;
  stopFlag = true;
  return std::nullopt;
}

}  // namespace zellnetz
