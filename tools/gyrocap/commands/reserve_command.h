// gyrocap reserve FILE: the capacity reserve of every scenario, found with
// real calls of the library at growing traffic.
#pragma once

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

#include "commands/batch_run.h"
#include "methods/method_table.h"
#include "page/html_report.h"
#include "reserve/reserve.h"
#include "results/results.h"

namespace gyrocap::tool {

struct ReserveSettings : BatchSettings {
  std::string svgFile;
  GrowthSettings growth;
  Method method = DefaultMethod().id;
};

// Adds the subcommand "reserve" to `app`.
CLI::App* AddReserveCommand(CLI::App& app, ReserveSettings& settings);
int RunReserve(const ReserveSettings& settings);
// The reserve as a worker of a run with --jobs serves it (commands/batch_run.h).
WorkerCommand ReserveWorkerCommand();

}  // namespace gyrocap::tool
