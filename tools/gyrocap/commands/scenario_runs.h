// The library's runs that more than one command makes: every scenario as
// given, and one scenario's capacity reserve, each call with its own records
// as a host makes them.
#pragma once

#include <cstddef>
#include <vector>

#include "host/host_records.h"
#include "host/platform_host.h"
#include "input/input.h"
#include "reserve/reserve.h"
#include "reserve/reserve_report.h"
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

// Every scenario by the HCM method.
std::vector<ScenarioResult> EvaluateHcm7Scenarios(const IntersectionInput& intersection);

// One call of the library on scenario `scenario` grown by `growth`.
ScenarioResult EvaluateGrown(EvaluationLibrary& library, const IntersectionInput& intersection,
                             std::size_t scenario, double growth, bool scaleAll,
                             const RunSettings& run);

// Scenario `scenario` as given, run with `given`, and its capacity reserve,
// searched with runs made with `search` (no log, no warnings, so that each
// warning is shown once).
ScenarioReserveReport FindScenarioReserve(EvaluationLibrary& library,
                                          const IntersectionInput& intersection,
                                          std::size_t scenario, const GrowthSettings& growth,
                                          const RunSettings& given, const RunSettings& search);

// The same by the HCM method, each lane with limits of its own.
ScenarioReserveReport FindHcm7ScenarioReserve(const IntersectionInput& intersection,
                                              std::size_t scenario, const GrowthSettings& growth);

}  // namespace gyrocap::tool
