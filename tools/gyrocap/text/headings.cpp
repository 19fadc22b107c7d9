/*
 * Builds the sentences over an output from the input and a scenario's result, with the wording
 * taken from the message texts. The longer headings nest the shorter ones: ScenarioHeading puts
 * the method before ScenarioDescription, which itself starts from IntersectionHeading. An empty
 * string from WarningsLine or LeftOutLine means there is nothing to say.
 */
#include "text/headings.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "messages/texts.h"
#include "methods/left_out.h"
#include "methods/method_table.h"
#include "text/text.h"

namespace gyrocap::tool {

std::string IntersectionHeading(const IntersectionInput& intersection) {
  const std::string number = std::to_string(intersection.number);
  return intersection.name.empty() ? Say(Text::kIntersection, {number})
                                   : Say(Text::kIntersectionNamed, {number, intersection.name});
}

std::string TrafficSideText(const IntersectionInput& intersection) {
  return Say(intersection.leftHandTraffic ? Text::kLeftHandTraffic : Text::kRightHandTraffic);
}

std::string WarningsLine(const ScenarioResult& result) {
  // Comes before the count, because a count of 0 means "no warning" only when the run log could be
  // read.
  if (!result.warningsKnown) return Say(Text::kWarningsUnknown);
  if (result.warnings == 0) return "";
  return Say(result.warnings == 1 ? Text::kOneWarning : Text::kWarnings,
             {std::to_string(result.warnings)});
}

std::string ScenarioDescription(const IntersectionInput& intersection,
                                const ScenarioResult& result) {
  // The period goes through JSON for its short form: 0.25 stays "0.25", where std::to_string would
  // write "0.250000".
  return Say(Text::kScenarioHeading,
             {IntersectionHeading(intersection), result.name,
              nlohmann::json(intersection.periodHours).dump(), TrafficSideText(intersection)});
}

std::string ScenarioHeading(const IntersectionInput& intersection, const ScenarioResult& result) {
  return MethodText(result.method) + ": " + ScenarioDescription(intersection, result);
}

std::string LeftOutLine(const IntersectionInput& intersection, Method method) {
  const std::vector<std::string> leftOut = LeftOutInputs(intersection, method, Language::kChosen);
  if (leftOut.empty()) return "";
  std::string list;
  // The comma goes before each item but the first, so one item stands alone.
  for (std::size_t k = 0; k < leftOut.size(); ++k) list += (k > 0 ? ", " : "") + leftOut[k];
  return Say(Text::kLeftOut, {MethodTitle(method), list});
}

}  // namespace gyrocap::tool
