// The evaluation: read the file, build the records, call ObjectEvaluate once
// per scenario, print the results.
#pragma once

#include <CLI/CLI.hpp>
#include <optional>
#include <string>
#include <vector>

#include "commands/command_common.h"
#include "methods/method_table.h"
#include "page/html_report.h"
#include "results/results.h"

namespace gyrocap::tool {

struct EvaluateSettings {
  std::vector<std::string> inputFiles;
  std::string fileList;  // --files-from
  bool json = false;
  bool jsonLines = false;
  bool worksheet = false;  // the table closes each scenario with its worksheet
  std::string logFile;
  int warningLevel = 1;
  std::string reportFile;
  bool leftHand = false;
  std::string svgFile;
  std::string htmlFile;
  Paper paper = Paper::A4;
  Method method = DefaultMethod().id;
  std::string csvFile;
  int jobs = 1;  // 0: one per processor
};

// --method fhwa|hcm7.
void AddMethodOption(CLI::App& app, Method& method);

void AddEvaluateOptions(CLI::App& app, EvaluateSettings& settings);
int RunEvaluate(const EvaluateSettings& settings);
// A worker of a run with --jobs: its work on standard input, its results on
// standard output (commands/batch_jobs.h).
int RunEvaluateWorker();

}  // namespace gyrocap::tool
