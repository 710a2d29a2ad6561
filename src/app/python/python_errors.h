// The module's exception classes and raising them from the program's errors.
#pragma once

#include <pybind11/pybind11.h>

#include <span>
#include <string>

#include "base/file_error.h"
#include "net/loader.h"

namespace zellnetz {

// Creates zellnetz.FileError (an OSError) and zellnetz.NetError (a
// RuntimeError) in `module`.
void addErrorClasses(pybind11::module_& module);

// Raises zellnetz.FileError(errno, German text, file name).
[[noreturn]] void raiseFileError(const FileError& error);

// Raises zellnetz.NetError with the program's German message and the first
// missing cell's name, line and net file as attributes.
[[noreturn]] void raiseNetError(const std::string& message, std::span<const MissingCell> missing,
                                const std::string& netFile);

}  // namespace zellnetz
