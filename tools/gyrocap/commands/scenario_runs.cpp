#include "commands/scenario_runs.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/run_files.h"
#include "methods/hcm7_evaluation.h"

namespace gyrocap::tool {
namespace {

// The scenario as given (g = 1, `now`) and the search over `grown`; by a
// method that goes lane by lane, lane by lane.
ScenarioReserveReport ReserveReport(ScenarioResult now,
                                    const std::function<ScenarioResult(double growth)>& grown,
                                    const GrowthSettings& growth) {
  ScenarioReserveReport report;
  report.now = std::move(now);
  report.reserve = FindReserve([&](double g) { return ToGrowthPoint(grown(g), g); }, growth,
                               LaneNames(report.now));
  return report;
}

}  // namespace

ScenarioResult EvaluateScenario(EvaluationLibrary& library, HostRecords& records,
                                const IntersectionInput& intersection, std::size_t scenario,
                                const RunSettings& run) {
  const std::string& logPath = run.logPath;
  const std::uint64_t logStart = logPath.empty() ? 0 : FileSize(logPath);
  std::uint8_t tally = 0;
  library.Evaluate(records.record(), records.options(), static_cast<std::int32_t>(scenario),
                   &tally);
  std::optional<std::vector<std::string>> lines;
  if (!logPath.empty()) lines = LinesFrom(logPath, logStart);
  ScenarioResult result =
      ReadResults(records.View(static_cast<std::uint8_t>(scenario)), intersection, scenario, tally,
                  lines.value_or(std::vector<std::string>{}));
  // The library counts a warning whether or not its line reached the log:
  // fewer lines than warnings means the log lost some. Without a log, or a
  // log that cannot be read back, the warnings asked for are unknown.
  if (run.warningLevel > 0) {
    result.warningsKnown = lines.has_value() && lines->size() >= tally;
  }
  return result;
}

std::vector<ScenarioResult> EvaluateScenarios(EvaluationLibrary& library,
                                              const IntersectionInput& intersection,
                                              const RunSettings& run) {
  HostRecords records(intersection, run);
  std::vector<ScenarioResult> results;
  for (std::size_t s = 0; s < intersection.scenarios.size(); ++s) {
    results.push_back(EvaluateScenario(library, records, intersection, s, run));
  }
  return results;
}

std::vector<ScenarioResult> EvaluateHcm7Scenarios(const IntersectionInput& intersection) {
  std::vector<ScenarioResult> results;
  for (std::size_t s = 0; s < intersection.scenarios.size(); ++s) {
    results.push_back(EvaluateHcm7(intersection, s));
  }
  return results;
}

ScenarioResult EvaluateGrown(EvaluationLibrary& library, const IntersectionInput& intersection,
                             std::size_t scenario, double growth, bool scaleAll,
                             const RunSettings& run) {
  const IntersectionInput grown = GrownIntersection(intersection, scenario, growth, scaleAll);
  HostRecords records(grown, run);
  return EvaluateScenario(library, records, grown, 0, run);
}

ScenarioReserveReport FindScenarioReserve(EvaluationLibrary& library,
                                          const IntersectionInput& intersection,
                                          std::size_t scenario, const GrowthSettings& growth,
                                          const RunSettings& given, const RunSettings& search) {
  return ReserveReport(
      EvaluateGrown(library, intersection, scenario, 1.0, growth.scaleAll, given),
      [&](double g) {
        return EvaluateGrown(library, intersection, scenario, g, growth.scaleAll, search);
      },
      growth);
}

ScenarioReserveReport FindHcm7ScenarioReserve(const IntersectionInput& intersection,
                                              std::size_t scenario, const GrowthSettings& growth) {
  const auto grown = [&](double g) {
    return EvaluateHcm7(GrownIntersection(intersection, scenario, g, growth.scaleAll), 0);
  };
  return ReserveReport(grown(1.0), grown, growth);
}

}  // namespace gyrocap::tool
