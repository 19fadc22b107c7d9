// gyrocap compare FILE...: every scenario by two methods, side by side.
#pragma once

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

#include "commands/batch_run.h"
#include "methods/method_table.h"
#include "page/html_report.h"

namespace gyrocap::tool {

struct CompareSettings : BatchSettings {
  std::string csvFile;
  // --methods A,B: the two methods compared, as the command line names them.
  std::string methods = kDefaultComparedMethods;
};

// Adds the subcommand "compare" to `app`.
CLI::App* AddCompareCommand(CLI::App& app, CompareSettings& settings);
int RunCompare(const CompareSettings& settings);
// The comparison as a worker of a run with --jobs serves it (commands/batch_run.h).
WorkerCommand CompareWorkerCommand();

}  // namespace gyrocap::tool
