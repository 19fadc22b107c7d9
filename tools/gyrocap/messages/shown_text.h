// Text from someone else's file, shown to people. A name is written into a
// terminal, a spreadsheet, an XML document and a web page, so it may carry
// nothing that one of them obeys instead of showing: no control characters
// (C0, DEL, C1), no bidirectional embeddings, overrides or isolates, and
// not U+FFFE or U+FFFF, which XML cannot hold. The reader refuses a name
// with one of these; a message that quotes other text from the file (an
// unknown key, a text value) shows them escaped.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace gyrocap::tool {

// The longest name the reader accepts, in characters: a heading, a table
// row and a picture all have to show it.
inline constexpr std::size_t kLongestName = 1000;

// A character that text for people may not carry, and which it is.
struct HiddenCharacter {
  char32_t codePoint;
  std::size_t position;  // in characters, counting from 1
};

// The first such character of the UTF-8 `text`; none when it has none.
// Bytes that are not UTF-8 are passed over.
std::optional<HiddenCharacter> FindHiddenCharacter(std::string_view text);

// `text` with each such character as "\u001b", and each byte that is not
// UTF-8 as "\x9b"; everything else as it is.
std::string EscapeHidden(std::string_view text);

// "U+001B"
std::string CodePointName(char32_t codePoint);

// The number of characters of the UTF-8 `text` (its lead bytes).
std::size_t CharacterCount(std::string_view text);

}  // namespace gyrocap::tool
