#pragma once

#include "model/evaluation.h"

namespace gyrocap::model {

// The flow circulating in front of each entry, built from the other
// approaches' turning movements; only one- and two-lane entries load the circle.
void ComputeCirculatingFlows(const Evaluation& evaluation);

}  // namespace gyrocap::model
