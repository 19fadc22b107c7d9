#pragma once

#include "gyrocap/record_layout.h"

namespace gyrocap::model {

// Converts the twelve movement volumes of the selected scenario into flows in
// passenger-car equivalents, with their car, truck and bicycle parts.
void ComputeMovementFlows(const layout::RecordView& view);

}  // namespace gyrocap::model
