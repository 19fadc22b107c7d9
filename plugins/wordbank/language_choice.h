// Which message file the language library reads: the one GYROCAP_LANGUAGE
// names, or the one for the language of the user's locale (LC_ALL, then
// LC_MESSAGES, then LANG), or WORDBANK.txt beside the library.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace gyrocap::wordbank {

// The language of a locale name as used for message files, lower case:
// "de" for "de", "DE", "de_DE", "de-DE", "de_DE.UTF-8" and "de_DE@euro";
// "en" for "C" and "POSIX" (with or without a code set), the built-in texts'
// language. Nothing for a text that is no locale name ("messages.txt").
std::optional<std::string> LocaleLanguage(const std::string& locale);

struct MessageFileChoice {
  std::string file;    // empty: the built-in texts
  bool named = false;  // asked for by GYROCAP_LANGUAGE, so a missing file is said
};

// `folder` is the library's own, with its trailing separator; `environment`
// gives a variable's value (empty when unset); `exists` says whether a file
// can be read.
MessageFileChoice ChooseMessageFile(const std::string& folder,
                                    const std::function<std::string(const char*)>& environment,
                                    const std::function<bool(const std::string&)>& exists);

}  // namespace gyrocap::wordbank
