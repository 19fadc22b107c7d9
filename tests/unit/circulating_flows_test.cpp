// The circulating flow in front of each entry, over bare byte buffers.
#include "model/circulating_flows.h"

#include <gtest/gtest.h>

#include <array>

#include "fake_message_log.h"
#include "model_test_support.h"
#include "worked_examples.h"

namespace gyrocap::testing {
namespace {

// Runs the stage with the given lane counts and movementPce already in place.
void Circulate(Records& records, const std::array<std::uint8_t, 4>& entryLanes, bool leftHand) {
  records.SetInt32(layout::leftHandTraffic, leftHand ? -7 : 0);  // any non-zero value
  model::Evaluation evaluation = EvaluationOf(records);
  evaluation.entryLanes = entryLanes;
  model::ComputeCirculatingFlows(evaluation);
}

std::array<double, 4> CirculatingFlows(Records& records) {
  std::array<double, 4> flows{};
  for (std::uint32_t j = 0; j < 4; ++j) flows[j] = records.Double(layout::circulatingFlow, j);
  return flows;
}

TEST(ComputeCirculatingFlows, WorkedIntersectionOnBothTrafficSides) {
  for (const IntersectionResult& expected : kWorkedResults) {
    SCOPED_TRACE(expected.leftHandTraffic ? "left-hand traffic" : "right-hand traffic");
    Records records;
    std::array<std::uint8_t, 4> lanes{};
    for (int a = 0; a < 4; ++a) {
      const WorkedApproach& approach = kWorkedApproaches[a];
      SetPce(records, a, approach.left, approach.through, approach.right);
      lanes[static_cast<std::size_t>(a)] = approach.entryLanes;
    }
    Circulate(records, lanes, expected.leftHandTraffic);
    const std::array<double, 4> want = {
        expected.approach[0].circulatingFlow, expected.approach[1].circulatingFlow,
        expected.approach[2].circulatingFlow, expected.westboundCirculatingFlow};
    EXPECT_EQ(CirculatingFlows(records), want);
  }
}

struct PatternCase {
  const char* label;
  bool leftHand;
  model::Movement loaded;
  std::array<double, 4> flows;
};

// Each approach loads one movement with a flow of its own (11, 22, 33, 44),
// so a wrong leg shows in the sum.
TEST(ComputeCirculatingFlows, OneMovementLoaded) {
  const PatternCase cases[] = {
      // The through flow of the leg just upstream: next in right-hand traffic...
      {"through, right-hand", false, model::kThrough, {22, 33, 44, 11}},
      // ...previous in left-hand traffic.
      {"through, left-hand", true, model::kThrough, {44, 11, 22, 33}},
      // Left turns of the upstream and of the opposite leg.
      {"left, right-hand", false, model::kLeft, {33 + 22, 44 + 33, 11 + 44, 22 + 11}},
      {"left, left-hand", true, model::kLeft, {0, 0, 0, 0}},
      {"right, right-hand", false, model::kRight, {0, 0, 0, 0}},
      {"right, left-hand", true, model::kRight, {33 + 44, 44 + 11, 11 + 22, 22 + 33}},
  };
  for (const PatternCase& c : cases) {
    SCOPED_TRACE(c.label);
    Records records;
    for (int a = 0; a < 4; ++a) {
      std::array<double, 3> pce{};
      pce[static_cast<std::size_t>(c.loaded)] = 11.0 * (a + 1);
      SetPce(records, a, pce[0], pce[1], pce[2]);
    }
    Circulate(records, {1, 2, 1, 2}, c.leftHand);
    EXPECT_EQ(CirculatingFlows(records), c.flows);
  }
}

// Only one- and two-lane entries load the circle; every entry still gets its
// own circulating flow.
TEST(ComputeCirculatingFlows, EntriesWithoutCapacityFormulaAddNothing) {
  Records records;
  for (int a = 0; a < 4; ++a) SetPce(records, a, 100, 100, 100);
  Circulate(records, {0, 1, 255, 1}, false);
  EXPECT_EQ(CirculatingFlows(records), (std::array<double, 4>{200, 100, 200, 100}));
}

// (opposite left + upstream through) + upstream left: with 1e16, 1 and 1 the
// two small terms are each lost; summed first they would count.
TEST(ComputeCirculatingFlows, AdditionOrderIsAsWritten) {
  Records records;
  SetPce(records, 2, 1e16, 0, 0);  // southbound left, opposite of northbound
  SetPce(records, 1, 1, 1, 0);     // eastbound left and through, upstream of northbound
  Circulate(records, {1, 1, 1, 1}, false);
  EXPECT_EQ(records.Double(layout::circulatingFlow, 0), 1e16);

  Records mirrored;
  SetPce(mirrored, 2, 0, 0, 1e16);  // southbound right
  SetPce(mirrored, 3, 0, 1, 1);     // westbound through and right, upstream in left-hand traffic
  Circulate(mirrored, {1, 1, 1, 1}, true);
  EXPECT_EQ(mirrored.Double(layout::circulatingFlow, 0), 1e16);
}

}  // namespace
}  // namespace gyrocap::testing
