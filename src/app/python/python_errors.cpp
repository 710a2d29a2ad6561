// zellnetz.FileError and zellnetz.NetError.
#include "python_errors.h"

#include "python_text.h"

namespace py = pybind11;

namespace zellnetz {

namespace {

// The classes live as long as the interpreter: the module holds them too.
PyObject* fileErrorClass = nullptr;
// Both pointers are null until addErrorClasses() has run, so that call has to come before anything
// is raised.
PyObject* netErrorClass = nullptr;

constexpr const char* kFileErrorDoc =
    "A file could not be read or written.\n\n"
    "An OSError: ``errno`` is the system's error number, ``strerror`` the\n"
    "program's German message (e.g. \"Datei nicht gefunden\") and\n"
    "``filename`` the file's name as the program used it.";

constexpr const char* kNetErrorDoc =
    "The net names a cell that does not exist, so it cannot run.\n\n"
    "A RuntimeError whose message is the program's German net error text.\n"
    "Attributes: ``cell`` (the first missing cell's name), ``line`` (its line\n"
    "in the net description file), ``filename`` (that file) and ``missing``\n"
    "(every missing cell as a (name, line) pair, in file order).";

// The error indicator has to be set before the throw: error_already_set takes the pending Python
// error from it, and pybind11 hands that error back to the interpreter when the exception leaves
// the bound function.
[[noreturn]] void raise(PyObject* type, const py::object& value) {
  PyErr_SetObject(type, value.ptr());
  throw py::error_already_set();
}

}  // namespace

void addErrorClasses(py::module_& module) {
  fileErrorClass =
      PyErr_NewExceptionWithDoc("zellnetz.FileError", kFileErrorDoc, PyExc_OSError, nullptr);
  netErrorClass =
      PyErr_NewExceptionWithDoc("zellnetz.NetError", kNetErrorDoc, PyExc_RuntimeError, nullptr);
  // A null class means that Python has already set an error, which this throw passes on.
  if (fileErrorClass == nullptr || netErrorClass == nullptr) throw py::error_already_set();
  // The handle leaves the reference count alone and the assignment takes a reference for the
  // module, so the static pointer keeps its own.
  module.attr("FileError") = py::handle(fileErrorClass);
  module.attr("NetError") = py::handle(netErrorClass);
}

void raiseFileError(const FileError& error) {
  // Called with three arguments, OSError fills errno, strerror and filename itself, so no
  // attribute is set by hand here.
  const py::object value =
      py::handle(fileErrorClass)(error.code, py::str(error.text()), fileNameText(error.fileName));
  raise(fileErrorClass, value);
}

void raiseNetError(const std::string& message, std::span<const MissingCell> missing,
                   const std::string& netFile) {
  // The message is decoded like a file name, so bytes that do not decode become escapes instead of
  // an error that would hide this one.
  const py::object value = py::handle(netErrorClass)(fileNameText(message));
  py::list pairs;
  for (const MissingCell& cell : missing)
    pairs.append(py::make_tuple(nameText(cell.name), cell.lineNumber));
  value.attr("missing") = pairs;
  // front() is undefined on an empty span, so an empty list gives None here and for the line. The
  // casts to py::object give both branches one type.
  value.attr("cell") =
      missing.empty() ? py::object(py::none()) : py::object(nameText(missing.front().name));
  value.attr("line") =
      missing.empty() ? py::object(py::none()) : py::object(py::int_(missing.front().lineNumber));
  value.attr("filename") = fileNameText(netFile);
  raise(netErrorClass, value);
}

}  // namespace zellnetz
