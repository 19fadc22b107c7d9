// The evaluation: read the file, build the records, call ObjectEvaluate once
// per scenario, print the results.
#pragma once

#include <CLI/CLI.hpp>
#include <optional>
#include <string>

namespace gyrocap::tool {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitBadInput = 2;

struct EvaluateSettings {
  std::string inputFile;
  bool json = false;
  std::string logFile;
  int warningLevel = 1;
  std::string reportFile;
  bool leftHand = false;
  std::string svgFile;
};

void AddEvaluateOptions(CLI::App& app, EvaluateSettings& settings);
int RunEvaluate(const EvaluateSettings& settings);

}  // namespace gyrocap::tool
