// The evaluation: read the file, build the records, call ObjectEvaluate once
// per scenario, print the results.
#pragma once

#include <CLI/CLI.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commands/command_common.h"
#include "host/host_records.h"
#include "results/results.h"

namespace gyrocap::tool {

struct EvaluateSettings {
  std::string inputFile;
  bool json = false;
  std::string logFile;
  int warningLevel = 1;
  std::string reportFile;
  bool leftHand = false;
  std::string svgFile;
  Method method = Method::kFhwa;
};

// --method fhwa|hcm7.
void AddMethodOption(CLI::App& app, Method& method);

// Every scenario through the host library, as a host calls it; with
// run.writeReport the report writer writes `reportFile` (one per scenario
// when there are several) and the files it did not write are added to
// `missingReports`. Empty after saying why the library could not be loaded.
std::optional<std::vector<ScenarioResult>> EvaluateByLibrary(
    std::string_view command, const IntersectionInput& intersection, const RunSettings& run,
    const std::string& reportFile, std::vector<std::string>& missingReports);
// Every scenario by the HCM method.
std::vector<ScenarioResult> EvaluateByHcm7(const IntersectionInput& intersection);

void AddEvaluateOptions(CLI::App& app, EvaluateSettings& settings);
int RunEvaluate(const EvaluateSettings& settings);

}  // namespace gyrocap::tool
