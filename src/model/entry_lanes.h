#pragma once

#include <cstdint>

#include "gyrocap/record_layout.h"

namespace gyrocap::model {

// The entry lane count of one approach from its lane counts by lane type;
// warns when the coding had to be simplified.
[[nodiscard]] std::uint8_t CountEntryLanes(const layout::RecordView& view, int approach);

}  // namespace gyrocap::model
