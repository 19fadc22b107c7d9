// The busy and progress cursors: a turning globe for work of open-ended
// length and a pie that fills with the fraction of the work done, drawn from
// the module's own cursor resources WORLD0..WORLD9 and PIE0..PIE29.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace gyrocap::util {

// Makes the next globe frame current (WORLD0, WORLD1, ..., WORLD9, WORLD0, ...)
// and returns the cursor that was current before, possibly none.
platform::Cursor ShowBusyCursor();

// Makes the pie frame for `done` of `total` current: PIE<k> while done/total
// lies in [k/30, (k+1)/30), PIE29 from 29/30 on and when `total` is 0.
// Returns the cursor that was current before.
platform::Cursor ShowProgressCursor(std::uint32_t done, std::uint32_t total);

}  // namespace gyrocap::util
