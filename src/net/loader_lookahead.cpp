#include "net/loader_lookahead.h"

#include <cstring>
#include <string_view>

namespace zellnetz {

namespace {

// Bytes looked at ahead of the reader: some dozens of connection lines, far
// enough for their memory to arrive before the loader gets there.
constexpr std::uint64_t kLeadBytes = 1024;

// The target word of a line that starts with the key word "c".
std::string_view targetWordOf(std::string_view line) {
  if (line.size() < 2 || line[0] != 'c' || line[1] != ' ') return {};
  std::size_t begin = 2;
  while (begin < line.size() && line[begin] == ' ') ++begin;
  std::size_t end = begin;
  while (end < line.size() && line[end] != ' ' && line[end] != '\r') ++end;
  return line.substr(begin, end - begin);
}

}  // namespace

void TargetLookahead::advance(const TextFileReader& reader, const NetBuilder& builder) {
  const std::string_view buffered = reader.bufferedAhead();
  const std::uint64_t base = reader.bufferedAheadOffset();
  if (aheadOffset_ < base) aheadOffset_ = base;
  std::size_t position = static_cast<std::size_t>(aheadOffset_ - base);
  while (position < buffered.size() && position < kLeadBytes) {
    const std::string_view rest = buffered.substr(position);
    const void* feed = std::memchr(rest.data(), '\n', rest.size());
    // A line cut by the end of the buffer is looked at when it is handled.
    if (feed == nullptr) {
      position = buffered.size();
      break;
    }
    const auto length = static_cast<std::size_t>(static_cast<const char*>(feed) - rest.data());
    const std::string_view target = targetWordOf(rest.substr(0, length));
    if (!target.empty()) builder.prefetchCell(target);
    position += length + 1;
  }
  aheadOffset_ = base + position;
}

}  // namespace zellnetz
