// The net's cells and connections as numpy arrays.
#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "net/net.h"

namespace zellnetz {

// One field of every cell, in list order.
struct CellField {
  std::string name;  // the Simulation attribute, e.g. "potentials"
  std::string doc;
  std::function<pybind11::array(const Net&)> read;  // a read-only copy
};

// The cell fields the module offers, each a Simulation property: the
// state, then one for each field row of the net format.
std::vector<CellField> cellFields();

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
