// The frame of one run: BeginRun arms the diagnostics before the model,
// EndRun disarms them after it and reports the run's warnings to the host.
#pragma once

#include <cstdint>

#include "gyrocap/record_layout.h"
#include "platform/platform.h"

namespace gyrocap::frame {

// Opens the log named by logPath (if any), takes the warning level and the
// status window, resets the warning count and checks the analysis period.
void BeginRun(const layout::RecordView& record, platform::Window statusWindow);

// Closes the log, forgets the status window and adds the run's warning count
// to the host's tally, modulo 256.
void EndRun(std::uint8_t* warningTally);

}  // namespace gyrocap::frame
