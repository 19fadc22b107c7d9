// One scenario's capacity reserve as every output reports it: the scenario
// as given beside the growth limits the search found.
#pragma once

#include "reserve/reserve.h"
#include "results/results.h"

namespace gyrocap::tool {

struct ScenarioReserveReport {
  ScenarioResult now;  // the scenario as given, g = 1
  ScenarioReserve reserve;
};

}  // namespace gyrocap::tool
