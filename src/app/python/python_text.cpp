// Converting names and file names between the program's bytes and Python's str.
#include "python_text.h"

#include "base/text_encoding.h"

namespace py = pybind11;

namespace zellnetz {

py::str nameText(std::string_view stored) { return py::str(utf8FromStored(stored)); }

py::str fileNameText(const std::string& bytes) {
  PyObject* text =
      PyUnicode_DecodeFSDefaultAndSize(bytes.data(), static_cast<Py_ssize_t>(bytes.size()));
  if (text == nullptr) throw py::error_already_set();
  return py::reinterpret_steal<py::str>(text);
}

}  // namespace zellnetz
