// Values outside the method's range: defined outcomes, never a stop.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "example_problems.h"

namespace gyrocap::hcm7 {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

bool IsLevel(char letter) { return letter >= 'A' && letter <= 'F'; }

// What every result must be, whatever the input: letters A to F, lanes only
// on evaluated approaches, a level exactly where there is a delay.
void ExpectWellFormed(const RoundaboutResult& result) {
  for (const ApproachResult& approach : result.approaches) {
    if (!approach.evaluated) {
      EXPECT_TRUE(approach.lanes.empty());
      EXPECT_FALSE(approach.controlDelay);
    }
    EXPECT_EQ(approach.controlDelay.has_value(), approach.levelOfService.has_value());
    if (approach.levelOfService) {
      EXPECT_TRUE(IsLevel(*approach.levelOfService));
    }
    for (const LaneResult& lane : approach.lanes) EXPECT_TRUE(IsLevel(lane.levelOfService));
  }
  EXPECT_EQ(result.intersectionDelay.has_value(), result.levelOfService.has_value());
  if (result.levelOfService) {
    EXPECT_TRUE(IsLevel(*result.levelOfService));
  }
}

struct HostileCase {
  const char* label;
  std::function<void(RoundaboutInput&)> change;
};

TEST(HostileValues, EveryFieldTakesEveryHostileValueWithoutAStop) {
  const double values[] = {kNaN, kInfinity, -kInfinity, 0.0, -1.0, -0.0, 1e308, -1e308};
  std::vector<HostileCase> cases;
  for (double value : values) {
    cases.push_back(
        {"volume", [value](RoundaboutInput& in) { in.approaches[1].volumes.left = value; }});
    cases.push_back(
        {"U-turns", [value](RoundaboutInput& in) { in.approaches[2].volumes.uTurn = value; }});
    cases.push_back({"heavy vehicles",
                     [value](RoundaboutInput& in) { in.approaches[0].heavyVehicleShare = value; }});
    cases.push_back(
        {"pedestrians", [value](RoundaboutInput& in) { in.approaches[3].pedestrians = value; }});
    cases.push_back({"left lane share",
                     [value](RoundaboutInput& in) { in.approaches[1].leftLaneShare = value; }});
    cases.push_back(
        {"peak hour factor", [value](RoundaboutInput& in) { in.peakHourFactor = value; }});
    cases.push_back({"period", [value](RoundaboutInput& in) { in.periodHours = value; }});
    cases.push_back({"intercept", [value](RoundaboutInput& in) {
                       in.calibration = CapacityModel{value, 1e-3};
                     }});
    cases.push_back({"slope", [value](RoundaboutInput& in) {
                       in.calibration = CapacityModel{1200, value};
                     }});
  }
  for (const auto& base : {testing::SingleLaneWithBypasses(), testing::Multilane()}) {
    for (bool leftHand : {false, true}) {
      for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.label);
        RoundaboutInput input = base;
        input.leftHandTraffic = leftHand;
        c.change(input);
        ExpectWellFormed(Evaluate(input));
      }
    }
  }
}

TEST(HostileValues, ALaneWithoutCapacityIsUnservedAndGradesF) {
  for (double intercept : {0.0, -500.0, kNaN}) {
    SCOPED_TRACE(intercept);
    RoundaboutInput input = testing::SingleLaneWithBypasses();
    input.calibration = CapacityModel{intercept, 1e-3};
    const RoundaboutResult result = Evaluate(input);
    const LaneResult& lane = result.approaches[kNorthbound].lanes[0];
    EXPECT_EQ(lane.volumeToCapacity, kInfinity);
    EXPECT_EQ(lane.controlDelay, kInfinity);
    EXPECT_EQ(lane.queue95, kInfinity);
    EXPECT_EQ(lane.levelOfService, 'F');
    EXPECT_EQ(*result.approaches[kNorthbound].controlDelay, kInfinity);
    EXPECT_EQ(*result.intersectionDelay, kInfinity);
    EXPECT_EQ(result.levelOfService, 'F');
    // The bypass keeps its own model and its delay.
    EXPECT_TRUE(std::isfinite(result.approaches[kWestbound].lanes[1].controlDelay));
  }
  // A circle so busy that the capacity underflows to 0.
  EXPECT_EQ(LaneCapacityPce(*EntryCapacityModel(1, 1, LaneKind::kEntry), 1e6), 0.0);
  EXPECT_EQ(ControlDelay(VolumeToCapacity(100.0, 0.0), 0.0, 0.25), kInfinity);
}

