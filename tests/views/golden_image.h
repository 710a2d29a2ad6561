// Comparing the canvas with a PNG fixture pixel by pixel.
#pragma once

#include <string>

#include "views/canvas.h"

namespace zellnetz::testing {

// Compares the canvas with the PNG fixture tests/fixtures/views/<name>.png
// pixel by pixel; an empty result means equal, otherwise it says where they
// differ. With ZELLNETZ_UPDATE_GOLDEN=1 in the environment the fixture is
// written from the canvas instead (look at it before committing it).
std::string compareWithGolden(const Canvas& canvas, const std::string& name);

}  // namespace zellnetz::testing
