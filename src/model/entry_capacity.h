#pragma once

#include "model/evaluation.h"

namespace gyrocap::model {

// The entry capacity of approach j, before and after the impedance of
// conflicting pedestrians. False when the approach cannot be evaluated (no
// flow, no entry lane, more than two): its nine results then hold
// UNDEFINED_RESULT.
[[nodiscard]] bool ComputeEntryCapacity(const Evaluation& evaluation, int j);

}  // namespace gyrocap::model
