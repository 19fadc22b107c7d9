// Checks of an evaluated worked intersection, shared by the unit, POSIX and
// Windows suites: every result bit for bit.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "record_builder.h"
#include "worked_examples.h"

namespace gyrocap::testing {

// The sentinel an undefined result holds: the largest single-precision value.
inline constexpr double kUndefinedResult = GYROCAP_UNDEFINED_RESULT;

inline void ExpectWorkedResults(Records& records, const IntersectionResult& want,
                                int scenario = 0) {
  const auto value = [&](const layout::Field& field, std::uint32_t index) {
    return records.Double(field, index, scenario);
  };
  const layout::Field* const queues[] = {&layout::movementQueueSlotsA, &layout::movementQueueSlotsB,
                                         &layout::movementQueueSlotsC,
                                         &layout::movementQueueSlotsD};
  for (std::uint32_t j = 0; j < 3; ++j) {
    SCOPED_TRACE("approach " + std::to_string(j));
    const ApproachResult& a = want.approach[j];
    EXPECT_EQ(value(layout::circulatingFlow, j), a.circulatingFlow);
    EXPECT_EQ(value(layout::entryCapacityBase, j), a.entryCapacityBase);
    EXPECT_EQ(value(layout::entryCapacity, j), a.entryCapacity);
    EXPECT_EQ(value(layout::entryFlow, j), a.entryFlow);
    EXPECT_EQ(value(layout::approachDelay, j), a.delay);
    EXPECT_EQ(value(layout::movementDelaySlots, 3 * j), a.delay);
    for (const layout::Field* queue : queues) EXPECT_EQ(value(*queue, 3 * j), a.queue);
  }
  // Westbound has three lanes: its circulating flow is computed, its nine
  // results are undefined.
  EXPECT_EQ(value(layout::circulatingFlow, 3), want.westboundCirculatingFlow);
  for (const layout::Field* field : {&layout::entryCapacityBase, &layout::entryCapacity,
                                     &layout::entryFlow, &layout::approachDelay}) {
    EXPECT_EQ(value(*field, 3), kUndefinedResult) << field->name;
  }
  EXPECT_EQ(value(layout::movementDelaySlots, 9), kUndefinedResult);
  for (const layout::Field* queue : queues) EXPECT_EQ(value(*queue, 9), kUndefinedResult);

  EXPECT_EQ(value(layout::intersectionDelay, 0), want.delay);
  EXPECT_EQ(value(layout::intersectionDelayCopy, 0), want.delay);
  EXPECT_EQ(records.Text(layout::intersectionLos, scenario), std::string(1, want.los));
}

}  // namespace gyrocap::testing
