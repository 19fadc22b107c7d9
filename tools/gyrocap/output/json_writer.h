// JSON written as it is walked: the writers of the results hand their values
// to a JsonSink one at a time, in the document's order, and the sink makes of
// them what its reader needs: the text itself (JsonTextWriter), a document
// (JsonDocumentBuilder), or another language's objects. No document stands
// between the results and the text, so a result costs what its text costs.
#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace gyrocap::tool {

// A member's key comes just before its value; a container's values come
// between its Begin and its End.
class JsonSink {
 public:
  JsonSink() = default;
  JsonSink(const JsonSink&) = delete;
  JsonSink& operator=(const JsonSink&) = delete;
  virtual ~JsonSink() = default;

  virtual void BeginObject() = 0;
  virtual void EndObject() = 0;
  virtual void BeginArray() = 0;
  virtual void EndArray() = 0;
  virtual void Key(std::string_view key) = 0;
  virtual void Null() = 0;
  virtual void Bool(bool value) = 0;
  virtual void Integer(std::int64_t value) = 0;
  // A number that is not finite is written as null, as JSON's text has none.
  virtual void Number(double value) = 0;
  // UTF-8.
  virtual void Text(std::string_view text) = 0;
};

// What writes one document into a sink: a document's walk, to be run now
// or later (after the library's lock is let go, with Python's held).
using JsonWalk = std::function<void(JsonSink&)>;

// Appends a finite number to `text` as JSON's text spells it here: the
// shortest digits that read back to the same double, "1.0" for a whole one,
// an exponent from 1e+15 and below 1e-4 up; the same bytes as
// nlohmann::json's dump.
void AppendJsonNumber(std::string& text, double value);

// The text of the values, byte for byte as nlohmann::json's dump(indent)
// writes the same document: with `indent` spaces per level, or on one line
// when `indent` is negative. `level` is the depth of the outermost value, for
// a document written as an element of an array around it: its own first
// line is not indented, its inner ones are.
class JsonTextWriter final : public JsonSink {
 public:
  explicit JsonTextWriter(std::string& text, int indent = 2, int level = 0);

  void BeginObject() override;
  void EndObject() override;
  void BeginArray() override;
  void EndArray() override;
  void Key(std::string_view key) override;
  void Null() override;
  void Bool(bool value) override;
  void Integer(std::int64_t value) override;
  void Number(double value) override;
  void Text(std::string_view text) override;

 private:
  void BeforeValue();
  void Begin(char bracket);
  void End(char bracket);
  void NewLine(std::size_t depth);
  void AppendQuoted(std::string_view text);

  std::string& text_;
  int indent_;
  std::size_t level_;
  // Per open container: whether it holds a value yet.
  std::vector<bool> filled_;
  bool afterKey_ = false;
};

// The values as one nlohmann document, for what reads a document.
class JsonDocumentBuilder final : public JsonSink {
 public:
  JsonDocumentBuilder() = default;

  void BeginObject() override;
  void EndObject() override;
  void BeginArray() override;
  void EndArray() override;
  void Key(std::string_view key) override;
  void Null() override;
  void Bool(bool value) override;
  void Integer(std::int64_t value) override;
  void Number(double value) override;
  void Text(std::string_view text) override;

  // The document written, moved out.
  nlohmann::ordered_json Take();

 private:
  nlohmann::ordered_json& Place(nlohmann::ordered_json value);

  nlohmann::ordered_json root_;
  // The open containers, innermost last; each is a value of the one before,
  // which takes no value while it is open, so the addresses hold.
  std::vector<nlohmann::ordered_json*> open_;
  std::string key_;
};

// The walk's document, and its text as JsonTextWriter writes it.
nlohmann::ordered_json JsonDocumentOf(const JsonWalk& walk);
std::string JsonTextOf(const JsonWalk& walk, int indent = 2);
// The text indented by two, and a line break, in one write.
void PrintJson(std::ostream& out, const JsonWalk& walk);

}  // namespace gyrocap::tool
