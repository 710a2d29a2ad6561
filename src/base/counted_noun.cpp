// Counts with nouns in the right number.
#include "base/counted_noun.h"

namespace zellnetz {

std::string countedNoun(std::int64_t count, std::string_view singular, std::string_view plural) {
  return std::to_string(count) + " " + std::string(count == 1 ? singular : plural);
}

}  // namespace zellnetz
