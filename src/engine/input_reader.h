// The input file reader: the records of each step, the stop and end markers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/edition.h"
#include "base/file_error.h"
#include "base/text_file_reader.h"
#include "engine/input_observer.h"
#include "net/net.h"

namespace zellnetz {

// The words of the input file that are no cell's name.
inline constexpr std::string_view kStopMarker = "***";
inline constexpr std::string_view kEndMarker = ".";

// The input file: stimuli for named cells at given steps, the stop marker
// "***" and the end marker ".". Read ahead one record at a time.
class InputReader {
 public:
  // Opens the file and reads the first record.
  [[nodiscard]] FileStatus openInput(const std::string& path, const Edition& edition);
  // Applies the records of step `timeStep`; raises `stopFlag` at a stop
  // marker and at the end of the input.
  [[nodiscard]] FileStatus readInputRecords(Net& net, std::int32_t timeStep, bool& stopFlag);
  void close();
  // Tells `observer` (or, with null, nobody) what later reading does.
  void watch(InputObserver* observer) { observer_ = observer; }

  bool inputEnded() const { return inputEnded_; }
  void clearInputEnded() { inputEnded_ = false; }
  bool isOpen() const { return file_.has_value(); }

  const std::string& inputName() const { return inputName_; }
  std::int32_t inputStep() const { return inputStep_; }
  // The line that holds the pending record's name, and the lines read so far.
  std::uint64_t inputNameLine() const { return nameLine_; }
  std::uint64_t linesRead() const { return linesRead_; }

 private:
  // Applies the pending record: the stop marker, or a stimulus to the named
  // cell (a name that no cell has is ignored).
  void apply(Net& net, bool& stopFlag) const;
  void takeName(std::string_view& rest);
  void takeStep(std::string_view& rest);
  void keepRest(std::string_view rest);
  // The part of inputLine_ that no record has taken yet.
  std::string_view pendingRest() const { return std::string_view(inputLine_).substr(restStart_); }
  static bool startsWithEndMarker(std::string_view rest);
  bool atEnd();
  // Reads the next line into inputLine_, counting it.
  FileStatus readLine();
  // `rest`: what the line where the input ended still held.
  FileStatus endInput(bool& stopFlag, std::string_view rest);

  std::optional<TextFileReader> file_;
  std::size_t nameLength_ = 6;
  std::string inputLine_;
  // Where the untaken part of inputLine_ begins: records are taken by moving
  // this cursor, never by erasing the front, so a long line is walked once.
  std::size_t restStart_ = 0;
  std::string inputName_;
  std::int32_t inputStep_ = -1;
  bool inputEnded_ = false;
  InputObserver* observer_ = nullptr;  // null: nobody watches
  std::uint64_t linesRead_ = 0;
  std::uint64_t nameLine_ = 0;  // of the pending record
};

}  // namespace zellnetz
