// The texts of numbers and columns that every output of the tool shares: the
// table, the JSON and the pictures spell a result the same way.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "messages/texts.h"
#include "results/results.h"

namespace gyrocap::tool {

// Shown for a result the library could not compute.
inline constexpr char kUndefinedMark[] = "\u2014";

// `value` with `decimals` digits after the point, as C's "%.*f" writes it,
// however many digits before it.
std::string Fixed(double value, int decimals);
// A number with at most two decimals, trailing zeros dropped: 3, 0.85, 12.5.
std::string ShortNumber(double value);

// From this magnitude on a number is shown as 1.23e+09, so that it keeps
// to its column and its label in every output.
inline constexpr double kLargestFixed = 1e9;

// "12.3" with `decimals` digits; "1e+300", "-5.4e+299" (three digits) from kLargestFixed on; "inf",
// "-inf", "nan"; a value that rounds to zero without a minus sign.
std::string NumberText(double value, int decimals);
// NumberText, or the undefined mark when undefined.
std::string ResultText(const std::optional<double>& value, int decimals);

// The word for a value that JSON has no number for: "nan", "inf", "-inf";
// null for a finite one.
const char* NonFiniteWord(double value);
// A number for JSON: null when undefined; infinities and values that are not
// numbers, which JSON cannot hold, as the texts "inf", "-inf" and "nan"; −0
// as 0.
nlohmann::ordered_json JsonNumber(const std::optional<double>& value);
// A text the library wrote (a log line, a translation of the host's 8-bit
// texts) as UTF-8, for the page and JSON: UTF-8 stays as it is, any other
// byte from 0x80 up is read as ISO-8859-1.
std::string LibraryText(const std::string& line);
// A text for JSON: null when empty (no reason, no level, no lane assignment).
nlohmann::ordered_json JsonText(const std::string& text);

// The approach's marks for people: why it was not evaluated, "no capacity",
// "over capacity"; empty when there is nothing to say.
std::string ApproachRemark(const ApproachResult& approach, Language language = Language::kChosen);

// The sentence below the intersection line about approaches not evaluated
// and the traffic they leave out; empty when every approach with traffic
// was evaluated. JSON carries it in English.
std::string NotEvaluatedText(const ScenarioResult& result, Language language = Language::kChosen);

// An approach's or lane's level of service as its letter; empty when it has
// none. LevelShown gives the undefined mark instead, for people.
std::string LevelText(LevelOfService level);
std::string LevelShown(LevelOfService level);

// The method's name for people; JSON keeps `result.method` as it is.
std::string MethodText(Method method);

// A lane's name for people; JSON keeps "entry", "left", "right", "bypass".
std::string LaneText(LaneKind lane);

// The words one output names the four kinds of lane by: the table's, the
// page's and the picture description's each have their own.
struct LaneWords {
  Text entry;
  Text left;
  Text right;
  Text bypass;
};
std::string LaneText(LaneKind lane, const LaneWords& words);

// Why an approach was not evaluated, for people, by its state; JSON and CSV
// keep the English of ApproachStateText.
std::string ReasonText(ApproachState state, Language language = Language::kChosen);

// The columns `text` takes on a terminal: one per character, whatever its
// length in UTF-8 (the undefined mark and German umlauts are one column).
int ShownWidth(const std::string& text);

// Right-aligned in `width` columns. A text as wide as the column or wider (a huge
// number) keeps one blank before it, so that the columns stay apart.
std::string AlignRight(const std::string& text, int width);
// Left-aligned in `width` columns.
std::string AlignLeft(const std::string& text, int width);
// `line` without the blanks at its end.
std::string TrimmedRight(const std::string& line);

// The width of a table's approach column: `least`, or wider when its heading
// or an approach's name in the chosen language needs it, one blank after.
int ApproachColumnWidth(int least);

}  // namespace gyrocap::tool
