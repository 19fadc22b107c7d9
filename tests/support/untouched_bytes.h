// Every byte the library does not own keeps the host's value: the fixed part,
// the options, the host's stretches and slots, every other scenario. A record
// filled with a pattern, evaluated through a built library by the POSIX and
// Windows suites alike, and the check of what changed.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "record_builder.h"
#include "worked_checks.h"

namespace gyrocap::testing {

struct ScenarioCase {
  std::int32_t scenarioIndex;
  int evaluatedScenario;
};

inline constexpr ScenarioCase kScenarioCases[] = {{0, 0}, {1, 1}, {256, 0}, {257, 1}};

// Three scenarios of patterned bytes with the right stamps and no log; the
// pattern's options ask for a report. Two approaches with a capacity (one and
// two lanes), one with three lanes and one without traffic: every kind of
// write the model makes.
inline Records UntouchedBytesRecords(int scenario) {
  Records records(3);
  records.FillPattern();
  records.SetInt32(layout::recordVersion, layout::kRecordVersion);
  records.SetInt32(layout::optionsVersion, layout::kOptionsVersion);
  records.SetText(layout::logPath, "");
  records.SetDouble(layout::periodHours, 0, 1.0);
  records.SetVehicleMix(0, true, 0.1, 0.05);
  records.SetVehicleMix(1, false, 0.1, 0.05);
  records.SetVehicleMix(2, true, 0.0, 0.0);
  records.SetVehicleMix(3, false, 0.0, 0.0);
  const std::uint8_t throughLanes[] = {1, 2, 3, 1};
  for (int approach = 0; approach < 4; ++approach) {
    records.SetLanes(approach, {0, 0, throughLanes[approach], 0, 0, 0});
    if (approach == 3) {
      records.SetVolumes(approach, 0, 0, 0, scenario);
    } else {
      records.SetVolumes(approach, 100, 200, 50, scenario);
    }
    records.SetBicycles(approach, 0, 0, 0);
  }
  for (std::uint32_t a = 0; a < 4; ++a) records.SetDouble(layout::pedestrianVolume, a, 200.0);
  return records;
}

inline void ExpectOnlyResultFieldsChanged(const Records& before, Records& records, int scenario) {
  const std::vector<bool> writable = WritableBytes(records, scenario);
  for (std::size_t i = 0; i < records.record.size(); ++i) {
    if (records.record[i] != before.record[i]) {
      EXPECT_TRUE(writable[i]) << "record byte " << i << " changed";
    }
  }
  EXPECT_EQ(records.options, before.options);

  // And every result the model owns was written: each writable element
  // differs from the host's pattern somewhere.
  for (const layout::Field& field : layout::kAllFields) {
    if (field.base != layout::Base::Scenario || field.direction != layout::Direction::Out) continue;
    for (std::uint32_t index = 0; index < field.count; ++index) {
      const std::size_t start =
          layout::FieldOffset(field, index, static_cast<std::uint32_t>(scenario));
      if (!writable[start]) continue;
      const bool written = !std::equal(records.record.begin() + start,
                                       records.record.begin() + start + field.elementWidth(),
                                       before.record.begin() + start);
      EXPECT_TRUE(written) << field.name << "[" << index << "] not written";
    }
  }
  EXPECT_EQ(records.Double(layout::approachDelay, 2, scenario), kUndefinedResult);
  EXPECT_EQ(records.Double(layout::approachDelay, 3, scenario), kUndefinedResult);
}

}  // namespace gyrocap::testing
