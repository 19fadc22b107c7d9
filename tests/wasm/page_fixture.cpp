// The worked intersection in the test module's memory, for the page module's
// tests: built through the layout table, so that no script spells an offset.
#include <cstdint>

#include "record_builder.h"
#include "worked_examples.h"

namespace {
gyrocap::testing::Records fixture(1);
}

// The worked intersection (four warnings, all at level 1) with a log at
// `logPath` and warning level 1; `recordVersion` and `writeReport` as given.
// The bytes stay valid until the next call.
extern "C" unsigned char* TestWorkedRecord(const char* logPath, std::int32_t recordVersion,
                                           std::int32_t writeReport) {
  using namespace gyrocap;
  fixture = testing::Records(1);
  testing::SetUpWorkedIntersection(fixture, false);
  fixture.SetText(layout::logPath, logPath);
  fixture.SetUInt8(layout::warningLevel, 1);
  fixture.SetInt32(layout::recordVersion, recordVersion);
  fixture.SetInt32(layout::writeReport, writeReport);
  return fixture.record.data();
}

// The options that go with the last TestWorkedRecord.
extern "C" unsigned char* TestOptions() { return fixture.options.data(); }
