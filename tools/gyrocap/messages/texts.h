// The tool's own texts: every heading, label, note and error message that
// the tool writes for people is looked up here by key, so that the language
// library can replace it as it replaces the library's warnings. Each text
// has an English built-in text in tool_texts.h; a translation comes from the
// same message file as the library's texts (WORDBANK.<language>.txt).
//
// What programs read stays English and is not looked up: JSON keys and
// values, CSV headers, command-line options.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "messages/tool_texts.h"

namespace gyrocap::tool {

// One text of the tool: its key in the message files and its English text.
// Arguments stand as "%s" in the text and are filled in order; "%%" is a
// percent sign.
struct ToolText {
  const char* key;
  const char* english;
};

enum class Text {
#define GYROCAP_TEXT_ID(id, key, english) id,
  GYROCAP_TOOL_TEXTS(GYROCAP_TEXT_ID)
#undef GYROCAP_TEXT_ID
};

// Every text of the tool, in the order of tool_texts.h.
const ToolText& TextOf(Text text);
std::size_t ToolTextCount();
const ToolText& ToolTextAt(std::size_t index);

// The language library's entry point: the text to use for a key, given its
// built-in text; null for none.
using TranslateFunction = const char* (*)(const char* key, const char* builtInText);

// Makes every later Say() ask `translate` first; null goes back to English.
// Without a translator (the tests of the outputs) the texts are English.
void UseTranslator(TranslateFunction translate);

// The text in the chosen language with `arguments` in place of its "%s".
// A translation that is not valid UTF-8 is not used: the tool writes UTF-8.
std::string Say(Text text, std::initializer_list<std::string_view> arguments = {});

// JSON carries its sentences (the reserve's notes) in English whatever the
// language, since programs read it.
enum class Language { kChosen, kEnglish };
std::string Say(Language language, Text text,
                std::initializer_list<std::string_view> arguments = {});

// Fills `arguments` into `format` as Say() does.
std::string FillIn(std::string_view format, std::initializer_list<std::string_view> arguments);

// An approach's name in the chosen language (northbound, ...); JSON keeps
// the English names of the host layout.
std::string ApproachName(int approach, Language language = Language::kChosen);

}  // namespace gyrocap::tool
