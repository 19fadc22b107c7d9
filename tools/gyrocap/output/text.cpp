#include "output/text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace gyrocap::tool {

std::string Fixed(double value, int decimals) {
  const int length = std::snprintf(nullptr, 0, "%.*f", decimals, value);
  std::string text(static_cast<std::size_t>(std::max(length, 0)) + 1, '\0');
  std::snprintf(text.data(), text.size(), "%.*f", decimals, value);
  text.pop_back();
  return text;
}

std::string ShortNumber(double value) {
  std::string text = Fixed(value, 2);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text == "-0" ? "0" : text;
}

std::string ResultText(const std::optional<double>& value, int decimals) {
  if (!value) return kUndefinedMark;
  if (std::isnan(*value)) return "nan";
  if (std::isinf(*value)) return *value > 0 ? "inf" : "-inf";
  return Fixed(*value, decimals);
}

nlohmann::ordered_json JsonNumber(const std::optional<double>& value) {
  if (!value) return nullptr;
  if (std::isnan(*value)) return "nan";
  if (std::isinf(*value)) return *value > 0 ? "inf" : "-inf";
  return *value;
}

nlohmann::ordered_json JsonText(const std::string& text) {
  if (text.empty()) return nullptr;
  return text;
}

int ShownWidth(const std::string& text) {
  // One column per character: every byte but UTF-8's continuation bytes.
  return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

std::string AlignRight(const std::string& text, int width) {
  return std::string(static_cast<std::size_t>(std::max(1, width - ShownWidth(text))), ' ') + text;
}

std::string AlignLeft(const std::string& text, int width) {
  return text + std::string(static_cast<std::size_t>(std::max(0, width - ShownWidth(text))), ' ');
}

}  // namespace gyrocap::tool
