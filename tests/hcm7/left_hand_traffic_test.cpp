// Left-hand traffic, clockwise circulation: the mirror image of right-hand
// traffic. The mirrored examples are written out by hand here: east and west
// legs exchanged, left and right turns exchanged, and the lane assignments
// and lanes of two-lane entries with them.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "example_problems.h"

namespace gyrocap::hcm7 {
namespace {

void ExpectSameLane(const LaneResult& actual, const LaneResult& expected) {
  EXPECT_EQ(actual.lane, expected.lane);
  EXPECT_EQ(actual.yields, expected.yields);
  EXPECT_EQ(actual.flowPce, expected.flowPce);
  EXPECT_EQ(actual.flowVeh, expected.flowVeh);
  EXPECT_EQ(actual.capacityPce, expected.capacityPce);
  EXPECT_EQ(actual.pedestrianFactor, expected.pedestrianFactor);
  EXPECT_EQ(actual.capacityVeh, expected.capacityVeh);
  EXPECT_EQ(actual.volumeToCapacity, expected.volumeToCapacity);
  EXPECT_EQ(actual.controlDelay, expected.controlDelay);
  EXPECT_EQ(actual.levelOfService, expected.levelOfService);
  EXPECT_EQ(actual.queue95, expected.queue95);
}

// `mirrorLane` gives the lane of `actual` that mirrors lane i of `expected`.
void ExpectMirroredApproach(const ApproachResult& actual, const ApproachResult& expected,
                            const std::vector<std::pair<std::size_t, LaneKind>>& mirrorLanes) {
  EXPECT_EQ(actual.evaluated, expected.evaluated);
  EXPECT_EQ(actual.circulatingFlow, expected.circulatingFlow);
  EXPECT_EQ(actual.exitingFlow, expected.exitingFlow);
  EXPECT_EQ(actual.controlDelay, expected.controlDelay);
  EXPECT_EQ(actual.levelOfService, expected.levelOfService);
  ASSERT_EQ(actual.lanes.size(), expected.lanes.size());
  for (std::size_t i = 0; i < expected.lanes.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << "lane " << i);
    LaneResult mirrored = expected.lanes[i];
    mirrored.lane = mirrorLanes[i].second;
    ExpectSameLane(actual.lanes[mirrorLanes[i].first], mirrored);
  }
}

// The example in left-hand traffic, reflected: east and west legs exchanged,
// left and right turns exchanged. Two-lane assignments the caller mirrors.
RoundaboutInput MirroredByHand(RoundaboutInput input) {
  input.leftHandTraffic = true;
  std::swap(input.approaches[kEastbound], input.approaches[kWestbound]);
  for (ApproachInput& approach : input.approaches) {
    std::swap(approach.volumes.left, approach.volumes.right);
  }
  return input;
}

TEST(LeftHandTraffic, TheSingleLaneExampleMirroredGivesItsFiguresAtTheMirroredPlaces) {
  const RoundaboutResult rightHand = Evaluate(testing::SingleLaneWithBypasses());

  const RoundaboutResult leftHand = Evaluate(MirroredByHand(testing::SingleLaneWithBypasses()));

  const std::vector<std::pair<std::size_t, LaneKind>> entryOnly = {{0, LaneKind::kEntry}};
  const std::vector<std::pair<std::size_t, LaneKind>> entryAndBypass = {{0, LaneKind::kEntry},
                                                                        {1, LaneKind::kBypass}};
  ExpectMirroredApproach(leftHand.approaches[kNorthbound], rightHand.approaches[kNorthbound],
                         entryOnly);
  ExpectMirroredApproach(leftHand.approaches[kWestbound], rightHand.approaches[kEastbound],
                         entryOnly);
  ExpectMirroredApproach(leftHand.approaches[kSouthbound], rightHand.approaches[kSouthbound],
                         entryAndBypass);
  ExpectMirroredApproach(leftHand.approaches[kEastbound], rightHand.approaches[kWestbound],
                         entryAndBypass);
  EXPECT_EQ(leftHand.intersectionDelay, rightHand.intersectionDelay);
  EXPECT_EQ(leftHand.levelOfService, rightHand.levelOfService);
}

TEST(LeftHandTraffic, TheMultilaneExampleMirroredSwapsTheLanesOfEachEntry) {
  const RoundaboutResult rightHand = Evaluate(testing::Multilane());

  RoundaboutInput input = MirroredByHand(testing::Multilane());
  // Southbound LT,R: mirrored, the right (inner) lane takes through and the
  // far turn, the left (kerb) lane the near turn.
  input.approaches[kSouthbound].laneAssignment = LaneAssignment::kLeftAndThroughRight;
  const RoundaboutResult leftHand = Evaluate(input);

  const std::vector<std::pair<std::size_t, LaneKind>> swapped = {{1, LaneKind::kRight},
                                                                 {0, LaneKind::kLeft}};
  ExpectMirroredApproach(leftHand.approaches[kNorthbound], rightHand.approaches[kNorthbound],
                         {{0, LaneKind::kEntry}});
  ExpectMirroredApproach(leftHand.approaches[kSouthbound], rightHand.approaches[kSouthbound],
                         swapped);
  ExpectMirroredApproach(leftHand.approaches[kWestbound], rightHand.approaches[kEastbound],
                         swapped);
  ExpectMirroredApproach(leftHand.approaches[kEastbound], rightHand.approaches[kWestbound],
                         swapped);
  // Westbound's de facto left-turn lane, mirrored: a de facto right-turn lane.
  EXPECT_EQ(leftHand.approaches[kEastbound].laneAssignment, LaneAssignment::kLeftThroughAndRight);
  EXPECT_EQ(leftHand.approaches[kSouthbound].laneAssignment, LaneAssignment::kLeftAndThroughRight);
  EXPECT_EQ(leftHand.intersectionDelay, rightHand.intersectionDelay);
}

TEST(LeftHandTraffic, InFrontOfAnEntryPassTheClockwiseStreams) {
  RoundaboutInput input;
  input.leftHandTraffic = true;
  // Every movement a different power of two (veh/h = PCE/h here).
  for (int j = 0; j < kApproachCount; ++j) {
    const double base = std::ldexp(1.0, 4 * j);
    input.approaches[j].volumes = {base, 2.0 * base, 4.0 * base, 8.0 * base};
  }
  const auto& v = input.approaches;
  const RoundaboutResult result = Evaluate(input);
  // The northbound entry (south leg) sees the westbound traffic (east leg)
  // going through, right or back, the southbound right turns and U-turns and
  // the eastbound U-turns.
  EXPECT_EQ(result.approaches[kNorthbound].circulatingFlow,
            v[kEastbound].volumes.uTurn + v[kSouthbound].volumes.right +
                v[kSouthbound].volumes.uTurn + v[kWestbound].volumes.through +
                v[kWestbound].volumes.right + v[kWestbound].volumes.uTurn);
  EXPECT_EQ(result.approaches[kEastbound].circulatingFlow,
            v[kSouthbound].volumes.uTurn + v[kWestbound].volumes.right +
                v[kWestbound].volumes.uTurn + v[kNorthbound].volumes.through +
                v[kNorthbound].volumes.right + v[kNorthbound].volumes.uTurn);
}

TEST(LeftHandTraffic, ABypassTakesTheLeftTurnsAndTheLeftLaneShareIsTheLeftLanes) {
  RoundaboutInput input;
  input.leftHandTraffic = true;
  ApproachInput& northbound = input.approaches[kNorthbound];
  northbound.volumes = {0.0, 100.0, 300.0, 200.0};
  northbound.entryLanes = 2;
  northbound.laneAssignment = LaneAssignment::kLeftThroughAndThroughRight;
  northbound.leftLaneShare = 0.25;
  northbound.bypass = Bypass::kYielding;
  const ApproachResult result = Evaluate(input).approaches[kNorthbound];
  ASSERT_EQ(result.lanes.size(), 3u);
  EXPECT_EQ(result.lanes[0].lane, LaneKind::kLeft);
  EXPECT_EQ(result.lanes[0].flowPce, 0.25 * 500.0);
  EXPECT_EQ(result.lanes[1].lane, LaneKind::kRight);
  EXPECT_EQ(result.lanes[1].flowPce, 0.75 * 500.0);
  EXPECT_EQ(result.lanes[2].lane, LaneKind::kBypass);
  EXPECT_EQ(result.lanes[2].flowPce, 100.0);
  // The left (kerb) lane of a two-lane entry in left-hand traffic has the
  // outer lane's capacity, the right (inner) lane the inner one's.
  input.approaches[kNorthbound].circulatingLanes = 2;
  const ApproachResult twoCirculating = Evaluate(input).approaches[kNorthbound];
  EXPECT_EQ(twoCirculating.lanes[0].capacityPce, 1420.0);
  EXPECT_EQ(twoCirculating.lanes[1].capacityPce, 1350.0);
}

// With no share given, a left-hand entry's left lane carries the mirror of
// the right-hand default; writing that default out changes nothing.
TEST(LeftHandTraffic, TheDefaultLeftLaneShareIsTheMirrorOfTheRightHandOne) {
  struct Case {
    LaneAssignment assignment;
    double leftHand;    // the left lane's default share with left-hand traffic
    Movements volumes;  // such that the designated assignment stays in effect
  };
  for (const Case& c :
       {Case{LaneAssignment::kLeftThroughAndThroughRight, 0.53, {0.0, 200.0, 500.0, 200.0}},
        Case{LaneAssignment::kLeftAndLeftThroughRight, 0.53, {0.0, 500.0, 200.0, 100.0}},
        Case{LaneAssignment::kLeftThroughRightAndRight, 0.47, {0.0, 100.0, 200.0, 500.0}}}) {
    EXPECT_DOUBLE_EQ(DefaultLeftLaneShare(c.assignment, true), c.leftHand)
        << LaneAssignmentName(c.assignment);
    EXPECT_EQ(DefaultLeftLaneShare(c.assignment, false), DefaultLeftLaneShare(c.assignment));
    RoundaboutInput input;
    input.leftHandTraffic = true;
    ApproachInput& northbound = input.approaches[kNorthbound];
    northbound.volumes = c.volumes;
    northbound.entryLanes = 2;
    northbound.laneAssignment = c.assignment;
    const ApproachResult byDefault = Evaluate(input).approaches[kNorthbound];
    northbound.leftLaneShare = DefaultLeftLaneShare(c.assignment, true);
    const ApproachResult written = Evaluate(input).approaches[kNorthbound];
    ASSERT_EQ(byDefault.lanes.size(), 2u);
    ASSERT_EQ(byDefault.laneAssignment, c.assignment) << LaneAssignmentName(c.assignment);
    for (std::size_t k = 0; k < 2; ++k) {
      EXPECT_EQ(written.lanes[k].flowPce, byDefault.lanes[k].flowPce)
          << LaneAssignmentName(c.assignment) << " lane " << k;
    }
  }
}

}  // namespace
}  // namespace gyrocap::hcm7

