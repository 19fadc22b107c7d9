// The two forms of the evaluation's results: a table for the engineer and
// JSON for other programs.
#pragma once

#include <ostream>
#include <vector>

#include "input/input.h"
#include "results/results.h"

namespace gyrocap::tool {

void WriteTable(std::ostream& out, const IntersectionInput& intersection,
                const std::vector<ScenarioResult>& results);
void WriteJson(std::ostream& out, const IntersectionInput& intersection,
               const std::vector<ScenarioResult>& results);

}  // namespace gyrocap::tool
