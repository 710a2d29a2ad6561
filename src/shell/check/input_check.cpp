// Checking an input file by watching the input reader take its records in the order the steps do.
#include "shell/check/input_check.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

#include "base/text_file_reader.h"
#include "base/tokenizer.h"
#include "engine/input_reader.h"
#include "shell/check/number_check.h"

namespace zellnetz {

namespace {

// A cell line of a net description file: "z", a name, row and column.
bool looksLikeNetLine(std::string_view line) {
  if (nextWord(line) != "z") return false;
  const std::string_view name = nextWord(line);
  if (name.empty() || isValidInteger(name)) return false;
  return isValidInteger(nextWord(line)) && isValidInteger(nextWord(line));
}

std::string neverReached(std::int32_t step) {
  return "Stoppmarke *** (Takt " + std::to_string(step) +
         ") wird nie erreicht: die Eingabe endet davor";
}

class InputFileCheck final : public InputObserver {
 public:
  InputFileCheck(const std::string& path, const Net& net, const Edition& edition)
      : path_(path), net_(net), edition_(edition) {}

  FileResult<std::vector<CheckWarning>> run();

  void stepRead(std::uint64_t line, std::string_view word) override;
  void recordApplied(std::uint64_t nameLine, std::string_view name, std::int32_t step) override;
  void inputEnded(std::uint64_t line, std::string_view rest) override {
    endLine_ = line;
    endRest_ = rest;
  }

 private:
  FileStatus walkRecords();
  void warnOfGoingBack(const InputReader& reader, std::optional<std::int32_t> previousStep);
  FileStatus readAfterTheEnd();
  void warnOfStopMarkers(std::uint64_t line, std::string_view rest);
  void warn(std::uint64_t line, std::string text) {
    warnings_.push_back({path_, line, std::move(text)});
  }

  const std::string& path_;
  const Net& net_;
  const Edition& edition_;
  std::vector<CheckWarning> warnings_;
  std::uint64_t firstNetLine_ = 0;
  std::uint64_t endLine_ = 0;
  std::string endRest_;
};

void InputFileCheck::stepRead(std::uint64_t line, std::string_view word) {
  NumberRead read = readNumber(word, NumberKind::Integer);
  if (!read.warning.empty()) warn(line, std::move(read.warning));
}

void InputFileCheck::recordApplied(std::uint64_t nameLine, std::string_view name,
                                   std::int32_t step) {
  if (name != kStopMarker && net_.findCell(name) == kNoCell) {
    warn(nameLine,
         "Eintrag " + quoted(name) + " (Takt " + std::to_string(step) + "): keine Zelle heißt so");
  }
}

void InputFileCheck::warnOfGoingBack(const InputReader& reader,
                                     std::optional<std::int32_t> previousStep) {
  const std::int32_t step = reader.inputStep();
  if (reader.inputName() == kStopMarker) {
    warn(reader.inputNameLine(), neverReached(step));
    return;
  }
  std::string after;
  if (previousStep) after = " nach Takt " + std::to_string(*previousStep);
  warn(reader.inputNameLine(), "Eintrag " + quoted(reader.inputName()) + " mit Takt " +
                                   std::to_string(step) + after + ": die Eingabe endet davor");
}

// The reader, run over a net without cells, takes the records step by step
// as a run would; the steps between records change nothing and are skipped.
FileStatus InputFileCheck::walkRecords() {
  InputReader reader;
  reader.watch(this);
  if (FileStatus failure = reader.openInput(path_, edition_)) return failure;
  endLine_ = reader.linesRead();
  // A file without any record ends the input in the first step, as meant.
  if (reader.inputName().empty() && reader.inputStep() == -1) return std::nullopt;
  Net noCells;
  bool stopFlag = false;
  std::optional<std::int32_t> previousStep;
  while (!reader.inputEnded()) {
    const std::int32_t step = reader.inputStep();
    if (step < previousStep.value_or(0)) {
      warnOfGoingBack(reader, previousStep);
      // The next step finds the record behind it, which ends the input.
      return reader.readInputRecords(noCells, step + 1, stopFlag);
    }
    if (FileStatus failure = reader.readInputRecords(noCells, step, stopFlag)) return failure;
    previousStep = step;
  }
  return std::nullopt;
}

// The steps never read the rest of the file; a stop marker there would not
// stop a run. Any word "***" counts, wherever it stands.
void InputFileCheck::warnOfStopMarkers(std::uint64_t line, std::string_view rest) {
  const auto nameLength = static_cast<std::size_t>(edition_.nameLength);
  for (std::string_view word = nextWord(rest); !word.empty(); word = nextWord(rest)) {
    if (word.substr(0, nameLength) != kStopMarker) continue;
    const NumberRead step = readNumber(rest, NumberKind::Integer);
    warn(line, neverReached(static_cast<std::int32_t>(step.value)));
  }
}

FileStatus InputFileCheck::readAfterTheEnd() {
  auto reader = TextFileReader::open(path_);
  if (!reader) return reader.error();
  std::string line;
  std::uint64_t number = 0;
  while (!reader->atEnd()) {
    if (FileStatus failure = reader->readLine(line)) return failure;
    ++number;
    if (firstNetLine_ == 0 && looksLikeNetLine(line)) firstNetLine_ = number;
    // Lines that begin with a blank hold no record.
    if (number > endLine_ && !line.empty() && line.front() != ' ') warnOfStopMarkers(number, line);
  }
  return std::nullopt;
}

FileResult<std::vector<CheckWarning>> InputFileCheck::run() {
  if (FileStatus failure = walkRecords()) return *failure;
  warnOfStopMarkers(endLine_, endRest_);
  if (FileStatus failure = readAfterTheEnd()) return *failure;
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

bool readableTwice(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

FileResult<std::vector<CheckWarning>> checkInputFile(const std::string& path, const Net& net,
                                                     const Edition& edition) {
  return InputFileCheck(path, net, edition).run();
}

}  // namespace zellnetz
