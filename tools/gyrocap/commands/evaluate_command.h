// The evaluation: read the file, build the records, call ObjectEvaluate once
// per scenario, print the results.
#pragma once

#include <CLI/CLI.hpp>
#include <optional>
#include <string>
#include <vector>

#include "commands/batch_run.h"
#include "commands/command_common.h"
#include "methods/method_table.h"
#include "page/html_report.h"
#include "results/results.h"

namespace gyrocap::tool {

struct EvaluateSettings : BatchSettings {
  bool worksheet = false;  // the table closes each scenario with its worksheet
  std::string reportFile;
  std::string svgFile;
  Method method = DefaultMethod().id;
  std::string csvFile;
};

// --method fhwa|hcm7.
void AddMethodOption(CLI::App& app, Method& method);

void AddEvaluateOptions(CLI::App& app, EvaluateSettings& settings);
int RunEvaluate(const EvaluateSettings& settings);
// The evaluation as a worker of a run with --jobs serves it (commands/batch_run.h).
WorkerCommand EvaluateWorkerCommand();

}  // namespace gyrocap::tool
