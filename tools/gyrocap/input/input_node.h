// One value of the intersection file with the JSON path that leads to it:
// what the reader and a method reading its own keys (methods/) check each
// value with, so that a message names the path and says what was expected.
#pragma once

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "input/input.h"
#include "messages/texts.h"

namespace gyrocap::tool {

// The kind of a JSON value in a message: "an object", "a number", ...
std::string TypeName(const nlohmann::json& value);
// A JSON path in a message; "(top level)" for the empty path, a long one
// shortened to its end, the value at fault.
std::string Place(const std::string& path);
// "expected <meaning>, found <found>"
std::string ExpectedFound(const std::string& meaning, const std::string& found);
// "a, b, c"
std::string JoinNames(const std::vector<std::string_view>& names);

// One value of the document with the path that leads to it.
class InputNode {
 public:
  // The tool's texts; InputNode has a member named Text.
  using TextId = gyrocap::tool::Text;

  InputNode(const nlohmann::json& value, std::string path, const std::string& fileName)
      : value_(value), path_(std::move(path)), fileName_(fileName) {}

  [[noreturn]] void Fail(const std::string& what) const {
    throw InputError(fileName_, Place(path_), what);
  }

  [[nodiscard]] const nlohmann::json& value() const { return value_; }
  [[nodiscard]] bool Has(const char* key) const { return value_.contains(key); }

  [[nodiscard]] InputNode Child(const std::string& key) const {
    return InputNode(value_.at(key), path_.empty() ? key : path_ + "." + key, fileName_);
  }
  [[nodiscard]] InputNode Item(std::size_t index) const {
    return InputNode(value_.at(index), path_ + "[" + std::to_string(index) + "]", fileName_);
  }

  // An object whose keys are all among `allowed`; `what` names the kind of key
  // in the message ("unknown lane type").
  void ExpectObject(std::initializer_list<std::string_view> allowed,
                    TextId what = TextId::kInputUnknownKey) const {
    ExpectObject(std::vector<std::string_view>(allowed), what);
  }
  void ExpectObject(const std::vector<std::string_view>& allowed,
                    TextId what = TextId::kInputUnknownKey) const {
    if (!value_.is_object()) Fail(ExpectedFound(Say(TextId::kInputObject), TypeName(value_)));
    for (const auto& [key, item] : value_.items()) {
      bool known = false;
      for (std::string_view name : allowed) known = known || key == name;
      if (!known) {
        Child(key).Fail(Say(what, {JoinNames(allowed)}));
      }
    }
  }

  // A finite number, at least `minimum` (or above it when `exclusive`).
  [[nodiscard]] double Number(const std::string& meaning, double minimum = 0.0,
                              bool exclusive = false) const {
    if (!value_.is_number()) Fail(ExpectedFound(meaning, TypeName(value_)));
    const double number = value_.get<double>();
    if (!std::isfinite(number)) Fail(ExpectedFound(meaning, value_.dump()));
    if (number < 0.0 && minimum == 0.0) {
      Fail(Say(TextId::kInputNegative, {value_.dump(), meaning}));
    }
    if (number < minimum || (exclusive && number == minimum)) {
      Fail(Say(TextId::kInputOutOfRange, {value_.dump(), meaning}));
    }
    return number;
  }

  [[nodiscard]] double Share(const std::string& meaning) const {
    const double share = Number(meaning);
    if (share > 1.0) Fail(Say(TextId::kInputOutOfRange, {value_.dump(), meaning}));
    return share;
  }

  [[nodiscard]] std::uint64_t WholeNumber(const std::string& meaning, std::uint64_t maximum) const {
    const double number = Number(meaning);
    if (number != std::floor(number)) {
      Fail(Say(TextId::kInputNotWhole, {value_.dump(), meaning}));
    }
    if (number > static_cast<double>(maximum)) {
      Fail(Say(TextId::kInputOutOfRange, {value_.dump(), meaning}));
    }
    return static_cast<std::uint64_t>(number);
  }

  [[nodiscard]] bool Boolean(const std::string& meaning) const {
    if (!value_.is_boolean()) Fail(ExpectedFound(meaning, TypeName(value_)));
    return value_.get<bool>();
  }

  [[nodiscard]] std::string Text(const std::string& meaning) const {
    if (!value_.is_string()) Fail(ExpectedFound(meaning, TypeName(value_)));
    return value_.get<std::string>();
  }

  // A name: a text that every output shows, so short enough to show and
  // free of characters that a terminal, a spreadsheet or XML would obey.
  // `longest`: the most characters it may have, `tooLong` the message beyond them.
  [[nodiscard]] std::string Name(std::size_t longest = kLongestName,
                                 TextId tooLong = TextId::kInputNameTooLong) const {
    std::string name = Text(Say(TextId::kInputText));
    const std::size_t length = CharacterCount(name);
    if (length > longest) {
      Fail(Say(tooLong, {std::to_string(length), std::to_string(longest)}));
    }
    if (const auto hidden = FindHiddenCharacter(name)) {
      Fail(Say(TextId::kInputNameHidden,
               {CodePointName(hidden->codePoint), std::to_string(hidden->position)}));
    }
    return name;
  }

 private:
  const nlohmann::json& value_;
  std::string path_;
  const std::string& fileName_;
};

}  // namespace gyrocap::tool
