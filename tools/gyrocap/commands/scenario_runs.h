// The runs that more than one command makes, by any method of the table:
// one scenario's capacity reserve, its scenario as given and the grown ones
// of the search each a run of its own.
#pragma once

#include <cstddef>

#include "input/input.h"
#include "methods/method_table.h"
#include "reserve/reserve.h"
#include "reserve/reserve_report.h"
#include "results/results.h"

namespace gyrocap::tool {

// Scenario `scenario` as given (run with the context's `given` settings)
// and its capacity reserve, searched with runs made with its `search`
// settings; by a method that goes lane by lane, lane by lane.
ScenarioReserveReport FindScenarioReserve(const MethodAdapter& method,
                                          const EvaluationContext& context,
                                          const IntersectionInput& intersection,
                                          std::size_t scenario, const GrowthSettings& growth);

}  // namespace gyrocap::tool
