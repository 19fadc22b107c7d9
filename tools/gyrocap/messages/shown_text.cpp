#include "messages/shown_text.h"

#include <cstdio>

namespace gyrocap::tool {
namespace {

bool IsHidden(char32_t c) {
  if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return true;  // C0, DEL, C1
  if (c >= 0x202A && c <= 0x202E) return true;            // embeddings, overrides
  if (c >= 0x2066 && c <= 0x2069) return true;            // isolates
  return c == 0xFFFE || c == 0xFFFF;
}

// The character that starts at `at` and its length in bytes; a byte that
// does not start a UTF-8 sequence counts as a character of its own, with
// a code point that nothing hides.
struct Decoded {
  char32_t codePoint;
  std::size_t length;
};
constexpr char32_t kNotUtf8 = 0xFFFFFFFF;

Decoded Decode(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return {lead, 1};
  std::size_t length = 0;
  char32_t codePoint = 0;
  if ((lead & 0xE0u) == 0xC0u) {
    length = 2;
    codePoint = lead & 0x1Fu;
  } else if ((lead & 0xF0u) == 0xE0u) {
    length = 3;
    codePoint = lead & 0x0Fu;
  } else if ((lead & 0xF8u) == 0xF0u) {
    length = 4;
    codePoint = lead & 0x07u;
  } else {
    return {kNotUtf8, 1};
  }
  if (at + length > text.size()) return {kNotUtf8, 1};
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0u) != 0x80u) return {kNotUtf8, 1};
    codePoint = (codePoint << 6) | (byte(at + i) & 0x3Fu);
  }
  return {codePoint, length};
}

}  // namespace

std::optional<HiddenCharacter> FindHiddenCharacter(std::string_view text) {
  std::size_t position = 0;
  for (std::size_t at = 0; at < text.size();) {
    const Decoded character = Decode(text, at);
    ++position;
    if (IsHidden(character.codePoint)) return HiddenCharacter{character.codePoint, position};
    at += character.length;
  }
  return std::nullopt;
}

std::string CodePointName(char32_t codePoint) {
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(codePoint));
  return name;
}

std::string EscapeHidden(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const Decoded character = Decode(text, at);
    if (character.codePoint == kNotUtf8) {
      // A stray byte (the JSON parser quotes what it could not read) is no
      // character, and from 0x80 to 0x9F an 8-bit terminal obeys it.
      char escape[16];
      std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned char>(text[at]));
      shown += escape;
    } else if (IsHidden(character.codePoint)) {
      char escape[16];
      std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(character.codePoint));
      shown += escape;
    } else {
      shown.append(text.substr(at, character.length));
    }
    at += character.length;
  }
  return shown;
}

std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (const char byte : text) count += (static_cast<unsigned char>(byte) & 0xC0u) != 0x80u;
  return count;
}

}  // namespace gyrocap::tool
