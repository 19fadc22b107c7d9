#include "commands/scenario_runs.h"

namespace gyrocap::tool {

ScenarioReserveReport FindScenarioReserve(const MethodAdapter& method,
                                          const EvaluationContext& context,
                                          const IntersectionInput& intersection,
                                          std::size_t scenario, const GrowthSettings& growth) {
  const auto grown = [&](double g, bool asGiven) {
    return method.evaluateScenario(
        context, GrownIntersection(intersection, scenario, g, growth.scaleAll), 0, asGiven);
  };
  ScenarioReserveReport report;
  report.now = grown(1.0, true);
  report.reserve = FindReserve([&](double g) { return ToGrowthPoint(grown(g, false), g); }, growth,
                               LaneNames(report.now));
  return report;
}

}  // namespace gyrocap::tool
