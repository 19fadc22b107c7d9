// The Python package's native module, gyrocap._native: Python's values
// walked straight into the tool's JSON values and back, so that a dict is
// neither written as a text nor read again, and the results are Python
// objects without a text between (the tool's run: commands/python_entry.h).
#include <pybind11/pybind11.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "commands/python_entry.h"
#include "input/input.h"

namespace gyrocap::tool {
namespace {

namespace py = pybind11;
using nlohmann::json;
using nlohmann::ordered_json;

// A dict that JSON's text would not give back as it stands (a value of
// another type than JSON's, a key that is not a text, a number JSON cannot
// write or a float's infinity, a text that is not Unicode, a nesting deeper
// than the reader takes, a subclass that may write itself otherwise): the
// package writes such a dict as a text, so that the tool refuses it as it
// refuses the file, and no value is read other than JSON would write it.
struct NotPlainJson {};

json FromPython(PyObject* value, std::size_t depth);

std::string Utf8(PyObject* text) {
  Py_ssize_t size = 0;
  const char* bytes = PyUnicode_AsUTF8AndSize(text, &size);
  if (bytes == nullptr) {
    PyErr_Clear();  // a lone surrogate
    throw NotPlainJson{};
  }
  return std::string(bytes, static_cast<std::size_t>(size));
}

// A whole number as the text reader keeps it: unsigned when not negative.
json WholeNumber(PyObject* value) {
  int overflow = 0;
  const long long number = PyLong_AsLongLongAndOverflow(value, &overflow);
  if (overflow == 0 && !(number == -1 && PyErr_Occurred())) {
    return number >= 0 ? json(static_cast<std::uint64_t>(number))
                       : json(static_cast<std::int64_t>(number));
  }
  if (overflow > 0) {
    const unsigned long long large = PyLong_AsUnsignedLongLong(value);
    if (!PyErr_Occurred()) return json(static_cast<std::uint64_t>(large));
  }
  PyErr_Clear();
  throw NotPlainJson{};
}

json Container(PyObject* value, std::size_t depth) {
  if (depth >= kDeepestNesting) throw NotPlainJson{};
  if (PyDict_CheckExact(value)) {
    json object = json::object();
    json::object_t& members = object.get_ref<json::object_t&>();
    PyObject* key = nullptr;
    PyObject* item = nullptr;
    Py_ssize_t at = 0;
    while (PyDict_Next(value, &at, &key, &item)) {
      if (!PyUnicode_CheckExact(key)) throw NotPlainJson{};
      members.emplace(Utf8(key), FromPython(item, depth + 1));
    }
    return object;
  }
  const bool list = PyList_CheckExact(value);
  if (!list && !PyTuple_CheckExact(value)) throw NotPlainJson{};
  const Py_ssize_t size = list ? PyList_GET_SIZE(value) : PyTuple_GET_SIZE(value);
  json array = json::array();
  json::array_t& items = array.get_ref<json::array_t&>();
  items.reserve(static_cast<std::size_t>(size));
  for (Py_ssize_t i = 0; i < size; ++i) {
    items.push_back(
        FromPython(list ? PyList_GET_ITEM(value, i) : PyTuple_GET_ITEM(value, i), depth + 1));
  }
  return array;
}

json FromPython(PyObject* value, std::size_t depth) {
  if (value == Py_None) return nullptr;
  if (value == Py_True) return true;
  if (value == Py_False) return false;
  if (PyUnicode_CheckExact(value)) return Utf8(value);
  if (PyFloat_CheckExact(value)) {
    const double number = PyFloat_AS_DOUBLE(value);
    if (!std::isfinite(number)) throw NotPlainJson{};
    return number;
  }
  if (PyLong_CheckExact(value)) return WholeNumber(value);
  return Container(value, depth);
}

py::object Steal(PyObject* made) {
  if (made == nullptr) throw py::error_already_set();
  return py::reinterpret_steal<py::object>(made);
}

py::object Unicode(const std::string& text) {
  return Steal(PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(text.size()), nullptr));
}

// What json.loads gives of the document's text: the same values, keys in
// the same order; a number that is not finite is written as null.
py::object ToPython(const ordered_json& value) {
  switch (value.type()) {
    case ordered_json::value_t::null:
      return py::none();
    case ordered_json::value_t::boolean:
      return py::bool_(value.get<bool>());
    case ordered_json::value_t::number_integer:
      return Steal(PyLong_FromLongLong(value.get<std::int64_t>()));
    case ordered_json::value_t::number_unsigned:
      return Steal(PyLong_FromUnsignedLongLong(value.get<std::uint64_t>()));
    case ordered_json::value_t::number_float: {
      const double number = value.get<double>();
      return std::isfinite(number) ? Steal(PyFloat_FromDouble(number)) : py::none();
    }
    case ordered_json::value_t::string:
      return Unicode(value.get_ref<const std::string&>());
    case ordered_json::value_t::array: {
      py::object list = Steal(PyList_New(static_cast<Py_ssize_t>(value.size())));
      Py_ssize_t i = 0;
      for (const ordered_json& item : value) {
        PyList_SET_ITEM(list.ptr(), i++, ToPython(item).release().ptr());
      }
      return list;
    }
    case ordered_json::value_t::object: {
      py::object dict = Steal(PyDict_New());
      for (const auto& [key, item] : value.items()) {
        if (PyDict_SetItem(dict.ptr(), Unicode(key).ptr(), ToPython(item).ptr()) != 0) {
          throw py::error_already_set();
        }
      }
      return dict;
    }
    default:
      throw std::runtime_error("results: a value JSON has no text for");
  }
}

// An intersection file's document, walked from a dict once and kept, so
// that later runs of the same results (their CSV) read what the first read
// even when the dict has changed since.
struct InputDocument {
  std::shared_ptr<const json> document;
};

// The dict's document, or None when it is not plain JSON.
py::object DocumentOf(const py::dict& source) {
  try {
    return py::cast(InputDocument{std::make_shared<const json>(FromPython(source.ptr(), 0))});
  } catch (const NotPlainJson&) {
    return py::none();
  }
}

// The run of `request` (a dict, python_entry.h) over `source`: an
// InputDocument, the file's text as bytes, or None to read the file the
// request names. (status, the document as Python objects, or the text as bytes).
py::tuple Run(const py::dict& request, const py::object& source) {
  json requestDocument;
  try {
    requestDocument = FromPython(request.ptr(), 0);
  } catch (const NotPlainJson&) {
    throw py::value_error("request: not plain JSON");
  }
  std::shared_ptr<const json> document;
  std::optional<std::string> text;
  if (py::isinstance<InputDocument>(source)) {
    document = source.cast<const InputDocument&>().document;
  } else if (py::isinstance<py::bytes>(source)) {
    text = source.cast<std::string>();
  } else if (!source.is_none()) {
    throw py::type_error("source: expected an InputDocument, bytes or None");
  }
  PythonOutcome outcome;
  {
    // Other threads run Python while this one waits for the library and runs.
    const py::gil_scoped_release released;
    outcome =
        RunPythonRequest(requestDocument, PythonSource{document.get(), text ? &*text : nullptr});
  }
  const int status = static_cast<int>(outcome.status);
  if (outcome.status == PythonStatus::kOk && !outcome.document.is_null()) {
    return py::make_tuple(status, ToPython(outcome.document));
  }
  return py::make_tuple(status, py::bytes(outcome.text));
}

}  // namespace
}  // namespace gyrocap::tool

PYBIND11_MODULE(_native, module) {
  namespace py = pybind11;
  using namespace gyrocap::tool;
  module.doc() = "The tool's runs for the package gyrocap (python_entry.h)";
  py::class_<InputDocument>(module, "InputDocument");
  module.def("document", &DocumentOf, py::arg("source"));
  module.def("run", &Run, py::arg("request"), py::arg("source"));
  module.attr("version") = GYROCAP_VERSION;
  module.attr("OK") = static_cast<int>(PythonStatus::kOk);
  module.attr("FAILED") = static_cast<int>(PythonStatus::kFailed);
  module.attr("BAD_INPUT") = static_cast<int>(PythonStatus::kBadInput);
}