// An unbounded capacity (a calibration whose headways are all but 0) serves
// any finite flow without waiting; an unbounded flow exceeds it all the same,
// and reads as it does against a finite capacity.
TEST(HostileValues, AnUnboundedFlowExceedsEveryCapacity) {
  const struct {
    const char* label;
    double flowVeh;
    double capacityVeh;
    double expected;  // v/c, delay and queue alike
  } cases[] = {
      {"unbounded flow, unbounded capacity", kInfinity, kInfinity, kInfinity},
      {"unbounded flow, finite capacity", kInfinity, 1000.0, kInfinity},
      {"finite flow, unbounded capacity", 500.0, kInfinity, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const double x = VolumeToCapacity(c.flowVeh, c.capacityVeh);
    EXPECT_EQ(x, c.expected);
    EXPECT_EQ(ControlDelay(x, c.capacityVeh, 0.25), c.expected);
    EXPECT_EQ(Queue95(x, c.capacityVeh, 0.25), c.expected);
  }
  // Through the method: headways of the smallest double make A unbounded.
  RoundaboutInput input = testing::SingleLaneWithBypasses();
  input.calibration = CalibratedCapacityModel(5e-324, 5e-324);
  input.peakHourFactor = 0.5;
  input.approaches[kNorthbound].volumes.through = 1e308;
  const RoundaboutResult result = Evaluate(input);
  const LaneResult& lane = result.approaches[kNorthbound].lanes[0];
  EXPECT_EQ(lane.capacityVeh, kInfinity);
  EXPECT_EQ(lane.flowVeh, kInfinity);
  EXPECT_EQ(lane.volumeToCapacity, kInfinity);
  EXPECT_EQ(lane.controlDelay, kInfinity);
  EXPECT_EQ(lane.queue95, kInfinity);
  EXPECT_EQ(lane.levelOfService, 'F');
  // The unbounded flow outweighs the others in both averages.
  EXPECT_EQ(*result.approaches[kNorthbound].controlDelay, kInfinity);
  EXPECT_EQ(*result.intersectionDelay, kInfinity);
  EXPECT_EQ(FlowWeightedDelay({{3.0, kInfinity}, {5.0, kInfinity}, {100.0, 50.0}}), 4.0);
  EXPECT_EQ(FlowWeightedDelay({{3.0, 100.0}, {5.0, 300.0}}), 4.5);
}

TEST(HostileValues, APeriodNotAboveZeroLeavesDelaysAndQueuesNotANumber) {
  for (double period : {0.0, -0.25, kNaN}) {
    SCOPED_TRACE(period);
    RoundaboutInput input = testing::Multilane();
    input.periodHours = period;
    const RoundaboutResult result = Evaluate(input);
    for (const LaneResult& lane : result.approaches[kEastbound].lanes) {
      EXPECT_TRUE(std::isnan(lane.controlDelay));
      EXPECT_TRUE(std::isnan(lane.queue95));
      EXPECT_EQ(lane.levelOfService, 'F');
    }
    EXPECT_TRUE(std::isnan(*result.intersectionDelay));
    EXPECT_EQ(result.levelOfService, 'F');
  }
}

TEST(HostileValues, AVolumeNotANumberCarriesIntoItsLaneAndGradesF) {
  RoundaboutInput input = testing::SingleLaneWithBypasses();
  input.approaches[kNorthbound].volumes.through = kNaN;
  const RoundaboutResult result = Evaluate(input);
  const LaneResult& lane = result.approaches[kNorthbound].lanes[0];
  EXPECT_TRUE(std::isnan(lane.flowPce));
  EXPECT_TRUE(std::isnan(lane.volumeToCapacity));
  EXPECT_EQ(lane.levelOfService, 'F');
  // Northbound through traffic passes the westbound entry.
  EXPECT_TRUE(std::isnan(result.approaches[kWestbound].circulatingFlow));
  EXPECT_EQ(result.levelOfService, 'F');
}

struct GeometryCase {
  const char* label;
  std::function<void(ApproachInput&)> change;
  bool evaluated;
};

TEST(HostileValues, GeometryOutsideTheMethodLeavesTheApproachOutAndOutOfTheCircle) {
  const GeometryCase cases[] = {
      {"no entry", [](ApproachInput& a) { a.entryLanes = 0; }, false},
      {"three entry lanes", [](ApproachInput& a) { a.entryLanes = 3; }, false},
      {"negative entry lanes", [](ApproachInput& a) { a.entryLanes = -1; }, false},
      {"no circulating lane", [](ApproachInput& a) { a.circulatingLanes = 0; }, false},
      {"three circulating lanes", [](ApproachInput& a) { a.circulatingLanes = 3; }, false},
      {"three exiting lanes, yielding bypass",
       [](ApproachInput& a) {
         a.bypass = Bypass::kYielding;
         a.exitingLanes = 3;
       },
       false},
      {"three exiting lanes, no bypass", [](ApproachInput& a) { a.exitingLanes = 3; }, true},
      {"unknown bypass", [](ApproachInput& a) { a.bypass = static_cast<Bypass>(42); }, false},
      {"unknown lane assignment, two lanes",
       [](ApproachInput& a) {
         a.entryLanes = 2;
         a.laneAssignment = static_cast<LaneAssignment>(42);
       },
       false},
      {"unknown lane assignment, one lane",
       [](ApproachInput& a) { a.laneAssignment = static_cast<LaneAssignment>(42); }, true},
  };
  for (const GeometryCase& c : cases) {
    SCOPED_TRACE(c.label);
    RoundaboutInput input = testing::SingleLaneWithBypasses();
    c.change(input.approaches[kEastbound]);
    const RoundaboutResult result = Evaluate(input);
    ExpectWellFormed(result);
    EXPECT_EQ(result.approaches[kEastbound].evaluated, c.evaluated);
    if (!c.evaluated) {
      // Eastbound through and left traffic no longer passes the northbound entry.
      RoundaboutInput withoutEastbound = testing::SingleLaneWithBypasses();
      withoutEastbound.approaches[kEastbound].volumes = {};
      EXPECT_EQ(result.approaches[kNorthbound].circulatingFlow,
                Evaluate(withoutEastbound).approaches[kNorthbound].circulatingFlow);
    }
  }
}

TEST(HostileValues, AnIntersectionWithoutTrafficHasNoDelayButItsLanesHaveCapacities) {
  RoundaboutInput input;
  const RoundaboutResult result = Evaluate(input);
  ExpectWellFormed(result);
  EXPECT_FALSE(result.intersectionDelay);
  for (const ApproachResult& approach : result.approaches) {
    EXPECT_TRUE(approach.evaluated);
    EXPECT_FALSE(approach.controlDelay);
    ASSERT_EQ(approach.lanes.size(), 1u);
    EXPECT_EQ(approach.lanes[0].capacityPce, 1380.0);
  }
}

TEST(Names, EveryEnumeratorHasItsTextAndBack) {
  for (auto assignment :
       {LaneAssignment::kLeftAndThroughRight, LaneAssignment::kLeftThroughAndRight,
        LaneAssignment::kLeftThroughAndThroughRight, LaneAssignment::kLeftAndLeftThroughRight,
        LaneAssignment::kLeftThroughRightAndRight}) {
    EXPECT_EQ(ParseLaneAssignment(LaneAssignmentName(assignment)), assignment);
  }
  EXPECT_STREQ(LaneAssignmentName(LaneAssignment::kLeftAndLeftThroughRight), "L,LTR");
  for (auto bypass : {Bypass::kNone, Bypass::kYielding, Bypass::kNonYielding}) {
    EXPECT_EQ(ParseBypass(BypassName(bypass)), bypass);
  }
  EXPECT_STREQ(BypassName(Bypass::kNonYielding), "nonyielding");
  EXPECT_STREQ(LaneKindName(LaneKind::kBypass), "bypass");
  EXPECT_FALSE(ParseLaneAssignment("L, TR"));
  EXPECT_FALSE(ParseLaneAssignment("l,tr"));
  EXPECT_FALSE(ParseBypass(""));
  EXPECT_STREQ(LaneAssignmentName(static_cast<LaneAssignment>(42)), "?");
}

}  // namespace
}  // namespace gyrocap::hcm7
