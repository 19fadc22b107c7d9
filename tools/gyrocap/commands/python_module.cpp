// The Python package's native module, gyrocap._native: Python's values
// walked straight into the tool's JSON values and back, so that a dict is
// neither written as a text nor read again, and the results are Python
// objects without a text between (the tool's run: commands/python_entry.h).
#include <pybind11/pybind11.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "commands/python_entry.h"
#include "input/input.h"
#include "output/json_writer.h"

namespace gyrocap::tool {
namespace {

namespace py = pybind11;
using nlohmann::json;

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

py::object Unicode(std::string_view text) {
  return Steal(PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(text.size()), nullptr));
}

// Every document's keys are a few hundred names; each is made once and
// interned, so that a dict takes its hash from the name instead of
// computing it for every member. Names beyond the first few thousand are
// made each time (no document has that many).
PyObject* KeyObject(std::string_view key) {
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
      return std::hash<std::string_view>{}(text);
    }
  };
  static constexpr std::size_t kMostKept = 4096;
  // Held with the interpreter's lock, and never let go: the names live as
  // long as the module.
  static auto* const kept = new std::unordered_map<std::string, PyObject*, Hash, std::equal_to<>>();
  if (const auto found = kept->find(key); found != kept->end()) {
    Py_INCREF(found->second);
    return found->second;
  }
  PyObject* made = Unicode(key).release().ptr();
  PyUnicode_InternInPlace(&made);
  if (kept->size() < kMostKept) {
    Py_INCREF(made);
    kept->emplace(std::string(key), made);
  }
  return made;
}

// What json.loads gives of the document's text, made as the results are
// walked: the same values, keys in the same order; a number that is not
// finite is null (None), as the text writes it.
class PythonBuilder final : public JsonSink {
 public:
  void BeginObject() override { Open(PyDict_New()); }
  void EndObject() override { open_.pop_back(); }
  void BeginArray() override { Open(PyList_New(0)); }
  void EndArray() override { open_.pop_back(); }
  void Key(std::string_view key) override { key_ = Steal(KeyObject(key)); }
  void Null() override { Place(py::none()); }
  void Bool(bool value) override { Place(py::bool_(value)); }
  void Integer(std::int64_t value) override { Place(Steal(PyLong_FromLongLong(value))); }
  void Number(double value) override {
    Place(std::isfinite(value) ? Steal(PyFloat_FromDouble(value)) : py::none());
  }
  void Text(std::string_view text) override { Place(Unicode(text)); }

  py::object Take() { return std::move(root_); }

 private:
  void Open(PyObject* made) { open_.push_back(Place(Steal(made))); }

  // Puts `value` into the open container, or makes it the document; the
  // container or the document keeps it alive.
  PyObject* Place(py::object value) {
    PyObject* placed = value.ptr();
    if (open_.empty()) {
      root_ = std::move(value);
    } else if (PyObject* container = open_.back(); PyList_CheckExact(container)) {
      if (PyList_Append(container, placed) != 0) throw py::error_already_set();
    } else if (PyDict_SetItem(container, key_.ptr(), placed) != 0) {
      throw py::error_already_set();
    }
    return placed;
  }

  py::object root_;
  // The open containers, innermost last, each held by the one before.
  std::vector<PyObject*> open_;
  py::object key_;
};

py::object ToPython(const JsonWalk& walk) {
  PythonBuilder builder;
  walk(builder);
  return builder.Take();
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
  if (outcome.status == PythonStatus::kOk && outcome.walk) {
    return py::make_tuple(status, ToPython(outcome.walk));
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
