#pragma once

#include "model/evaluation.h"

namespace gyrocap::model {

// Entry flow, control delay and 95th-percentile queue of approach j, which
// has a capacity; adds the approach to the running sums.
void ComputeApproachDelay(Evaluation& evaluation, int j);

// The flow-weighted average delay over the approaches with a capacity and
// its level of service.
void ComputeIntersectionDelay(const Evaluation& evaluation);

// Copies the level-of-service letter for `delay` (seconds per vehicle), with
// its terminating zero, into `los`.
void LevelOfService(double delay, char (&los)[2]);

}  // namespace gyrocap::model
