#include "message_catalog.h"

#include <cstring>

namespace gyrocap::wordbank {
namespace {

constexpr std::string_view kBlanks = " \t";
// What may stand between '%' and the conversion: flags, width, precision,
// length modifiers, argument positions.
constexpr std::string_view kDirectiveInside = "0123456789$#-+ '.*hlLqjzt";

std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

std::string Joined(const std::vector<std::string>& directives) {
  if (directives.empty()) return "none";
  std::string joined;
  for (const std::string& directive : directives) {
    if (!joined.empty()) joined += ' ';
    joined += directive;
  }
  return joined;
}

}  // namespace

std::vector<std::string> Directives(std::string_view format) {
  std::vector<std::string> directives;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') continue;
    std::size_t end = i + 1;
    while (end < format.size() && kDirectiveInside.find(format[end]) != std::string_view::npos) {
      ++end;
    }
    if (end < format.size() && format[end] == '%' && end == i + 1) {
      i = end;  // "%%"
      continue;
    }
    // A '%' at the very end still counts: it is no text the caller can format.
    const std::size_t length = end < format.size() ? end - i + 1 : end - i;
    directives.emplace_back(format.substr(i, length));
    i = i + length - 1;
  }
  return directives;
}

MessageCatalog MessageCatalog::Parse(std::string_view text, const std::string& fileName,
                                     std::vector<std::string>& complaints) {
  MessageCatalog catalog;
  catalog.fileName_ = fileName;
  int lineNumber = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::string_view content = Trim(line);
    if (content.empty() || content.front() == '#') continue;

    const std::size_t equals = content.find('=');
    const std::string_view key =
        equals == std::string_view::npos ? std::string_view() : Trim(content.substr(0, equals));
    if (key.empty() || key.find_first_of(kBlanks) != std::string_view::npos) {
      complaints.push_back(fileName + ":" + std::to_string(lineNumber) +
                           ": not a \"key = text\" line; ignored");
      continue;
    }
    // Quotes keep blanks at either end of the text ("Warnung: ").
    std::string_view value = Trim(content.substr(equals + 1));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
      value = value.substr(1, value.size() - 2);
    }
    catalog.entries_[std::string(key)] = Entry{std::string(value), lineNumber, false};
  }
  return catalog;
}

const char* MessageCatalog::Translate(const char* key, const char* defaultText,
                                      std::vector<std::string>& complaints) {
  if (key == nullptr) return defaultText;
  const auto found = entries_.find(std::string_view(key));
  if (found == entries_.end()) return defaultText;
  Entry& entry = found->second;
  const std::vector<std::string> wanted = Directives(defaultText != nullptr ? defaultText : "");
  const std::vector<std::string> given = Directives(entry.text);
  if (given != wanted) {
    if (!entry.refusalReported) {
      entry.refusalReported = true;
      complaints.push_back(fileName_ + ":" + std::to_string(entry.line) + ": translation of \"" +
                           key + "\" refused: its %-directives (" + Joined(given) +
                           ") differ from the built-in text's (" + Joined(wanted) +
                           "); the built-in text is used");
    }
    return defaultText;
  }
  return entry.text.c_str();
}

}  // namespace gyrocap::wordbank
