// Opening and closing the log together with its records' state.
#include "views/log.h"

namespace zellnetz {

namespace {

// A header is written before the first record of a newly opened log.
constexpr std::int32_t kHeaderDue = 20;

}  // namespace

FileStatus Log::open(const std::string& path) {
  if (file_.isOpen()) return std::nullopt;
  if (auto error = file_.open(path)) return error;
  records_.sink = file_.sink();
  records_.logOn = true;
  records_.logRowCount = kHeaderDue;
  return std::nullopt;
}

FileStatus Log::close() {
  if (!file_.isOpen()) return std::nullopt;
  if (auto error = file_.close()) return error;
  records_.sink = nullptr;
  records_.logOn = false;
  return std::nullopt;
}

}  // namespace zellnetz
