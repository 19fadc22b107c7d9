#include "language_choice.h"

#include <cctype>
#include <string_view>

namespace gyrocap::wordbank {
namespace {

constexpr char kLanguageVariable[] = "GYROCAP_LANGUAGE";
// The standard order: the first of these that is set decides.
constexpr const char* kLocaleVariables[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
constexpr char kMessageFilePrefix[] = "WORDBANK";
constexpr char kMessageFileExtension[] = ".txt";
constexpr char kBuiltInLanguage[] = "en";

bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool IsWordCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-';
}

std::string Lower(std::string_view text) {
  std::string lower;
  for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// A part after '.' or '@' (code set, modifier): one or more word characters.
bool IsWord(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (!IsWordCharacter(c)) return false;
  }
  return true;
}

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && Lower(text.substr(text.size() - end.size())) == end;
}

}  // namespace

std::optional<std::string> LocaleLanguage(const std::string& locale) {
  std::string_view rest = locale;
  // language[_territory][.codeset][@modifier]
  if (const std::size_t at = rest.find('@'); at != std::string_view::npos) {
    if (!IsWord(rest.substr(at + 1))) return std::nullopt;
    rest = rest.substr(0, at);
  }
  if (const std::size_t dot = rest.find('.'); dot != std::string_view::npos) {
    if (!IsWord(rest.substr(dot + 1))) return std::nullopt;
    rest = rest.substr(0, dot);
  }
  if (rest == "C" || rest == "POSIX") return kBuiltInLanguage;
  std::size_t letters = 0;
  while (letters < rest.size() && IsLetter(rest[letters])) ++letters;
  if (letters < 2 || letters > 3) return std::nullopt;
  if (letters < rest.size()) {
    const std::string_view territory = rest.substr(letters + 1);
    if ((rest[letters] != '_' && rest[letters] != '-') || territory.empty()) return std::nullopt;
    for (char c : territory) {
      if (std::isalnum(static_cast<unsigned char>(c)) == 0) return std::nullopt;
    }
  }
  return Lower(rest.substr(0, letters));
}

MessageFileChoice ChooseMessageFile(const std::string& folder,
                                    const std::function<std::string(const char*)>& environment,
                                    const std::function<bool(const std::string&)>& exists) {
  const auto languageFile = [&folder](const std::string& language) {
    return folder + kMessageFilePrefix + "." + language + kMessageFileExtension;
  };
  const std::string asked = environment(kLanguageVariable);
  if (!asked.empty()) {
    // A folder separator or the message files' extension makes it a file name.
    const bool isFileName =
        asked.find_first_of("/\\") != std::string::npos || EndsWith(asked, kMessageFileExtension);
    const std::optional<std::string> language = isFileName ? std::nullopt : LocaleLanguage(asked);
    if (!language) return {asked, true};
    if (*language == kBuiltInLanguage) return {"", false};
    return {languageFile(*language), true};
  }
  for (const char* variable : kLocaleVariables) {
    const std::string locale = environment(variable);
    if (locale.empty()) continue;
    // The locale's language when there is a file for it; otherwise, as for
    // an English locale, the default file.
    const std::optional<std::string> language = LocaleLanguage(locale);
    if (language && *language != kBuiltInLanguage && exists(languageFile(*language))) {
      return {languageFile(*language), false};
    }
    break;
  }
  return {folder + kMessageFilePrefix + kMessageFileExtension, false};
}

}  // namespace gyrocap::wordbank
