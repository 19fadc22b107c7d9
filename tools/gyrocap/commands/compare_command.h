// gyrocap compare FILE...: every scenario by two methods, side by side.
#pragma once

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

#include "methods/method_table.h"
#include "page/html_report.h"

namespace gyrocap::tool {

struct CompareSettings {
  std::vector<std::string> inputFiles;
  bool json = false;
  std::string csvFile;
  std::string logFile;
  int warningLevel = 1;
  bool leftHand = false;
  std::string htmlFile;
  Paper paper = Paper::A4;
  // --methods A,B: the two methods compared, as the command line names them.
  std::string methods = kDefaultComparedMethods;
};

// Adds the subcommand "compare" to `app`.
CLI::App* AddCompareCommand(CLI::App& app, CompareSettings& settings);
int RunCompare(const CompareSettings& settings);

}  // namespace gyrocap::tool
