// WORDBANK.DLL, the language library: LoadLang returns the translation of a
// message key from a message file, or the built-in text.
//
// The message file is the one GYROCAP_LANGUAGE names, or, when that is unset,
// the one of the locale's language (LC_ALL, LC_MESSAGES, LANG) beside this
// library when there is one, else WORDBANK.txt beside it (language_choice.h).
// A locale name is a language: "de", "DE" and "de_DE.UTF-8" name
// WORDBANK.de.txt beside this library. The file is read at the first call and kept for the life of
// the process, as the library itself is; a file larger than 4 MB is not read.
// Complaints about the file go to standard error, each once.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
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

// A message file holds a few hundred lines; a larger one (a device without
// end, a file named by mistake) is not read past this.
constexpr std::size_t kLargestMessageFile = 4u << 20;
constexpr char kLargestMessageFileText[] = "4 MB";

std::string ReadAtMost(std::istream& in, std::size_t limit) {
  std::string text;
  char buffer[1 << 16];
  while (text.size() < limit && in) {
    in.read(buffer, static_cast<std::streamsize>(std::min(sizeof buffer, limit - text.size())));
    text.append(buffer, static_cast<std::size_t>(in.gcount()));
  }
  return text;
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
    std::string text;
    if (file) {
      text = ReadAtMost(file, kLargestMessageFile + 1);
      if (text.size() > kLargestMessageFile) {
        complaints.push_back(fileName + ": larger than " + kLargestMessageFileText +
                             "; the built-in texts are used");
        text.clear();
      }
    } else if (choice.named) {
      complaints.push_back(fileName + ": cannot be read; the built-in texts are used");
    }
    catalog = std::make_unique<MessageCatalog>(MessageCatalog::Parse(text, fileName, complaints));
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
