// Option "Z": a busy wait at the start of every step.
#pragma once

#include <cstdint>

namespace zellnetz {

// Computes 2000 × slowDown + 1 arctangents, each kept from the optimiser.
void paceStep(std::int32_t slowDown);

}  // namespace zellnetz
