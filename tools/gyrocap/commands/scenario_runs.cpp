#include "commands/scenario_runs.h"

#include <cstdint>

#include "host/run_files.h"

namespace gyrocap::tool {

std::vector<ScenarioResult> EvaluateScenarios(EvaluationLibrary& library,
                                              const IntersectionInput& intersection,
                                              const RunSettings& run) {
  HostRecords records(intersection, run);
  std::vector<ScenarioResult> results;
  for (std::size_t s = 0; s < intersection.scenarios.size(); ++s) {
    std::uint8_t tally = 0;
    const std::uintmax_t logStart = LogSize(run.logPath);
    library.Evaluate(records.record(), records.options(), static_cast<std::int32_t>(s), &tally);
    results.push_back(
        ReadResults(records.View(static_cast<std::uint8_t>(s)), intersection, s, tally));
    results.back().warningLines = LogLinesFrom(run.logPath, logStart);
  }
  return results;
}

ScenarioResult EvaluateGrown(EvaluationLibrary& library, const IntersectionInput& intersection,
                             std::size_t scenario, double growth, bool scaleAll,
                             const RunSettings& run) {
  const IntersectionInput grown = GrownIntersection(intersection, scenario, growth, scaleAll);
  HostRecords records(grown, run);
  std::uint8_t tally = 0;
  const std::uintmax_t logStart = LogSize(run.logPath);
  library.Evaluate(records.record(), records.options(), 0, &tally);
  ScenarioResult result = ReadResults(records.View(0), grown, 0, tally);
  result.warningLines = LogLinesFrom(run.logPath, logStart);
  return result;
}

ScenarioReserveReport FindScenarioReserve(EvaluationLibrary& library,
                                          const IntersectionInput& intersection,
                                          std::size_t scenario, const GrowthSettings& growth,
                                          const RunSettings& given, const RunSettings& search) {
  ScenarioReserveReport report;
  report.now = EvaluateGrown(library, intersection, scenario, 1.0, growth.scaleAll, given);
  report.reserve = FindReserve(
      [&](double g) {
        return ToGrowthPoint(
            EvaluateGrown(library, intersection, scenario, g, growth.scaleAll, search), g);
      },
      growth);
  return report;
}

}  // namespace gyrocap::tool
