// Copying the net's columns into numpy arrays.
#include "net_arrays.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace py = pybind11;

namespace zellnetz {

namespace {

template <class T>
py::array column(const Net& net, T Cell::*field) {
  const std::span<const Cell> cells = net.cells();
  py::array_t<T> array(static_cast<py::ssize_t>(cells.size()));
  T* out = array.mutable_data();
  for (const Cell& cell : cells) *out++ = cell.*field;
  array.attr("setflags")(py::arg("write") = false);
  return array;
}

// One value per connection, in index order, from `valueOf(index)`.
template <class T, class Value>
py::array connectionColumn(const Net& net, Value valueOf) {
  const auto count = static_cast<std::uint32_t>(net.connectionCount());
  py::array_t<T> array(static_cast<py::ssize_t>(count));
  T* out = array.mutable_data();
  for (std::uint32_t k = 0; k < count; ++k) out[k] = static_cast<T>(valueOf(k));
  array.attr("setflags")(py::arg("write") = false);
  return array;
}

py::array sources(const Net& net) {
  std::vector<std::int32_t> owners(net.connectionCount());
  for (std::size_t cell = 0; cell < net.cellCount(); ++cell) {
    const ConnectionRange range = net.outputs(cell);
    for (std::uint32_t k = range.first; k < range.end; ++k)
      owners[k] = static_cast<std::int32_t>(cell);
  }
  return readOnlyCopy<std::int32_t>(owners);
}

constexpr std::array kCellFields{
    CellField{"potentials", "Every cell's potential (float64), in list order.",
              [](const Net& net) { return column(net, &Cell::potential); }},
    CellField{"thresholds", "Every cell's threshold (float64); -1.0 where the file gave none.",
              [](const Net& net) { return column(net, &Cell::threshold); }},
    CellField{"decays", "Every cell's decay factor per step (float64).",
              [](const Net& net) { return column(net, &Cell::decay); }},
    CellField{"refractory_counts", "Steps each cell stays refractory (int32); 0 when it is not.",
              [](const Net& net) { return column(net, &Cell::refractoryCount); }},
    CellField{"refractory_periods", "Every cell's refractory period in steps (int32).",
              [](const Net& net) { return column(net, &Cell::refractoryPeriod); }},
    CellField{"plasticities", "Every cell's plasticity (float64).",
              [](const Net& net) { return column(net, &Cell::plasticity); }},
    CellField{"plasticity_bases",
              "The rest value that each cell's plasticity returns to (float64).",
              [](const Net& net) { return column(net, &Cell::plasticityBase); }},
    CellField{"plasticity_steps", "Change of each cell's plasticity on firing (float64).",
              [](const Net& net) { return column(net, &Cell::plasticityStep); }},
    CellField{"plasticity_rates",
              "Rate at which each cell's plasticity returns, per step (float64).",
              [](const Net& net) { return column(net, &Cell::plasticityRate); }},
    CellField{"rows", "Every cell's row in the net view (int32); -1 for none.",
              [](const Net& net) { return column(net, &Cell::row); }},
    CellField{"cols", "Every cell's column in the net view (int32); -1 for none.",
              [](const Net& net) { return column(net, &Cell::col); }},
};

}  // namespace

std::span<const CellField> cellFields() { return kCellFields; }

py::dict connectionArrays(const Net& net) {
  py::dict arrays;
  arrays["source"] = sources(net);
  arrays["target"] =
      connectionColumn<std::int32_t>(net, [&](std::uint32_t k) { return net.target(k); });
  arrays["weight"] = connectionColumn<double>(net, [&](std::uint32_t k) { return net.weight(k); });
  arrays["initial_weight"] =
      connectionColumn<double>(net, [&](std::uint32_t k) { return net.initialWeight(k); });
  arrays["delay"] =
      connectionColumn<std::int32_t>(net, [&](std::uint32_t k) { return net.delay(k); });
  arrays["transit"] =
      connectionColumn<std::int32_t>(net, [&](std::uint32_t k) { return net.transit(k); });
  arrays["weight_factor"] =
      connectionColumn<double>(net, [&](std::uint32_t k) { return net.weightFactor(k); });
  arrays["max_weight"] =
      connectionColumn<double>(net, [&](std::uint32_t k) { return net.maxWeight(k); });
  arrays["learn_increment"] =
      connectionColumn<double>(net, [&](std::uint32_t k) { return net.learnIncrement(k); });
  arrays["window"] =
      connectionColumn<std::int32_t>(net, [&](std::uint32_t k) { return net.window(k); });
  arrays["last_arrival"] =
      connectionColumn<std::int32_t>(net, [&](std::uint32_t k) { return net.lastArrival(k); });
  arrays["recent"] = connectionColumn<bool>(net, [&](std::uint32_t k) { return net.recent(k); });
  return arrays;
}

}  // namespace zellnetz
