// Every conversion of text between the program and Python: stored names, file names, messages.
#pragma once

#include <pybind11/pybind11.h>

#include <string>
#include <string_view>

namespace zellnetz {

// A name from a net or input file (stored Windows-1252 bytes) as the str
// the program shows: "Z\xF6" becomes "Zö", "\x80" "€".
pybind11::str nameText(std::string_view stored);

// A file name (or a message that holds one) as Python shows names from the
// file system: UTF-8, other bytes kept as escapes (os.fsdecode).
pybind11::str fileNameText(const std::string& bytes);

}  // namespace zellnetz
