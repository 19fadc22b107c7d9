// The benchmark's busy intersection in the module's memory, for the timing
// under node: N scenario blocks, each the same two-lane roundabout.
#include <cstdint>

#include "bench_records.h"

namespace {
gyrocap::testing::Records records(1);
}

// The record of `scenarioCount` (1 to 256) busy scenarios; valid until the
// next call.
extern "C" unsigned char* BenchBusyRecord(std::int32_t scenarioCount) {
  records = gyrocap::testing::Records(scenarioCount);
  for (int scenario = 0; scenario < scenarioCount; ++scenario) {
    gyrocap::bench::SetUpBusyIntersection(records, scenario);
  }
  return records.record.data();
}

// The options that go with the last BenchBusyRecord.
extern "C" unsigned char* BenchOptions() { return records.options.data(); }
