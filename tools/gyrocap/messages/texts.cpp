/*
 * Turns a text's identifier and its arguments into the sentence shown to people. Say() finds the
 * table entry, lets an installed translator replace its English format, and passes the result to
 * FillIn(). The translator is the only state that changes here, so a Say() made before
 * UseTranslator() gives English.
 */
#include "messages/texts.h"

#include <array>
#include <iterator>

#include "gyrocap/method_rules.h"

namespace gyrocap::tool {
namespace {

// Expands the same list as the enum Text, so an enumerator's value is the index of its entry.
constexpr ToolText kTexts[] = {
#define GYROCAP_TEXT_ENTRY(id, key, english) {key, english},
    GYROCAP_TOOL_TEXTS(GYROCAP_TEXT_ENTRY)
#undef GYROCAP_TEXT_ENTRY
};

TranslateFunction translator = nullptr;

// Whether `text` is well-formed UTF-8 (no overlong forms, no surrogates).
bool IsUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    unsigned minimum = 0;
    unsigned code = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    }
    if ((lead & 0xE0) == 0xC0) {
      length = 2, minimum = 0x80, code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3, minimum = 0x800, code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4, minimum = 0x10000, code = lead & 0x07;
    } else {
      return false;
    }
    // A sequence cut short by the end of the text fails here, before the loop reads its missing
    // bytes.
    if (i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    // The bytes C0 AF decode to 0x2F, below the two-byte minimum of 0x80, so they are refused as
    // overlong.
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

// Indexed by approach number, 0 to 3: approach 2 is southbound.
constexpr std::array<Text, 4> kApproachTexts = {Text::kNorthbound, Text::kEastbound,
                                                Text::kSouthbound, Text::kWestbound};

}  // namespace

const ToolText& TextOf(Text text) { return kTexts[static_cast<std::size_t>(text)]; }
std::size_t ToolTextCount() { return std::size(kTexts); }
const ToolText& ToolTextAt(std::size_t index) { return kTexts[index]; }

void UseTranslator(TranslateFunction translate) { translator = translate; }

// Works in one pass and never rescans an argument, so a "%s" inside a quoted name stays as it is.
// A "%s" without an argument left becomes nothing, and surplus arguments are dropped.
std::string FillIn(std::string_view format, std::initializer_list<std::string_view> arguments) {
  std::string result;
  const std::string_view* next = arguments.begin();
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == '%') {
      result += '%';
      ++i;
    } else if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 's') {
      if (next != arguments.end()) result += *next++;
      ++i;
    } else {
      result += format[i];
    }
  }
  return result;
}

std::string Say(Text text, std::initializer_list<std::string_view> arguments) {
  return Say(Language::kChosen, text, arguments);
}

std::string Say(Language language, Text text, std::initializer_list<std::string_view> arguments) {
  const ToolText& entry = TextOf(text);
  const char* format = entry.english;
  if (translator != nullptr && language == Language::kChosen) {
    const char* translated = translator(entry.key, entry.english);
    // Null or malformed UTF-8 keeps the English format.
    if (translated != nullptr && IsUtf8(translated)) format = translated;
  }
  return FillIn(format, arguments);
}

std::string ApproachName(int approach, Language language) {
  return Say(language, kApproachTexts[static_cast<std::size_t>(approach)]);
}

}  // namespace gyrocap::tool
