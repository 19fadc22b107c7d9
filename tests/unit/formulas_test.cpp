// The method's formulas one by one, against the published worked values:
// the impedance factor, which no record field holds, and the delay and queue
// of an entry without the record around them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "gyrocap/host_contract.h"
#include "model/capacity_formulas.h"
#include "model/delay_formulas.h"

namespace gyrocap::model {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

struct FactorCase {
  const char* label;
  bool twoLanes;
  double Vc, P;   // PCE/h, pedestrians/h
  double factor;  // to the ten digits published
};

TEST(ImpedanceFactor, WorkedCases) {
  const FactorCase cases[] = {
      {"one lane, Vc 400, P 200", false, 400, 200, 0.8774360533},
      {"one lane above 1: Vc 800, P 130", false, 800, 130, 1.00398592},
      {"one lane, Vc 0: the pedestrian term vanishes", false, 0, 200, 0.806},
      {"one lane, Vc 100, P 200", false, 100, 200, 0.8217723033},
      {"two lanes, Vc 600, P 300", true, 600, 300, 0.87871568},
      {"two lanes, Vc 0, P 200", true, 0, 200, 0.864},
      {"two lanes, Vc 899, P 126", true, 899, 126, 0.9777641432},
      {"two lanes below 0: Vc 0, P 3000", true, 0, 3000, -0.172},
  };
  for (const FactorCase& c : cases) {
    SCOPED_TRACE(c.label);
    const double f =
        c.twoLanes ? TwoLaneImpedanceFactor(c.Vc, c.P) : OneLaneImpedanceFactor(c.Vc, c.P);
    EXPECT_NEAR(f, c.factor, 5e-11);
  }
}

TEST(BaseCapacity, FallsLinearlyAndIsNotLimited) {
  EXPECT_EQ(OneLaneBaseCapacity(400), 984);
  EXPECT_EQ(OneLaneBaseCapacity(2500), -150);
  EXPECT_EQ(TwoLaneBaseCapacity(600), 1992);
  EXPECT_EQ(TwoLaneBaseCapacity(0), 2424);
}

struct DelayFormulaCase {
  const char* label;
  double V, c, T;
  double delay, queue;  // s/veh, veh, to the seven decimals published
};

TEST(DelayAndQueue, WorkedCases) {
  const DelayFormulaCase cases[] = {
      {"x 0.75, an hour", 600, 800, 1, 17.6176180, 8.3095189},
      {"x exactly 1", 600, 600, 1, 109.9230485, 30},
      {"x 1.2, a quarter", 600, 500, 0.25, 129.0960337, 22.5},
  };
  for (const DelayFormulaCase& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_NEAR(ControlDelay(c.V, c.c, c.T), c.delay, 5e-8);
    EXPECT_NEAR(Queue95(c.V, c.c, c.T), c.queue, 5e-8);
  }
}

TEST(DelayAndQueue, AnUnservedEntryWaitsForever) {
  for (const double c : {0.0, -0.0, -150.0, -kInfinity}) {
    EXPECT_EQ(ControlDelay(500, c, 0.25), kInfinity);
    EXPECT_EQ(Queue95(500, c, 0.25), kInfinity);
  }
}

TEST(AverageDelay, IsUndefinedWithoutFlow) {
  EXPECT_EQ(AverageDelay(1400, 8183.1005572), 8183.1005572 / 1400);
  EXPECT_EQ(AverageDelay(0.0, 0.0), GYROCAP_UNDEFINED_RESULT);
  EXPECT_EQ(EntryFlow(100, 400, 100), 600);
}

}  // namespace
}  // namespace gyrocap::model
