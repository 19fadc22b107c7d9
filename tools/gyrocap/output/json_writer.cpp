/*
 * Implements two sinks that take the same sequence of calls: one appends JSON text to a string,
 * the other builds a nlohmann document. The text writer derives commas, line breaks and
 * indentation from one flag per open container and a mark for a key just written. The builder
 * holds pointers to the open containers and the pending key. Neither checks the order of calls, so
 * a walk must put a key before each member's value and close what it opens.
 */
#include "output/json_writer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <utility>

namespace gyrocap::tool {

void AppendJsonNumber(std::string& text, double value) {
  // NaN and the infinities have to be caught here, as the library's to_chars takes finite values
  // only.
  if (!std::isfinite(value)) {
    text += "null";
    return;
  }
  // The library's own digits, so that the text is its dump's to the byte.
  std::array<char, 64> digits{};
  // No terminating zero is written, so the length comes from the returned end.
  const char* end = nlohmann::detail::to_chars(digits.data(), digits.data() + digits.size(), value);
  text.append(digits.data(), static_cast<std::size_t>(end - digits.data()));
}

// Only a reference to the string is kept, so it must outlive the writer. Text already in it stays,
// and the values are appended.
JsonTextWriter::JsonTextWriter(std::string& text, int indent, int level)
    : text_(text), indent_(indent), level_(static_cast<std::size_t>(level)) {
  filled_.reserve(16);
}

// With indent 2, level 1 and depth 2 the new line starts with (1 + 2) * 2 = 6 spaces.
void JsonTextWriter::NewLine(std::size_t depth) {
  if (indent_ < 0) return;
  text_ += '\n';
  text_.append((level_ + depth) * static_cast<std::size_t>(indent_), ' ');
}

// A value in an array follows a comma, on a line of its own; a member's
// value follows its key.
void JsonTextWriter::BeforeValue() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  // The outermost value has no container around it, so it takes neither comma nor line break.
  if (filled_.empty()) return;
  if (filled_.back()) text_ += ',';
  filled_.back() = true;
  NewLine(filled_.size());
}

void JsonTextWriter::Begin(char bracket) {
  // This must come before the push: the comma and the indentation belong to the container around
  // the new one.
  BeforeValue();
  text_ += bracket;
  filled_.push_back(false);
}

// An empty container closes on its own line's bracket: "[]", "{}".
void JsonTextWriter::End(char bracket) {
  // Read before the pop, while the line break comes after it, so that the closing bracket is
  // indented like the line that opened the container.
  const bool filled = filled_.back();
  filled_.pop_back();
  if (filled) NewLine(filled_.size());
  text_ += bracket;
}

void JsonTextWriter::BeginObject() { Begin('{'); }
void JsonTextWriter::EndObject() { End('}'); }
void JsonTextWriter::BeginArray() { Begin('['); }
void JsonTextWriter::EndArray() { End(']'); }

// Needs an open object. The comma and line break are written here, and the mark set at the end
// keeps BeforeValue from writing them again before the value.
void JsonTextWriter::Key(std::string_view key) {
  if (filled_.back()) text_ += ',';
  filled_.back() = true;
  NewLine(filled_.size());
  AppendQuoted(key);
  text_ += indent_ < 0 ? ":" : ": ";
  afterKey_ = true;
}

void JsonTextWriter::Null() {
  BeforeValue();
  text_ += "null";
}

void JsonTextWriter::Bool(bool value) {
  BeforeValue();
  text_ += value ? "true" : "false";
}

void JsonTextWriter::Integer(std::int64_t value) {
  BeforeValue();
  // The longest 64-bit integer, the lowest negative one, takes 20 characters.
  std::array<char, 24> digits{};
  const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), value);
  text_.append(digits.data(), static_cast<std::size_t>(written.ptr - digits.data()));
}

void JsonTextWriter::Number(double value) {
  BeforeValue();
  AppendJsonNumber(text_, value);
}

void JsonTextWriter::Text(std::string_view text) {
  BeforeValue();
  AppendQuoted(text);
}

namespace {

// What a byte of a text asks of the writer: nothing, an escape, or the
// library's check of UTF-8.
enum class ByteClass : std::uint8_t { kPlain, kEscaped, kBeyondAscii };

// Indexed by byte value: 'A' (0x41) is plain, a line feed (0x0a) is escaped, 0xc3 is beyond ASCII.
constexpr std::array<ByteClass, 256> kByteClasses = [] {
  std::array<ByteClass, 256> classes{};
  for (std::size_t byte = 0; byte < classes.size(); ++byte) {
    classes[byte] = byte >= 0x80                                 ? ByteClass::kBeyondAscii
                    : byte < 0x20 || byte == '"' || byte == '\\' ? ByteClass::kEscaped
                                                                 : ByteClass::kPlain;
  }
  return classes;
}();

}  // namespace

