#pragma once

#include "model/evaluation.h"

namespace gyrocap::model {

// Runs the stages of the capacity model over the selected scenario, in their
// order: entry lanes and movement flows, circulating flows, capacity and
// delay approach by approach, the intersection's delay and level of service.
void RunCapacityModel(Evaluation& evaluation);

}  // namespace gyrocap::model
