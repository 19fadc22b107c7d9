#include "text/text.h"
#include "methods/method_table.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "results/result_fields.h"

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

const char* NonFiniteWord(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  return nullptr;
}

nlohmann::ordered_json JsonNumber(const std::optional<double>& value) {
  if (!value) return nullptr;
  if (const char* word = NonFiniteWord(*value)) return word;
  // −0 is 0 to every reader; JSON would spell it "-0.0".
  if (*value == 0.0) return 0.0;
  return *value;
}

std::string ApproachRemark(const ApproachResult& approach, Language language) {
  if (!approach.evaluated()) return ReasonText(approach.state, language);
  std::string remark;
  if (approach.noCapacity) {
    remark = Say(language, Text::kNoCapacity);
  } else if (approach.overCapacity) {
    remark = Say(language, Text::kOverCapacity);
  }
  if (approach.queueLength && approach.queueLength->overStorage) {
    remark += (remark.empty() ? "" : "; ") + Say(language, Text::kOverStorage);
  }
  return remark;
}

std::string LevelText(LevelOfService level) { return LevelLetter(level); }

std::string LevelShown(LevelOfService level) {
  return level != LevelOfService::kNone ? LevelLetter(level) : std::string(kUndefinedMark);
}

std::string MethodText(Method method) { return Say(MethodOf(method).text); }

std::string LaneText(LaneKind lane, const LaneWords& words) {
  switch (lane) {
    case LaneKind::kEntry:
      return Say(words.entry);
    case LaneKind::kLeft:
      return Say(words.left);
    case LaneKind::kRight:
      return Say(words.right);
    case LaneKind::kBypass:
      return Say(words.bypass);
  }
  return "";
}

std::string LaneText(LaneKind lane) {
  return LaneText(lane, {Text::kLaneEntry, Text::kLaneLeft, Text::kLaneRight, Text::kLaneBypass});
}

std::string ReasonText(ApproachState state, Language language) {
  switch (state) {
    case ApproachState::kNoTraffic:
      return Say(language, Text::kReasonNoTraffic);
    case ApproachState::kNoEntryLane:
      return Say(language, Text::kReasonNoEntryLanes);
    case ApproachState::kTooManyLanes:
      return Say(language, Text::kReasonMoreThanTwoLanes);
    case ApproachState::kNotCovered:
      return Say(language, Text::kReasonNotCovered);
    case ApproachState::kEvaluated:
      break;
  }
  return "";
}

std::string NotEvaluatedText(const ScenarioResult& result, Language language) {
  const std::vector<int> excluded = result.ExcludedApproaches();
  if (excluded.empty()) return "";
  std::string approaches;
  for (std::size_t k = 0; k < excluded.size(); ++k) {
    const int a = excluded[k];
    if (k > 0) approaches += ", ";
    approaches +=
        ApproachName(a, language) + " (" + ReasonText(result.approaches[a].state, language) + ")";
  }
  const std::vector<int> optimistic = result.OptimisticApproaches();
  std::string consequence;
  if (result.NoApproachEvaluated()) {
    consequence = Say(language, Text::kTrafficNotEvaluatedAtAll);
  } else if (optimistic.empty()) {
    consequence = Say(language, Text::kTrafficPassesNoEntry);
  } else {
    std::string entries;
    for (std::size_t k = 0; k < optimistic.size(); ++k) {
      const int a = optimistic[k];
      entries += k == 0 ? "" : k + 1 == optimistic.size() ? Say(language, Text::kListAnd) : ", ";
      entries += ApproachName(a, language) + " (" +
                 NumberText(result.approaches[a].missingCirculatingFlow,
                            FieldOf(FieldId::kMissingCirculatingFlow).decimals) +
                 " " + Say(language, Text::kUnitPcePerHour) + ")";
    }
    consequence =
        Say(language, optimistic.size() == 1 ? Text::kTrafficLeftOutOne : Text::kTrafficLeftOutMany,
            {entries});
  }
  return Say(language, excluded.size() == 1 ? Text::kNotEvaluatedOne : Text::kNotEvaluatedMany,
             {approaches, NumberText(result.ExcludedTraffic(), 1), consequence});
}

namespace {

// The length of the well-formed UTF-8 sequence at `at` (no overlong form,
// no surrogate, nothing past U+10FFFF); 0 where there is none.
std::size_t Utf8SequenceAt(const std::string& text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  char32_t code = 0;
  char32_t least = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, code = lead & 0x1Fu, least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, code = lead & 0x0Fu, least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, code = lead & 0x07u, least = 0x10000;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[at + k]);
    if ((next & 0xC0u) != 0x80u) return 0;
    code = (code << 6) | (next & 0x3Fu);
  }
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

std::string LibraryText(const std::string& line) {
  std::string text;
  for (std::size_t i = 0; i < line.size();) {
    const std::size_t length = Utf8SequenceAt(line, i);
    if (length > 0) {
      text.append(line, i, length);
      i += length;
    } else {
      const auto byte = static_cast<unsigned char>(line[i++]);
      text += static_cast<char>(0xC0 | byte >> 6);
      text += static_cast<char>(0x80 | (byte & 0x3F));
    }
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

std::string TrimmedRight(const std::string& line) {
  return line.substr(0, line.find_last_not_of(' ') + 1);
}

int ApproachColumnWidth(int least) {
  int width = std::max(least, ShownWidth(Say(Text::kColumnApproach)) + 1);
  for (int a = 0; a < kApproachCount; ++a) width = std::max(width, ShownWidth(ApproachName(a)) + 1);
  return width;
}

}  // namespace gyrocap::tool