void JsonTextWriter::AppendQuoted(std::string_view text) {
  // The classes are declared in rising order, so the highest one met decides for the whole text: a
  // single byte from 0x80 up outranks quotes and control characters.
  ByteClass worst = ByteClass::kPlain;
  for (const char c : text) {
    // A plain char can be negative and would then index outside the table.
    worst = std::max(worst, kByteClasses[static_cast<unsigned char>(c)]);
  }
  // The dump brings its own quotes and throws on invalid UTF-8; what was appended before then
  // stays in the string.
  if (worst == ByteClass::kBeyondAscii) {
    // A text beyond ASCII: the library checks its UTF-8 as its dump does.
    text_ += nlohmann::ordered_json(std::string(text)).dump();
    return;
  }
  text_ += '"';
  if (worst == ByteClass::kPlain) {
    // Keys and most texts: nothing to escape.
    text_ += text;
    text_ += '"';
    return;
  }
  static constexpr char kHex[] = "0123456789abcdef";
  for (const char c : text) {
    switch (c) {
      case '"':
        text_ += "\\\"";
        break;
      case '\\':
        text_ += "\\\\";
        break;
      case '\b':
        text_ += "\\b";
        break;
      case '\f':
        text_ += "\\f";
        break;
      case '\n':
        text_ += "\\n";
        break;
      case '\r':
        text_ += "\\r";
        break;
      case '\t':
        text_ += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          text_ += "\\u00";
          text_ += kHex[(c >> 4) & 0xF];
          text_ += kHex[c & 0xF];
        } else {
          text_ += c;
        }
    }
  }
  text_ += '"';
}

// Puts a value where the walk stands: as the root, at the end of the innermost array, or under the
// pending key of the innermost object. The returned reference is to the stored value, which lets
// the Begin methods open it.
nlohmann::ordered_json& JsonDocumentBuilder::Place(nlohmann::ordered_json value) {
  if (open_.empty()) {
    root_ = std::move(value);
    return root_;
  }
  nlohmann::ordered_json& container = *open_.back();
  if (container.is_array()) {
    auto& items = container.get_ref<nlohmann::ordered_json::array_t&>();
    items.push_back(std::move(value));
    return items.back();
  }
  // Appended without a search: a walk writes each key once.
  auto& members = container.get_ref<nlohmann::ordered_json::object_t&>();
  // This is the append of the vector beneath the ordered object, so a key written twice would
  // stand there twice.
  members.emplace_back(std::move(key_), std::move(value));
  return members.back().second;
}

void JsonDocumentBuilder::BeginObject() {
  open_.push_back(&Place(nlohmann::ordered_json::object()));
}
void JsonDocumentBuilder::EndObject() { open_.pop_back(); }
void JsonDocumentBuilder::BeginArray() { open_.push_back(&Place(nlohmann::ordered_json::array())); }
void JsonDocumentBuilder::EndArray() { open_.pop_back(); }
void JsonDocumentBuilder::Key(std::string_view key) { key_.assign(key); }
void JsonDocumentBuilder::Null() { Place(nullptr); }
void JsonDocumentBuilder::Bool(bool value) { Place(value); }
void JsonDocumentBuilder::Integer(std::int64_t value) { Place(value); }
void JsonDocumentBuilder::Number(double value) { Place(value); }
void JsonDocumentBuilder::Text(std::string_view text) { Place(std::string(text)); }

// To be called once, after the last End, as it empties the builder's root.
nlohmann::ordered_json JsonDocumentBuilder::Take() { return std::move(root_); }

nlohmann::ordered_json JsonDocumentOf(const JsonWalk& walk) {
  JsonDocumentBuilder builder;
  walk(builder);
  return builder.Take();
}

std::string JsonTextOf(const JsonWalk& walk, int indent) {
  std::string text;
  JsonTextWriter writer(text, indent);
  walk(writer);
  return text;
}

void PrintJson(std::ostream& out, const JsonWalk& walk) {
  // The whole text is made first, so a walk that throws leaves the stream untouched.
  std::string text = JsonTextOf(walk);
  text += '\n';
  out << text;
}

}  // namespace gyrocap::tool