namespace gyrocap::hcm7 {
namespace {

double FlowOf(const Movements& flows, Movement movement) {
  switch (movement) {
    case Movement::kUTurn:
      return flows.uTurn;
    case Movement::kLeft:
      return flows.left;
    case Movement::kThrough:
      return flows.through;
    case Movement::kRight:
      return flows.right;
  }
  return 0.0;
}

// The worksheet's parts name real movements of real legs on either side of
// the road: each is that leg's flow, and added in their order they give the
// conflicting flow to the bit.
TEST(WorksheetParts, AddUpToTheConflictingFlowsOnEitherSide) {
  for (const bool leftHand : {false, true}) {
    SCOPED_TRACE(leftHand ? "left-hand" : "right-hand");
    RoundaboutInput input = testing::SingleLaneWithBypasses();
    input.leftHandTraffic = leftHand;
    // The yielding bypass takes the left turns in left-hand traffic.
    if (leftHand) {
      for (ApproachInput& approach : input.approaches) {
        std::swap(approach.volumes.left, approach.volumes.right);
      }
    }
    const RoundaboutResult result = Evaluate(input);
    for (int j = 0; j < kApproachCount; ++j) {
      SCOPED_TRACE(j);
      const ApproachResult& approach = result.approaches[j];
      ASSERT_EQ(approach.circulatingFlowParts.size(), 6u);
      double sum = 0.0;
      for (const FlowPart& part : approach.circulatingFlowParts) {
        EXPECT_NE(part.approach, j) << "an entry does not yield to its own traffic";
        EXPECT_EQ(part.flowPce, FlowOf(result.approaches[part.approach].flowsPce, part.movement));
        sum = sum + part.flowPce;
      }
      EXPECT_EQ(sum, approach.circulatingFlow);
    }
    const ApproachResult& westbound = result.approaches[kWestbound];
    ASSERT_EQ(westbound.exitingFlowParts.size(), 3u);
    double exiting = 0.0;
    for (const FlowPart& part : westbound.exitingFlowParts) exiting = exiting + part.flowPce;
    EXPECT_NEAR(exiting, *westbound.exitingFlow, 1e-9);
    EXPECT_EQ(westbound.heavyVehicleFactor, HeavyVehicleFactor(0.02));
    EXPECT_EQ(westbound.flowRates.through, 395.0 / 0.94);
  }
}

}  // namespace
}  // namespace gyrocap::hcm7
