// Checking the Python arguments of Simulation and turning them into the program's parameters.
#pragma once

#include <pybind11/pybind11.h>

#include <string>
#include <vector>

#include "session.h"

namespace zellnetz {

// What Simulation(...) was called with, as Python objects.
struct SimulationArguments {
  pybind11::object net;
  pybind11::object input;
  pybind11::object options;
  pybind11::object caption;
  pybind11::object seed;
  pybind11::object threads;
  pybind11::object edition;
  pybind11::object size;
};

// The session's settings; ValueError (or TypeError for a wrong type) with
// an English message when an argument is refused.
SessionSettings sessionSettings(const SimulationArguments& arguments);

// A file name as the program takes it: str, bytes or os.PathLike, encoded
// as the file system encodes names.
std::string pathArgument(const pybind11::handle& value, const char* what);

}  // namespace zellnetz
