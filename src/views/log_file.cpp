// The log file: a buffered stream written in blocks.
#include "views/log_file.h"

namespace zellnetz {

namespace {

// Records are gathered and handed to the system in blocks, never one by one;
// the file on disk may lag behind the steps by up to this much.
constexpr std::size_t kLogBufferSize = 4096;

}  // namespace

FileStatus LogFile::open(const std::string& path) {
  // A second open while open would lose the first file's unwritten records;
  // the window keeps that command covered, so refusing it quietly is enough.
  if (isOpen()) return std::nullopt;
  auto created = FileWriter::create(path, FileWriter::Mode::Stream, kLogBufferSize);
  if (!created) return created.error();
  writer_.emplace(std::move(*created));
  sink_ = std::make_unique<FileSink>(*writer_);
  return std::nullopt;
}

FileStatus LogFile::close() {
  if (!isOpen()) return std::nullopt;
  // On failure the writer keeps its unwritten bytes (and its descriptor when
  // the flush failed), so a later close tries again.
  if (auto error = writer_->close()) return error;
  sink_.reset();
  writer_.reset();
  return std::nullopt;
}

}  // namespace zellnetz
