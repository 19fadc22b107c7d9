// Each step of the method alone, at the boundaries of its equations.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "example_problems.h"

namespace gyrocap::hcm7 {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// ---- Step 1 -----------------------------------------------------------------

TEST(FlowRates, HeavyVehiclesCountTwiceAndThePeakHourFactorRaisesTheRate) {
  EXPECT_EQ(HeavyVehicleFactor(0.0), 1.0);
  EXPECT_EQ(HeavyVehicleFactor(0.02), 1.0 / 1.02);
  EXPECT_EQ(HeavyVehicleFactor(1.0), 0.5);
  const Movements flows = FlowRatesPce({10.0, 100.0, 200.0, 40.0}, 0.8, 0.5);
  EXPECT_EQ(flows.uTurn, 25.0);
  EXPECT_EQ(flows.left, 250.0);
  EXPECT_EQ(flows.through, 500.0);
  EXPECT_EQ(flows.right, 100.0);
}

// ---- Step 2 -----------------------------------------------------------------

// Every movement a different power of two, so that each sum tells exactly
// which movements it holds.
std::array<Movements, kApproachCount> DistinctFlows() {
  std::array<Movements, kApproachCount> flows{};
  for (int a = 0; a < kApproachCount; ++a) {
    const double base = std::ldexp(1.0, 4 * a);
    flows[a] = {base, 2.0 * base, 4.0 * base, 8.0 * base};
  }
  return flows;
}

TEST(ConflictingFlows, InFrontOfAnEntryPassTheUpstreamOppositeAndDownstreamUTurns) {
  const auto f = DistinctFlows();
  const auto& nb = f[kNorthbound];
  const auto& eb = f[kEastbound];
  const auto& sb = f[kSouthbound];
  const auto& wb = f[kWestbound];
  // Counterclockwise: the northbound entry (south leg) sees the eastbound
  // traffic (west leg) going through, left or back, the southbound left
  // turns and U-turns, and the westbound U-turns.
  struct Case {
    const char* label;
    int j;
    double expected;
  } cases[] = {
      {"northbound", kNorthbound, wb.uTurn + sb.left + sb.uTurn + eb.through + eb.left + eb.uTurn},
      {"eastbound", kEastbound, nb.uTurn + wb.left + wb.uTurn + sb.through + sb.left + sb.uTurn},
      {"southbound", kSouthbound, eb.uTurn + nb.left + nb.uTurn + wb.through + wb.left + wb.uTurn},
      {"westbound", kWestbound, sb.uTurn + eb.left + eb.uTurn + nb.through + nb.left + nb.uTurn},
  };
  for (const Case& c : cases) EXPECT_EQ(CirculatingFlow(f, c.j), c.expected) << c.label;
  // Right turns never pass another entry.
  auto onlyRight = f;
  for (Movements& m : onlyRight) m = {0.0, 0.0, 0.0, m.right};
  for (int j = 0; j < kApproachCount; ++j) EXPECT_EQ(CirculatingFlow(onlyRight, j), 0.0);
}

TEST(ConflictingFlows, ABypassMergesWithTheStreamLeavingWhereItsRightTurnsGo) {
  const auto f = DistinctFlows();
  const auto& nb = f[kNorthbound];
  const auto& eb = f[kEastbound];
  const auto& sb = f[kSouthbound];
  const auto& wb = f[kWestbound];
  // Eastbound right turns leave at the south leg, with the northbound
  // U-turns, the westbound left turns and the southbound through traffic.
  EXPECT_EQ(ExitingFlow(f, kEastbound, eb.right), nb.uTurn + wb.left + sb.through);
  EXPECT_EQ(ExitingFlow(f, kWestbound, wb.right), sb.uTurn + eb.left + nb.through);
  EXPECT_EQ(ExitingFlow(f, kNorthbound, nb.right), wb.uTurn + sb.left + eb.through);
  EXPECT_EQ(ExitingFlow(f, kSouthbound, sb.right), eb.uTurn + nb.left + wb.through);
  // Right turns that stay in the circle exit there too.
  EXPECT_EQ(ExitingFlow(f, kEastbound, 0.0), nb.uTurn + wb.left + sb.through + eb.right);
}

TEST(ConflictingFlows, TheSumOfItsPartsStartsAtTheFirstPartAndKeepsANegativeZero) {
  std::array<Movements, kApproachCount> f{};
  for (Movements& m : f) m = {-0.0, -0.0, -0.0, -0.0};
  // −0 + −0 + … is −0; starting the sum at +0 would make it +0.
  EXPECT_TRUE(std::signbit(CirculatingFlow(f, kNorthbound)));
  EXPECT_TRUE(std::signbit(FlowSum(CirculatingFlowParts(f, kEastbound))));
  EXPECT_EQ(FlowSum(FlowParts{}), 0.0);
}

// ---- Step 3 -----------------------------------------------------------------

struct DeFactoCase {
  const char* label;
  LaneAssignment designated;
  Movements entry;  // U, L, T, R
  LaneAssignment expected;
};

TEST(LaneFlows, DeFactoLanesAppearOnlyWhenOneSideOutweighsTheOther) {
  using LA = LaneAssignment;
  const DeFactoCase cases[] = {
      {"LT,TR balanced",
       LA::kLeftThroughAndThroughRight,
       {50, 50, 60, 40},
       LA::kLeftThroughAndThroughRight},
      {"LT,TR U+L above T+R",
       LA::kLeftThroughAndThroughRight,
       {51, 50, 60, 40},
       LA::kLeftAndThroughRight},
      {"LT,TR R equal to the rest",
       LA::kLeftThroughAndThroughRight,
       {10, 20, 30, 60},
       LA::kLeftThroughAndThroughRight},
      {"LT,TR R above the rest",
       LA::kLeftThroughAndThroughRight,
       {10, 20, 30, 61},
       LA::kLeftThroughAndRight},
      {"L,LTR T+R equal to U+L",
       LA::kLeftAndLeftThroughRight,
       {20, 80, 60, 40},
       LA::kLeftAndLeftThroughRight},
      {"L,LTR T+R above U+L",
       LA::kLeftAndLeftThroughRight,
       {20, 80, 61, 40},
       LA::kLeftAndThroughRight},
      {"LTR,R U+L+T equal to R",
       LA::kLeftThroughRightAndRight,
       {10, 40, 50, 100},
       LA::kLeftThroughRightAndRight},
      {"LTR,R U+L+T above R",
       LA::kLeftThroughRightAndRight,
       {10, 40, 51, 100},
       LA::kLeftThroughAndRight},
      {"L,TR never changes", LA::kLeftAndThroughRight, {0, 1, 900, 900}, LA::kLeftAndThroughRight},
      {"LT,R never changes", LA::kLeftThroughAndRight, {0, 900, 900, 1}, LA::kLeftThroughAndRight},
  };
  for (const DeFactoCase& c : cases) {
    EXPECT_EQ(DeFactoLaneAssignment(c.designated, c.entry), c.expected) << c.label;
  }
}

struct LaneFlowCase {
  const char* label;
  LaneAssignment designated;
  Movements entry;  // U, L, T, R; 800 PCE/h, no de facto lane
  std::optional<double> leftLaneShare;
  double left;
  double right;
};

TEST(LaneFlows, SharedMovementsSplitByTheLeftLaneShareExclusiveOnesKeepTheirLane) {
  using LA = LaneAssignment;
  const Movements mixed = {25, 175, 400, 200};
  const LaneFlowCase cases[] = {
      {"L,TR", LA::kLeftAndThroughRight, mixed, std::nullopt, 200, 600},
      {"LT,R", LA::kLeftThroughAndRight, mixed, std::nullopt, 600, 200},
      {"LT,TR default 0.47", LA::kLeftThroughAndThroughRight, mixed, std::nullopt, 0.47 * 800,
       0.53 * 800},
      {"L,LTR default 0.53",
       LA::kLeftAndLeftThroughRight,
       {0, 500, 200, 100},
       std::nullopt,
       0.53 * 800,
       0.47 * 800},
      {"LTR,R default 0.47",
       LA::kLeftThroughRightAndRight,
       {0, 100, 200, 500},
       std::nullopt,
       0.47 * 800,
       0.53 * 800},
      {"LT,TR given 0.25", LA::kLeftThroughAndThroughRight, mixed, 0.25, 200, 600},
      {"L,TR ignores a share", LA::kLeftAndThroughRight, mixed, 0.9, 200, 600},
  };
  for (const LaneFlowCase& c : cases) {
    SCOPED_TRACE(c.label);
    const TwoLaneFlows flows = TwoLaneEntryFlows(c.entry, c.designated, c.leftLaneShare);
    EXPECT_EQ(flows.assignment, c.designated);
    EXPECT_DOUBLE_EQ(flows.left, c.left);
    EXPECT_DOUBLE_EQ(flows.right, c.right);
  }
  EXPECT_EQ(DefaultLeftLaneShare(LA::kLeftAndLeftThroughRight), 0.53);
  EXPECT_EQ(DefaultLeftLaneShare(LA::kLeftThroughAndThroughRight), 0.47);
  EXPECT_EQ(DefaultLeftLaneShare(LA::kLeftThroughRightAndRight), 0.47);
}

TEST(LaneFlows, ABypassTakesEveryRightTurnOffTheEntry) {
  const Movements flows = {5, 10, 20, 40};
  EXPECT_EQ(EntryFlow(EntryMovements(flows, Bypass::kNone)), 75.0);
  EXPECT_EQ(EntryFlow(EntryMovements(flows, Bypass::kYielding)), 35.0);
  EXPECT_EQ(EntryFlow(EntryMovements(flows, Bypass::kNonYielding)), 35.0);
}

// ---- Step 4 -----------------------------------------------------------------

struct ModelCase {
  const char* label;
  std::optional<CapacityModel> model;
  double intercept;  // PCE/h
  double slope;      // per PCE/h
};

TEST(Capacity, EachLaneTypeHasItsModel) {
  const ModelCase cases[] = {
      {"1 entry x 1 circulating", EntryCapacityModel(1, 1, LaneKind::kEntry), 1380, 1.02e-3},
      {"2x1 left", EntryCapacityModel(2, 1, LaneKind::kLeft), 1420, 0.91e-3},
      {"2x1 right", EntryCapacityModel(2, 1, LaneKind::kRight), 1420, 0.91e-3},
      {"1x2", EntryCapacityModel(1, 2, LaneKind::kEntry), 1420, 0.85e-3},
      {"2x2 left", EntryCapacityModel(2, 2, LaneKind::kLeft), 1350, 0.92e-3},
      {"2x2 right", EntryCapacityModel(2, 2, LaneKind::kRight), 1420, 0.85e-3},
      {"bypass, 1 exiting", BypassCapacityModel(1), 1380, 1.02e-3},
      {"bypass, 2 exiting", BypassCapacityModel(2), 1420, 0.85e-3},
  };
  for (const ModelCase& c : cases) {
    SCOPED_TRACE(c.label);
    ASSERT_TRUE(c.model.has_value());
    EXPECT_EQ(c.model->intercept, c.intercept);
    EXPECT_EQ(c.model->slope, c.slope);
    // No conflicting flow: the intercept. 1000 PCE/h: A · e^(−1000 B).
    EXPECT_EQ(LaneCapacityPce(*c.model, 0.0), c.intercept);
    EXPECT_NEAR(LaneCapacityPce(*c.model, 1000.0), c.intercept * std::exp(-1000.0 * c.slope),
                1e-12 * c.intercept);
  }
  EXPECT_FALSE(EntryCapacityModel(1, 3, LaneKind::kEntry));
  EXPECT_FALSE(EntryCapacityModel(3, 1, LaneKind::kLeft));
  EXPECT_FALSE(EntryCapacityModel(1, 1, LaneKind::kLeft));
  EXPECT_FALSE(EntryCapacityModel(2, 1, LaneKind::kEntry));
  EXPECT_FALSE(EntryCapacityModel(1, 1, LaneKind::kBypass));
  EXPECT_FALSE(BypassCapacityModel(0));
}

TEST(Capacity, CalibrationFromHeadwaysGivesInterceptAndSlope) {
  const CapacityModel model = CalibratedCapacityModel(5.0, 3.0);
  EXPECT_EQ(model.intercept, 3600.0 / 3.0);
  EXPECT_EQ(model.slope, (5.0 - 1.5) / 3600.0);
  // The one-lane model's headways give back its figures.
  const CapacityModel oneLane =
      CalibratedCapacityModel(1.02e-3 * 3600.0 + 3600.0 / 1380.0 / 2.0, 3600.0 / 1380.0);
  EXPECT_NEAR(oneLane.intercept, 1380.0, 1e-9);
  EXPECT_NEAR(oneLane.slope, 1.02e-3, 1e-15);
}

TEST(Capacity, ACalibrationReplacesEveryEntryLanesModelButNotTheBypasses) {
  const CapacityModel calibrated = {1000.0, 1e-3};
  for (RoundaboutInput input : {testing::SingleLaneWithBypasses(), testing::Multilane()}) {
    const RoundaboutResult national = Evaluate(input);
    input.calibration = calibrated;
    const RoundaboutResult result = Evaluate(input);
    for (int j = 0; j < kApproachCount; ++j) {
      const ApproachResult& approach = result.approaches[j];
      for (std::size_t i = 0; i < approach.lanes.size(); ++i) {
        const LaneResult& lane = approach.lanes[i];
        const double expected = lane.lane == LaneKind::kBypass
                                    ? national.approaches[j].lanes[i].capacityPce
                                    : LaneCapacityPce(calibrated, approach.circulatingFlow);
        EXPECT_EQ(lane.capacityPce, expected) << "approach " << j << " lane " << i;
      }
    }
  }
}

TEST(Capacity, TheExponentialIsWithinTwoUlpsOfTheLibrarysAndExactAtItsEnds) {
  for (double x = -60.0; x <= 5.0; x += 0.0137) {
    const double expected = std::exp(x);
    EXPECT_NEAR(Exp(x), expected, 2.0 * (std::nextafter(expected, kInfinity) - expected)) << x;
  }
  // Where the scaling by 2^k changes hands between the exponent's bits and
  // ldexp: the largest and the smallest normal powers, and the subnormals.
  for (double x = -745.0; x <= 709.7; x += 0.731) {
    const double expected = std::exp(x);
    EXPECT_NEAR(Exp(x), expected, 2.0 * (std::nextafter(expected, kInfinity) - expected)) << x;
  }
  for (const int k : {-1023, -1022, -1021, -1020, 1021, 1022, 1023}) {
    for (const double offset : {-0.34, 0.0, 0.34}) {
      const double x = k * 0.6931471805599453 + offset;
      if (x > 709.78) continue;
      const double expected = std::exp(x);
      EXPECT_NEAR(Exp(x), expected, 2.0 * (std::nextafter(expected, kInfinity) - expected)) << x;
    }
  }
  EXPECT_EQ(Exp(0.0), 1.0);
  EXPECT_EQ(Exp(-kInfinity), 0.0);
  EXPECT_EQ(Exp(kInfinity), kInfinity);
  EXPECT_EQ(Exp(800.0), kInfinity);
  EXPECT_EQ(Exp(-800.0), 0.0);
  EXPECT_TRUE(std::isnan(Exp(kNaN)));
}

// ---- Step 5 -----------------------------------------------------------------

struct PedestrianCase {
  const char* label;
  double circulating;  // PCE/h
  double pedestrians;  // p/h
  double factor;
};

double OneLaneCurve(double vc, double n) {
  return (1119.5 - 0.715 * vc - 0.644 * n + 0.00073 * vc * n) / (1068.6 - 0.654 * vc);
}

TEST(PedestrianImpedance, OneLaneEntry) {
  const PedestrianCase cases[] = {
      {"no pedestrians", 400, 0, 1.0},
      {"101 p/h: still linear", 400, 101, 1.0 - 0.000137 * 101},
      {"just above 101 p/h: the curve", 400, 101.5, OneLaneCurve(400, 101.5)},
      {"200 p/h at 400 PCE/h", 400, 200, 763.1 / 807.0},
      {"881 PCE/h: still impeded", 881, 300, OneLaneCurve(881, 300)},
      {"above 881 PCE/h: none", 881.5, 300, 1.0},
      {"above 881 PCE/h, few pedestrians: none", 900, 50, 1.0},
      {"an empty circle", 0, 300, (1119.5 - 0.644 * 300) / 1068.6},
  };
  for (const PedestrianCase& c : cases) {
    EXPECT_NEAR(OneLanePedestrianFactor(c.circulating, c.pedestrians), c.factor, 1e-12) << c.label;
  }
  // The curve meets 1 at 881 PCE/h within a few thousandths.
  EXPECT_NEAR(OneLanePedestrianFactor(881.0, 500.0), 1.0, 0.01);
}

TEST(PedestrianImpedance, TwoLaneEntry) {
  const double at100 = (1260.6 - 0.329 * 500 - 0.381 * 100) / (1380 - 0.5 * 500);
  const PedestrianCase cases[] = {
      {"no pedestrians", 500, 0, 1.0},
      {"50 p/h: halfway to the value at 100", 500, 50, 1.0 - 0.5 * (1.0 - at100)},
      {"100 p/h", 500, 100, at100},
      {"300 p/h", 500, 300, (1260.6 - 0.329 * 500 - 0.381 * 300) / (1380 - 0.5 * 500)},
      {"a busy circle: capped at 1", 2000, 100, 1.0},
      {"the divisor vanishing: none", 2760, 100, 1.0},
      {"beyond it: none", 3000, 100, 1.0},
  };
  for (const PedestrianCase& c : cases) {
    EXPECT_NEAR(TwoLanePedestrianFactor(c.circulating, c.pedestrians), c.factor, 1e-12) << c.label;
  }
  // Continuous at 100 p/h.
  EXPECT_NEAR(TwoLanePedestrianFactor(500.0, 99.9999), at100, 1e-6);
}

// ---- Step 6 -----------------------------------------------------------------

TEST(Performance, AtCapacityTheDelayHasItsFullYieldTermAndTheQueueItsRoot) {
  // x = 1, c = 600 veh/h, T = 1 h: 3600/c + 900 T √(3600 / (450 T c)) + 5.
  EXPECT_NEAR(ControlDelay(1.0, 600.0, 1.0), 6.0 + 900.0 * std::sqrt(6.0 / 450.0) + 5.0, 1e-12);
  EXPECT_NEAR(ControlDelay(1.0, 600.0, 1.0), 114.9230485, 1e-7);
  EXPECT_DOUBLE_EQ(Queue95(1.0, 600.0, 1.0), 30.0);
  // The yield term is 5 · min(x, 1).
  auto withoutYieldTerm = [](double x, double c, double T) {
    const double L = 3600.0 / c;
    return L + 900.0 * T * ((x - 1.0) + std::sqrt((x - 1.0) * (x - 1.0) + L * x / (450.0 * T)));
  };
  for (double x : {0.0, 0.5, 0.999, 1.0, 1.001, 2.0}) {
    EXPECT_NEAR(ControlDelay(x, 800.0, 0.25) - withoutYieldTerm(x, 800.0, 0.25),
                5.0 * std::min(x, 1.0), 1e-9)
        << x;
  }
  // An empty lane waits only for its service time.
  EXPECT_DOUBLE_EQ(ControlDelay(0.0, 800.0, 0.25), 4.5);
  EXPECT_DOUBLE_EQ(Queue95(0.0, 800.0, 0.25), 0.0);
}

TEST(Performance, LevelsOfServiceIncludeTheirUpperBoundAndAnOversaturatedLaneIsF) {
  const struct {
    double delay;
    char level;
  } bounds[] = {{-1.0, 'A'}, {10.0, 'A'}, {10.000001, 'B'}, {15.0, 'B'},      {25.0, 'C'},
                {35.0, 'D'}, {50.0, 'E'}, {50.000001, 'F'}, {kInfinity, 'F'}, {kNaN, 'F'}};
  for (const auto& bound : bounds) {
    EXPECT_EQ(DelayLevelOfService(bound.delay), bound.level) << bound.delay;
    EXPECT_EQ(LaneLevelOfService(bound.delay, 0.5), bound.level) << bound.delay;
  }
  EXPECT_EQ(LaneLevelOfService(9.0, 1.0), 'A');
  EXPECT_EQ(LaneLevelOfService(9.0, 1.0000001), 'F');
  EXPECT_EQ(LaneLevelOfService(9.0, kNaN), 'F');
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(Performance, ALanesStepsTakenTogetherGiveTheBitsOfEachStepAlone) {
  const struct {
    const char* label;
    double flowPce, capacityPce, pedestrianFactor, heavyVehicleFactor, periodHours;
  } cases[] = {
      {"below capacity", 420.0, 640.0, 0.97, 1.0 / 1.02, 0.25},
      {"at capacity", 600.0, 600.0, 1.0, 1.0, 1.0},
      {"over capacity", 900.0, 600.0, 1.0, 0.95, 0.25},
      {"no flow", 0.0, 800.0, 1.0, 1.0, 0.25},
      {"no capacity", 100.0, 0.0, 1.0, 1.0, 0.25},
      {"capacity not a number", 100.0, kNaN, 1.0, 1.0, 0.25},
      {"unbounded capacity", 100.0, kInfinity, 1.0, 1.0, 0.25},
      {"unbounded flow", kInfinity, 800.0, 1.0, 1.0, 0.25},
      {"flow not a number", kNaN, 800.0, 1.0, 1.0, 0.25},
      {"period zero", 100.0, 800.0, 1.0, 1.0, 0.0},
  };
  for (const auto& c : cases) {
    LaneResult lane;
    lane.flowPce = c.flowPce;
    lane.capacityPce = c.capacityPce;
    lane.pedestrianFactor = c.pedestrianFactor;
    YieldingLanePerformance(lane, c.heavyVehicleFactor, c.periodHours);
    const double flowVeh = FlowVeh(c.flowPce, c.heavyVehicleFactor);
    const double capacityVeh = CapacityVeh(c.capacityPce, c.heavyVehicleFactor, c.pedestrianFactor);
    const double x = VolumeToCapacity(flowVeh, capacityVeh);
    const double delay = ControlDelay(x, capacityVeh, c.periodHours);
    EXPECT_TRUE(SameBits(lane.flowVeh, flowVeh)) << c.label;
    EXPECT_TRUE(SameBits(lane.capacityVeh, capacityVeh)) << c.label;
    EXPECT_TRUE(SameBits(lane.volumeToCapacity, x)) << c.label;
    EXPECT_TRUE(SameBits(lane.controlDelay, delay)) << c.label;
    EXPECT_TRUE(SameBits(lane.queue95, Queue95(x, capacityVeh, c.periodHours))) << c.label;
    EXPECT_EQ(lane.levelOfService, LaneLevelOfService(delay, x)) << c.label;
  }
}

TEST(Performance, DelaysAverageByFlowAndLanesWithoutFlowAddNothing) {
  EXPECT_DOUBLE_EQ(*FlowWeightedDelay({{10.0, 100.0}, {20.0, 300.0}}), 17.5);
  EXPECT_FALSE(FlowWeightedDelay({}));
  EXPECT_FALSE(FlowWeightedDelay({{10.0, 0.0}, {20.0, 0.0}}));
  EXPECT_DOUBLE_EQ(*FlowWeightedDelay({{kInfinity, 0.0}, {20.0, 300.0}}), 20.0);
  EXPECT_DOUBLE_EQ(FlowVeh(102.0, 1.0 / 1.02), 102.0 / 1.02);
  EXPECT_DOUBLE_EQ(CapacityVeh(1000.0, 0.5, 0.9), 450.0);
}

}  // namespace
}  // namespace gyrocap::hcm7
