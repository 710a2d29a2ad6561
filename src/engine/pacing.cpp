// The busy wait of option "Z".
#include "engine/pacing.h"

#include <cmath>

namespace zellnetz {

// The result of every evaluation goes to a volatile store, so the optimiser
// must compute each arctangent; the loop is the only thing option "Z" does.
void paceStep(std::int32_t slowDown) {
  // 64 bits: Z × 2000 overflows 32 bits for Z above about a million.
  const std::int64_t n = static_cast<std::int64_t>(slowDown) * 2000;
  volatile double sink = 0.0;
  for (std::int64_t k = 0; k <= n; ++k) sink = std::atan(static_cast<double>(k));
  (void)sink;
}

}  // namespace zellnetz
