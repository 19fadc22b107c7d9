// WORDBANK.DLL, the language library: LoadLang returns the translation of a
// message key from a message file, or the built-in text.
//
// The message file is the one GYROCAP_LANGUAGE names, or, when that is unset,
// WORDBANK.txt beside this library. A value without a folder separator and
// without a dot is a language code: "de" names WORDBANK.de.txt beside this
// library. The file is read at the first call and kept for the life of the
// process, as the library itself is. Complaints about the file go to
// standard error, each once.
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "gyrocap/plugins.h"
#include "message_catalog.h"
#include "plugin_platform.h"

namespace gyrocap::wordbank {
namespace {

constexpr char kLanguageVariable[] = "GYROCAP_LANGUAGE";
constexpr char kMessageFilePrefix[] = "WORDBANK";
constexpr char kMessageFileExtension[] = ".txt";

void Complain(const std::vector<std::string>& complaints) {
  for (const std::string& complaint : complaints) {
    std::fprintf(stderr, "WORDBANK.DLL: %s\n", complaint.c_str());
  }
  std::fflush(stderr);
}

// The message file and whether it was asked for by name.
std::string MessageFileName(bool& named) {
  const std::string folder =
      plugin::FolderOf(plugin::ModuleFileOf(reinterpret_cast<const void*>(&Complain)));
  const std::string language = plugin::EnvironmentValue(kLanguageVariable);
  named = !language.empty();
  if (language.empty()) return folder + kMessageFilePrefix + kMessageFileExtension;
  if (language.find_first_of("/\\.") == std::string::npos) {
    return folder + kMessageFilePrefix + "." + language + kMessageFileExtension;
  }
  return language;
}

MessageCatalog& Catalog() {
  static std::unique_ptr<MessageCatalog> catalog;
  if (!catalog) {
    bool named = false;
    const std::string fileName = MessageFileName(named);
    std::vector<std::string> complaints;
    std::ifstream file(fileName, std::ios::binary);
    std::ostringstream text;
    if (file) {
      text << file.rdbuf();
    } else if (named) {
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
