// Asking early for the name table slots of the targets a few lines ahead.
#include "net/loader_lookahead.h"

#include <bit>
#include <cstring>
#include <string_view>

namespace zellnetz {

namespace {

// The target word of a line that starts with the key word "c".
std::string_view targetWordOf(std::string_view line) {
  if (line.size() < 2 || line[0] != 'c' || line[1] != ' ') return {};
  std::size_t begin = 2;
  while (begin < line.size() && line[begin] == ' ') ++begin;
  std::size_t end = begin;
  while (end < line.size() && line[end] != ' ' && line[end] != '\r') ++end;
  return line.substr(begin, end - begin);
}

// Index of the first line feed in `text` from `from` on, or its size; eight
// bytes at a time, as lines are short and many.
std::size_t lineFeedFrom(std::string_view text, std::size_t from) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
  std::size_t i = from;
  while (std::endian::native == std::endian::little && i + 8 <= text.size()) {
    std::uint64_t word = 0;
    std::memcpy(&word, text.data() + i, 8);
    const std::uint64_t feeds = word ^ (kOnes * '\n');
    // Marks the bytes that are zero, i.e. line feeds; the lowest mark is exact.
    const std::uint64_t marks = (feeds - kOnes) & ~feeds & kHighBits;
    if (marks != 0) return i + static_cast<std::size_t>(std::countr_zero(marks)) / 8;
    i += 8;
  }
  while (i < text.size() && text[i] != '\n') ++i;
  return i;
}

}  // namespace

void TargetLookahead::lookFurther(const TextFileReader& reader, const NetBuilder& builder) {
  const std::string_view buffered = reader.bufferedAhead();
  const std::uint64_t base = reader.bufferedAheadOffset();
  if (aheadOffset_ < base) aheadOffset_ = base;
  std::size_t position = static_cast<std::size_t>(aheadOffset_ - base);
  while (position < buffered.size() && position < kLeadBytes) {
    const std::size_t feed = lineFeedFrom(buffered, position);
    // A line cut by the end of the buffer is looked at when it is handled.
    if (feed == buffered.size()) {
      position = feed;
      break;
    }
    const std::string_view target = targetWordOf(buffered.substr(position, feed - position));
    if (!target.empty()) builder.prefetchCell(target);
    position = feed + 1;
  }
  aheadOffset_ = base + position;
}

}  // namespace zellnetz
