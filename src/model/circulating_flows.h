#pragma once

#include <cstdint>

#include "gyrocap/record_layout.h"
#include "model/evaluation.h"

namespace gyrocap::model {

// The entry lane count of one approach from its lane counts by lane type;
// warns when the coding had to be simplified.
[[nodiscard]] std::uint8_t CountEntryLanes(const layout::RecordView& view, int approach);

// The flow circulating in front of each entry, built from the other
// approaches' turning movements; only one- and two-lane entries load the circle.
void ComputeCirculatingFlows(const Evaluation& evaluation);

}  // namespace gyrocap::model
