// Both methods side by side, scenario by scenario and approach by approach:
// capacity, v/c, control delay, level of service and queue of each, and how
// far the HCM figures lie from the FHWA ones.
#pragma once

#include <ostream>
#include <vector>

#include "input/input.h"
#include "results/results.h"

namespace gyrocap::tool {

// `fhwa` and `hcm7` hold the same scenarios in the same order.
void WriteCompareTable(std::ostream& out, const IntersectionInput& intersection,
                       const std::vector<ScenarioResult>& fhwa,
                       const std::vector<ScenarioResult>& hcm7);
void WriteCompareJson(std::ostream& out, const IntersectionInput& intersection,
                      const std::vector<ScenarioResult>& fhwa,
                      const std::vector<ScenarioResult>& hcm7);

}  // namespace gyrocap::tool
