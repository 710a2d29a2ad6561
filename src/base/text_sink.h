// Where text records go: a file or, in tests, a string.
#pragma once

#include <string>
#include <string_view>

#include "base/file_error.h"
#include "base/file_writer.h"

namespace zellnetz {

// Where text records go: a file (the protocol file, the log) or, in tests,
// a string. Line ends are part of the bytes written ("\r\n").
class TextSink {
 public:
  virtual ~TextSink() = default;
  [[nodiscard]] virtual FileStatus write(std::string_view bytes) = 0;
};

class StringSink final : public TextSink {
 public:
  FileStatus write(std::string_view bytes) override {
    text_.append(bytes);
    return std::nullopt;
  }
  const std::string& text() const { return text_; }
  void clear() { text_.clear(); }

 private:
  std::string text_;
};

class FileSink final : public TextSink {
 public:
  explicit FileSink(FileWriter& writer) : writer_(writer) {}
  FileStatus write(std::string_view bytes) override { return writer_.write(bytes); }

 private:
  FileWriter& writer_;
};

}  // namespace zellnetz
