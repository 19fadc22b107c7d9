// The input files of a run over several files with their results, as the
// summary table and the CSV file take them.
#pragma once

#include <string>
#include <vector>

#include "input/input.h"
#include "results/results.h"

namespace gyrocap::tool {

// One input file of the run: evaluated, or why not.
struct EvaluatedFile {
  std::string fileName;
  bool evaluated = false;
  IntersectionInput intersection;
  std::vector<ScenarioResult> results;
};

// One input file of a comparison: both methods' results, the same
// scenarios in the same order, or none when it could not be read.
struct ComparedFile {
  std::string fileName;
  bool evaluated = false;
  IntersectionInput intersection;
  std::vector<ScenarioResult> first;
  std::vector<ScenarioResult> second;
};

}  // namespace gyrocap::tool
