// The option letters of the command line, their values, defaults and effects.
#include "shell/option_table.h"

namespace zellnetz {

namespace {

constexpr OptionDescription kOptions[] = {
    {'v', "", "off", "the net view: cells as rings, connections as lines with weight glyphs"},
    {'V', "", "off", "the net view with the current weights in the weight glyphs"},
    {'m', "N", "off, N = 1", "the matrix view, N pixels per grid unit (full edition only)", true},
    {'g', "", "off", "the graph view"},
    {'G', "", "off", "the graph view with potential bars"},
    {'k', "", "off", "the spike list"},
    {'d', "N", "1", "first list position shown by the table and graph views"},
    {'R', "N", "0", "the graph draws N + 1 steps into one pixel row (with g or G)"},
    {'P', "N", "100", "transport value 0 to 100; seeds the random generator from the clock"},
    {'p', "N", "100", "transport value 0 to 100, without seeding (runs repeat exactly)"},
    {'Z', "N", "0", "slows every step down"},
    {'c', "", "off", "\"Druckausgabe\" writes bild.bmp instead of bild.pcl"},
    {'x', "N", "0", "column offset added to every cell on loading, taken off in the dump"},
    {'y', "N", "0", "row offset added to every cell on loading, taken off in the dump"},
};

}  // namespace

std::span<const OptionDescription> optionTable() { return kOptions; }

}  // namespace zellnetz
