#pragma once

#include "model/evaluation.h"

namespace gyrocap::model {

// Entry flow, control delay and 95th-percentile queue of approach j, which
// has a capacity, written into its result fields; adds the approach to the
// running sums.
void ComputeApproachDelay(Evaluation& evaluation, int j);

// The flow-weighted average delay over the approaches with a capacity and
// its level of service, written into the intersection's result fields.
void ComputeIntersectionDelay(const Evaluation& evaluation);

}  // namespace gyrocap::model
