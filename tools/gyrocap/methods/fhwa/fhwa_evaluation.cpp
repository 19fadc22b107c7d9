#include "methods/fhwa/fhwa_evaluation.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/log_lines.h"
#include "methods/fhwa/fhwa_results.h"

namespace gyrocap::tool {

ScenarioResult EvaluateScenario(EvaluationLibrary& library, HostRecords& records,
                                const IntersectionInput& intersection, std::size_t scenario,
                                const RunSettings& run) {
  const std::string& logPath = run.logPath;
  const LogReader* const log = run.logReader;
  const std::uint64_t logStart = logPath.empty() ? 0 : log ? log->Size() : FileSize(logPath);
  std::uint8_t tally = 0;
  library.Evaluate(records.record(), records.options(), static_cast<std::int32_t>(scenario),
                   &tally);
  std::optional<std::vector<std::string>> lines;
  if (!logPath.empty()) lines = log ? LinesFrom(*log, logStart) : LinesFrom(logPath, logStart);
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

}  // namespace gyrocap::tool
