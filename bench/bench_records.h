// The records the benchmarks evaluate, shared by the native suite and the
// WebAssembly timing under node, so that both time the same work.
#pragma once

#include "record_builder.h"

namespace gyrocap::bench {

// A two-lane roundabout under ordinary load in scenario `scenario`: every
// approach evaluated, no warning.
void SetUpBusyIntersection(testing::Records& records, int scenario = 0);

}  // namespace gyrocap::bench
