// The simulation's random generator: seeding and drawing.
#include "engine/random.h"

#include <chrono>

namespace zellnetz {

std::uint32_t Random::clockSeed() {
  using namespace std::chrono;
  auto now = system_clock::now().time_since_epoch();
  auto msOfDay = duration_cast<milliseconds>(now).count() % (24LL * 60 * 60 * 1000);
  // Milliseconds since midnight UTC equal ((h × 60 + m) × 60 + s) × 1000 + ms.
  return static_cast<std::uint32_t>(msOfDay);
}

}  // namespace zellnetz
