// WORDBANK.DLL, the language library: LoadLang returns the translation of a
// message key from a message file, or the built-in text.
//
// The message file is the one GYROCAP_LANGUAGE names, or, when that is unset,
// the one of the locale's language (LC_ALL, LC_MESSAGES, LANG) beside this
// library when there is one, else WORDBANK.txt beside it (language_choice.h).
// A locale name is a language: "de", "DE" and "de_DE.UTF-8" name
// WORDBANK.de.txt beside this library. The file is read at the first call and kept for the life of
// the process, as the library itself is. Complaints about the file go to standard error, each once.
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "gyrocap/plugins.h"
#include "language_choice.h"
#include "message_catalog.h"
#include "plugin_platform.h"

namespace gyrocap::wordbank {
namespace {

void Complain(const std::vector<std::string>& complaints) {
  for (const std::string& complaint : complaints) {
    std::fprintf(stderr, "WORDBANK.DLL: %s\n", complaint.c_str());
  }
  std::fflush(stderr);
}

MessageFileChoice ChosenMessageFile() {
  const std::string folder =
      plugin::FolderOf(plugin::ModuleFileOf(reinterpret_cast<const void*>(&Complain)));
  return ChooseMessageFile(
      folder, [](const char* name) { return plugin::EnvironmentValue(name); },
      [](const std::string& file) { return std::ifstream(file, std::ios::binary).good(); });
}

MessageCatalog& Catalog() {
  static std::unique_ptr<MessageCatalog> catalog;
  if (!catalog) {
    const MessageFileChoice choice = ChosenMessageFile();
    const std::string& fileName = choice.file;
    std::vector<std::string> complaints;
    std::ifstream file;
    if (!fileName.empty()) file.open(fileName, std::ios::binary);
    std::ostringstream text;
    if (file) {
      text << file.rdbuf();
    } else if (choice.named) {
      complaints.push_back(fileName + ": cannot be read; the built-in texts are used");
    }
    catalog =
        std::make_unique<MessageCatalog>(MessageCatalog::Parse(text.str(), fileName, complaints));
    Complain(complaints);
  }
  return *catalog;
}

}  // namespace
}  // namespace gyrocap::wordbank

extern "C" const char* LoadLang(const char* key, const char* defaultText) {
  std::vector<std::string> complaints;
  const char* text = gyrocap::wordbank::Catalog().Translate(key, defaultText, complaints);
  gyrocap::wordbank::Complain(complaints);
  return text;
}

static_assert(std::is_same_v<decltype(&LoadLang), LoadLangFunction>);
