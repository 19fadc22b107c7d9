// The manual's two worked roundabout examples, their published figures.
//
// The manual rounds every movement's flow rate to whole vehicles and then to
// whole PCE before it adds them up, and every later figure to its printed
// digits. Step by step, from the published figure before, each step gives the
// published figure after within the rounding of its last digit. Carried at
// full precision from the volumes, capacities come out within 2 veh/h and
// delays within 0.5 s of the published figures, and every level of service
// is the published one.
#include <gtest/gtest.h>

#include "example_problems.h"

namespace gyrocap::hcm7 {
namespace {

using testing::Multilane;
using testing::SingleLaneWithBypasses;

constexpr double kOneLaneHeavyVehicleFactor = 1.0 / 1.02;  // 2 % heavy vehicles
constexpr double kTwoLaneHeavyVehicleFactor = 1.0 / 1.05;  // 5 %

// ---- Step by step, from the published figures ------------------------------

struct CapacityCase {
  const char* label;
  int entryLanes;
  int circulatingLanes;
  LaneKind lane;
  double conflictingFlow;  // PCE/h, published
  double capacity;         // PCE/h, published
};

TEST(ExampleProblemSteps, CapacitiesFromThePublishedConflictingFlows) {
  const CapacityCase cases[] = {
      {"single-lane northbound", 1, 1, LaneKind::kEntry, 796, 613},
      {"single-lane southbound", 1, 1, LaneKind::kEntry, 769, 630},
      {"single-lane eastbound", 1, 1, LaneKind::kEntry, 487, 840},
      {"single-lane westbound", 1, 1, LaneKind::kEntry, 655, 708},
      {"multilane northbound, two circulating", 1, 2, LaneKind::kEntry, 976, 619},
      {"multilane southbound left, two circulating", 2, 2, LaneKind::kLeft, 772, 664},
      {"multilane southbound right, two circulating", 2, 2, LaneKind::kRight, 772, 737},
      {"multilane eastbound, one circulating", 2, 1, LaneKind::kLeft, 764, 709},
      {"multilane westbound, one circulating", 2, 1, LaneKind::kRight, 372, 1012},
  };
  for (const CapacityCase& c : cases) {
    SCOPED_TRACE(c.label);
    const auto model = EntryCapacityModel(c.entryLanes, c.circulatingLanes, c.lane);
    ASSERT_TRUE(model.has_value());
    EXPECT_NEAR(LaneCapacityPce(*model, c.conflictingFlow), c.capacity, 0.5);
  }
  // The yielding westbound bypass against one exiting lane.
  EXPECT_NEAR(LaneCapacityPce(*BypassCapacityModel(1), 454.0), 868.0, 0.5);
  // 50 pedestrians across the northbound entry: f_ped 0.993, 597 veh/h.
  EXPECT_NEAR(OneLanePedestrianFactor(796.0, 50.0), 0.993, 0.0005);
  EXPECT_NEAR(CapacityVeh(613.0, kOneLaneHeavyVehicleFactor, 0.993), 597.0, 0.5);
  EXPECT_NEAR(CapacityVeh(737.0, kOneLaneHeavyVehicleFactor, 1.0), 723.0, 0.5);
  EXPECT_NEAR(CapacityVeh(1012.0, kTwoLaneHeavyVehicleFactor, 1.0), 964.0, 0.5);
}

TEST(ExampleProblemSteps, LaneFlowsOfTheMultilaneEntries) {
  // Flow rates in PCE/h (U, L, T, R), rounded as the manual rounds them.
  const TwoLaneFlows eastbound = TwoLaneEntryFlows(
      {0, 254, 464, 88}, LaneAssignment::kLeftThroughAndThroughRight, std::nullopt);
  EXPECT_EQ(eastbound.assignment, LaneAssignment::kLeftThroughAndThroughRight);
  EXPECT_NEAR(eastbound.left, 379.0, 0.5);
  EXPECT_NEAR(eastbound.right, 427.0, 0.5);
  // More left turns than through and right turns: a de facto left-turn lane.
  const TwoLaneFlows westbound = TwoLaneEntryFlows(
      {0, 442, 276, 100}, LaneAssignment::kLeftThroughAndThroughRight, std::nullopt);
  EXPECT_EQ(westbound.assignment, LaneAssignment::kLeftAndThroughRight);
  EXPECT_DOUBLE_EQ(westbound.left, 442.0);
  EXPECT_DOUBLE_EQ(westbound.right, 376.0);
}

struct DelayCase {
  const char* label;
  double flow;      // veh/h, published
  double capacity;  // veh/h, published
  double delay;     // s/veh, published
  char level;
};

// The manual takes v/c from flows it rounded in veh/h and in PCE/h in turn;
// 0.1 s covers the delay's printed digit and that rounding.
TEST(ExampleProblemSteps, DelaysAndLevelsFromThePublishedFlowsAndCapacities) {
  const DelayCase cases[] = {
      {"single-lane northbound", 420, 597, 22.6, 'C'},
      {"single-lane southbound", 308, 618, 14.0, 'B'},
      {"single-lane eastbound", 643, 824, 22.0, 'C'},
      {"single-lane westbound", 557, 694, 26.8, 'D'},
      {"single-lane westbound bypass", 649, 851, 20.2, 'C'},
      {"multilane northbound", 242, 607, 11.8, 'B'},
      {"multilane southbound left", 316, 651, 13.0, 'B'},
      {"multilane southbound right", 421, 723, 14.6, 'B'},
      {"multilane eastbound left", 361, 675, 14.0, 'B'},
      {"multilane eastbound right", 407, 675, 16.1, 'C'},
      {"multilane westbound left", 421, 964, 8.8, 'A'},
      {"multilane westbound right", 358, 964, 7.8, 'A'},
  };
  for (const DelayCase& c : cases) {
    SCOPED_TRACE(c.label);
    const double x = VolumeToCapacity(c.flow, c.capacity);
    const double delay = ControlDelay(x, c.capacity, 0.25);
    EXPECT_NEAR(delay, c.delay, 0.1);
    EXPECT_EQ(LaneLevelOfService(delay, x), c.level);
  }
  EXPECT_NEAR(Queue95(420.0 / 597.0, 597.0, 0.25), 5.7, 0.05);
  EXPECT_NEAR(Queue95(242.0 / 607.0, 607.0, 0.25), 1.9, 0.05);
}

// The published lane delays are rounded to 0.1 s, and so is each average.
TEST(ExampleProblemSteps, ApproachAndIntersectionDelaysFromThePublishedLaneDelays) {
  // Westbound: the entry lane and the yielding bypass.
  EXPECT_NEAR(*FlowWeightedDelay({{26.8, 557}, {20.2, 649}}), 23.3, 0.1);
  // Southbound: the entry lane and the non-yielding bypass without delay.
  EXPECT_NEAR(*FlowWeightedDelay({{14.0, 308}, {0.0, 617}}), 4.7, 0.1);
  const double intersection =
      *FlowWeightedDelay({{22.6, 420}, {22.0, 643}, {4.7, 308 + 617}, {23.3, 557 + 649}});
  EXPECT_NEAR(intersection, 17.5, 0.1);
  EXPECT_EQ(DelayLevelOfService(intersection), 'C');
}

// ---- The whole method from the volumes --------------------------------------

struct LaneFigures {
  int approach;
  std::size_t lane;  // index in the approach's lanes
  LaneKind kind;
  double capacityVeh;  // published
  double delay;        // published
  char level;          // published
};

void ExpectLanes(const RoundaboutResult& result, std::initializer_list<LaneFigures> lanes) {
  for (const LaneFigures& figures : lanes) {
    SCOPED_TRACE(::testing::Message()
                 << "approach " << figures.approach << " lane " << figures.lane);
    const ApproachResult& approach = result.approaches[figures.approach];
    ASSERT_TRUE(approach.evaluated);
    ASSERT_LT(figures.lane, approach.lanes.size());
    const LaneResult& lane = approach.lanes[figures.lane];
    EXPECT_EQ(lane.lane, figures.kind);
    if (lane.yields) {
      EXPECT_NEAR(lane.capacityVeh, figures.capacityVeh, 2.0);
    }
    EXPECT_NEAR(lane.controlDelay, figures.delay, 0.5);
    EXPECT_EQ(lane.levelOfService, figures.level);
  }
}

TEST(ExampleProblems, SingleLaneRoundaboutWithBypassLanes) {
  const RoundaboutResult result = Evaluate(SingleLaneWithBypasses());
  ExpectLanes(result, {
                          {kNorthbound, 0, LaneKind::kEntry, 597, 22.6, 'C'},
                          {kSouthbound, 0, LaneKind::kEntry, 618, 14.0, 'B'},
                          {kSouthbound, 1, LaneKind::kBypass, 0, 0.0, 'A'},
                          {kEastbound, 0, LaneKind::kEntry, 824, 22.0, 'C'},
                          {kWestbound, 0, LaneKind::kEntry, 694, 26.8, 'D'},
                          {kWestbound, 1, LaneKind::kBypass, 851, 20.2, 'C'},
                      });
  const double circulatingFlows[] = {796, 487, 769, 655};  // published, by approach
  for (int j = 0; j < kApproachCount; ++j) {
    EXPECT_NEAR(result.approaches[j].circulatingFlow, circulatingFlows[j], 2.0) << "approach " << j;
  }
  EXPECT_NEAR(*result.approaches[kWestbound].exitingFlow, 454.0, 2.0);
  EXPECT_NEAR(result.approaches[kNorthbound].lanes[0].volumeToCapacity, 0.70, 0.01);
  EXPECT_NEAR(result.approaches[kNorthbound].lanes[0].queue95, 5.7, 0.1);
  EXPECT_FALSE(result.approaches[kSouthbound].lanes[1].yields);
  EXPECT_EQ(result.approaches[kSouthbound].lanes[1].queue95, 0.0);

  EXPECT_NEAR(*result.approaches[kWestbound].controlDelay, 23.3, 0.5);
  EXPECT_EQ(result.approaches[kWestbound].levelOfService, 'C');
  EXPECT_NEAR(*result.approaches[kSouthbound].controlDelay, 4.7, 0.5);
  EXPECT_EQ(result.approaches[kSouthbound].levelOfService, 'A');
  ASSERT_TRUE(result.intersectionDelay.has_value());
  EXPECT_NEAR(*result.intersectionDelay, 17.5, 0.5);
  EXPECT_EQ(result.levelOfService, 'C');
}

TEST(ExampleProblems, MultilaneRoundabout) {
  const RoundaboutResult result = Evaluate(Multilane());
  ExpectLanes(result, {
                          {kNorthbound, 0, LaneKind::kEntry, 607, 11.8, 'B'},
                          {kSouthbound, 0, LaneKind::kLeft, 651, 13.0, 'B'},
                          {kSouthbound, 1, LaneKind::kRight, 723, 14.6, 'B'},
                          {kEastbound, 0, LaneKind::kLeft, 675, 14.0, 'B'},
                          {kEastbound, 1, LaneKind::kRight, 675, 16.1, 'C'},
                          {kWestbound, 0, LaneKind::kLeft, 964, 8.8, 'A'},
                          {kWestbound, 1, LaneKind::kRight, 964, 7.8, 'A'},
                      });
  EXPECT_EQ(result.approaches[kWestbound].laneAssignment, LaneAssignment::kLeftAndThroughRight);
  EXPECT_EQ(result.approaches[kEastbound].laneAssignment,
            LaneAssignment::kLeftThroughAndThroughRight);
  EXPECT_NEAR(result.approaches[kNorthbound].lanes[0].queue95, 1.9, 0.1);

  const double approachDelays[] = {11.8, 15.1, 13.9, 8.3};  // published, by approach
  for (int j = 0; j < kApproachCount; ++j) {
    EXPECT_NEAR(*result.approaches[j].controlDelay, approachDelays[j], 0.5) << "approach " << j;
  }
  EXPECT_EQ(result.approaches[kEastbound].levelOfService, 'C');
  EXPECT_NEAR(*result.intersectionDelay, 12.3, 0.5);
  EXPECT_EQ(result.levelOfService, 'B');
}

// Both builds, the POSIX library and the 32-bit Windows one, give these exact
// bits: the arithmetic is grouped as the equations group it and the
// exponential is the method's own. Change them only with the arithmetic.
TEST(ExampleProblems, TheSameBitsOnEveryBuild) {
  const RoundaboutResult single = Evaluate(SingleLaneWithBypasses());
  EXPECT_EQ(*single.intersectionDelay, 0x1.1ab93ec310584p+4);
  EXPECT_EQ(single.approaches[kNorthbound].lanes[0].capacityVeh, 0x1.29d3965c1b1f5p+9);
  EXPECT_EQ(single.approaches[kNorthbound].lanes[0].queue95, 0x1.6cf859b5db4ebp+2);
  EXPECT_EQ(single.approaches[kWestbound].lanes[1].capacityVeh, 0x1.a8f97f339df48p+9);
  const RoundaboutResult multilane = Evaluate(Multilane());
  EXPECT_EQ(*multilane.intersectionDelay, 0x1.8be131f264c96p+3);
  EXPECT_EQ(multilane.approaches[kSouthbound].lanes[0].capacityVeh, 0x1.453e42988bc9cp+9);
  EXPECT_EQ(multilane.approaches[kWestbound].lanes[1].queue95, 0x1.bb8af49d8a7ccp+0);
}

}  // namespace
}  // namespace gyrocap::hcm7
