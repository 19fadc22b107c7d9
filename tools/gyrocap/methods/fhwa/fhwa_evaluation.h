// The FHWA method: the host library, called as a host calls it, with its
// records, its run log and its warnings.
#pragma once

#include <cstddef>
#include <vector>

#include "host/host_records.h"
#include "host/platform_host.h"
#include "input/input.h"
#include "results/results.h"

namespace gyrocap::tool {

// One call of the library on scenario `scenario` of `records`, made with
// `run`: the results, with the log lines the call wrote, or marked unknown
// when the log lost them.
ScenarioResult EvaluateScenario(EvaluationLibrary& library, HostRecords& records,
                                const IntersectionInput& intersection, std::size_t scenario,
                                const RunSettings& run);

// Every scenario in order, one call each on one pair of records.
std::vector<ScenarioResult> EvaluateScenarios(EvaluationLibrary& library,
                                              const IntersectionInput& intersection,
                                              const RunSettings& run);

}  // namespace gyrocap::tool
