// The net's cells and connections as numpy arrays.
#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <span>

#include "net/net.h"

namespace zellnetz {

// One field of every cell, in list order.
struct CellField {
  const char* name;  // the Simulation attribute, e.g. "potentials"
  const char* doc;
  pybind11::array (*read)(const Net& net);  // a read-only copy
};

// The cell fields the module offers, each a Simulation property.
std::span<const CellField> cellFields();

// Every connection's values as read-only arrays, keyed by field name.
pybind11::dict connectionArrays(const Net& net);

// A read-only array holding a copy of `values`.
template <class T>
pybind11::array_t<T> readOnlyCopy(std::span<const T> values) {
  pybind11::array_t<T> array(static_cast<pybind11::ssize_t>(values.size()));
  std::copy(values.begin(), values.end(), array.mutable_data());
  array.attr("setflags")(pybind11::arg("write") = false);
  return array;
}

}  // namespace zellnetz
