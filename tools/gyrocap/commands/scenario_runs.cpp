#include "commands/scenario_runs.h"

#include <cstdint>
#include <string>
#include <vector>

#include "host/run_files.h"

namespace gyrocap::tool {

ScenarioResult EvaluateScenario(EvaluationLibrary& library, HostRecords& records,
                                const IntersectionInput& intersection, std::size_t scenario,
                                const std::string& logPath) {
  const std::uint64_t logStart = logPath.empty() ? 0 : FileSize(logPath);
  std::uint8_t tally = 0;
  library.Evaluate(records.record(), records.options(), static_cast<std::int32_t>(scenario),
                   &tally);
  const std::vector<std::string> lines =
      logPath.empty() ? std::vector<std::string>{} : LinesFrom(logPath, logStart);
  return ReadResults(records.View(static_cast<std::uint8_t>(scenario)), intersection, scenario,
                     tally, lines);
}

std::vector<ScenarioResult> EvaluateScenarios(EvaluationLibrary& library,
                                              const IntersectionInput& intersection,
                                              const RunSettings& run) {
  HostRecords records(intersection, run);
  std::vector<ScenarioResult> results;
  for (std::size_t s = 0; s < intersection.scenarios.size(); ++s) {
    results.push_back(EvaluateScenario(library, records, intersection, s, run.logPath));
  }
  return results;
}

ScenarioResult EvaluateGrown(EvaluationLibrary& library, const IntersectionInput& intersection,
                             std::size_t scenario, double growth, bool scaleAll,
                             const RunSettings& run) {
  const IntersectionInput grown = GrownIntersection(intersection, scenario, growth, scaleAll);
  HostRecords records(grown, run);
  return EvaluateScenario(library, records, grown, 0, run.logPath);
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
