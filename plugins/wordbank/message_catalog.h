// The translations of one message file: `key = text` lines, 8-bit text,
// `#` comments. A translation replaces the built-in text only when it carries
// the same %-directives in the same order, since the caller formats it with
// the arguments of the built-in text.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace gyrocap::wordbank {

// The %-directives of a format text, each from its '%' to its conversion
// character ("%u", "%-5s", "%.2f"); "%%" is a literal percent sign, not one.
std::vector<std::string> Directives(std::string_view format);

class MessageCatalog {
 public:
  // Reads the file's text; a line that is neither blank, a comment nor
  // `key = text` adds a complaint naming `fileName` and the line.
  static MessageCatalog Parse(std::string_view text, const std::string& fileName,
                              std::vector<std::string>& complaints);

  // The translation of `key`, or `defaultText` when there is none or when
  // its directives differ from those of `defaultText`. Such a refusal adds a
  // complaint the first time only.
  const char* Translate(const char* key, const char* defaultText,
                        std::vector<std::string>& complaints);

 private:
  struct Entry {
    std::string text;
    int line = 0;
    bool refusalReported = false;
  };
  std::string fileName_;
  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace gyrocap::wordbank
