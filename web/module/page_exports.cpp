// What the page needs beside ObjectEvaluate to hand it records: their sizes,
// so that it can allocate them in the module's memory.
#include <cstdint>

#include "gyrocap/record_layout.h"

// Bytes of an IntersectionRecord with `scenarioCount` scenario blocks (1 to
// 256); 0 for any other count.
extern "C" std::uint32_t GyrocapRecordSize(std::int32_t scenarioCount) {
  if (scenarioCount < 1 || scenarioCount > 256) return 0;
  return static_cast<std::uint32_t>(
      gyrocap::layout::RecordSize(static_cast<std::uint32_t>(scenarioCount)));
}

// Bytes of the EvaluateOptions that the library reads.
extern "C" std::uint32_t GyrocapOptionsSize() { return gyrocap::layout::kOptionsSize; }
