// gyrocap reserve FILE: the capacity reserve of every scenario, found with
// real calls of the library at growing traffic.
#pragma once

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

#include "methods/method_table.h"
#include "page/html_report.h"
#include "reserve/reserve.h"
#include "results/results.h"

namespace gyrocap::tool {

struct ReserveSettings {
  std::vector<std::string> inputFiles;
  bool json = false;
  std::string svgFile;
  std::string logFile;
  int warningLevel = 1;
  bool leftHand = false;
  GrowthSettings growth;
  std::string htmlFile;
  Paper paper = Paper::A4;
  Method method = DefaultMethod().id;
};

// Adds the subcommand "reserve" to `app`.
CLI::App* AddReserveCommand(CLI::App& app, ReserveSettings& settings);
int RunReserve(const ReserveSettings& settings);

}  // namespace gyrocap::tool
