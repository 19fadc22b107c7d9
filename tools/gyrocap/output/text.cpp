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

std::string NumberText(double value, int decimals) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  if (std::fabs(value) >= kLargestFixed) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3g", value);
    return text;
  }
  std::string text = Fixed(value, decimals);
  // A value that rounds to zero is shown as zero, whatever its sign.
  if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return text;
}

std::string ResultText(const std::optional<double>& value, int decimals) {
  if (!value) return kUndefinedMark;
  return NumberText(*value, decimals);
}

nlohmann::ordered_json JsonNumber(const std::optional<double>& value) {
  if (!value) return nullptr;
  if (std::isnan(*value)) return "nan";
  if (std::isinf(*value)) return *value > 0 ? "inf" : "-inf";
  // −0 is 0 to every reader; JSON would spell it "-0.0".
  if (*value == 0.0) return 0.0;
  return *value;
}

std::string ApproachRemark(const ApproachResult& approach) {
  if (!approach.evaluated()) return approach.undefinedReason;
  if (approach.noCapacity) return "no capacity (capacity \u2264 0)";
  if (approach.overCapacity) return "over capacity (v/c \u2265 1)";
  return "";
}

std::string IntersectionText(const ScenarioResult& result) {
  std::string text = "control delay " + ResultText(result.intersectionDelay, 1) +
                     " s/veh, level of service " + result.levelOfService;
  if (result.NoApproachEvaluated()) text += " (no approach evaluated)";
  return text;
}

std::string NotEvaluatedText(const ScenarioResult& result) {
  const std::vector<int> excluded = result.ExcludedApproaches();
  if (excluded.empty()) return "";
  std::string text = "not evaluated: ";
  for (std::size_t k = 0; k < excluded.size(); ++k) {
    const int a = excluded[k];
    if (k > 0) text += ", ";
    text += std::string(kApproachNames[a]) + " (" + result.approaches[a].undefinedReason + ")";
  }
  text += excluded.size() == 1 ? "; its traffic, " : "; their traffic, ";
  text += NumberText(result.ExcludedTraffic(), 1) + " PCE/h, ";
  const std::vector<int> optimistic = result.OptimisticApproaches();
  if (result.NoApproachEvaluated()) {
    text += "is not evaluated at all";
  } else if (optimistic.empty()) {
    text += "passes in front of no evaluated entry";
  } else {
    text += "is left out of the circulating flow of ";
    for (std::size_t k = 0; k < optimistic.size(); ++k) {
      const int a = optimistic[k];
      text += k == 0 ? "" : k + 1 == optimistic.size() ? " and " : ", ";
      text += std::string(kApproachNames[a]) + " (" +
              NumberText(result.approaches[a].missingCirculatingFlow, 1) + " PCE/h)";
    }
    text += optimistic.size() == 1 ? ", so its results are optimistic"
                                   : ", so their results are optimistic";
  }
  return text;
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
