// The reserve search over made-up results: how exactly it finds a limit,
// and what it makes of results that do not grow with the traffic.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "reserve/reserve.h"

namespace gyrocap::tool {
namespace {

// Approach 0 with v/c = `slope` × g, the others not evaluated, and an
// intersection delay of 100 × g s/veh graded as the library grades it.
GrowthEvaluator Linear(double slope, int* calls = nullptr) {
  return [slope, calls](double g) {
    if (calls != nullptr) ++*calls;
    GrowthPoint point;
    point.growth = g;
    point.saturation[0] = slope * g;
    point.delay = 100.0 * g;
    point.levelOfService = LevelOfServiceOf(100.0 * g <= 35.0   ? 'D'
                                            : 100.0 * g <= 50.0 ? 'E'
                                                                : 'F');
    return point;
  };
}

TEST(ReserveSearch, FindsEachLimitToTheToleranceFromAbove) {
  struct Case {
    double slope;
    double maxGrowth;
    std::optional<double> nearCapacity, atCapacity;  // exact first crossings
  };
  const Case cases[] = {
      {0.5, 3.0, 1.7, 2.0},
      {0.3, 3.0, 0.85 / 0.3, std::nullopt},  // v/c 1 only beyond g = 3
      {10.0, 3.0, 0.085, 0.1},               // near the first grid step
      {0.2, 3.0, std::nullopt, std::nullopt},
      {0.5, 2.0, 1.7, 2.0},  // a limit right at the maximum growth is reached
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "slope " << c.slope << ", max " << c.maxGrowth);
    GrowthSettings settings;
    settings.maxGrowth = c.maxGrowth;
    const ScenarioReserve reserve = FindReserve(Linear(c.slope), settings);
    const std::optional<double> expected[] = {c.nearCapacity, c.atCapacity};
    for (std::size_t l = 0; l < 2; ++l) {
      const GrowthLimit& limit = reserve.approaches[0].saturationLimits[l];
      ASSERT_EQ(limit.growth.has_value(), expected[l].has_value()) << l;
      if (!expected[l]) continue;
      EXPECT_GE(*limit.growth, *expected[l] * (1.0 - 1e-12)) << l;
      EXPECT_LE(*limit.growth, *expected[l] * (1.0 + settings.relativeTolerance)) << l;
      EXPECT_FALSE(limit.notHeldAt) << l;
    }
    EXPECT_FALSE(reserve.approaches[0].saturationFalls);
    for (int a = 1; a < kApproachCount; ++a) {
      EXPECT_FALSE(reserve.approaches[a].saturationLimits[0].growth) << a;
    }
  }
}

TEST(ReserveSearch, LevelOfServiceLimitsFollowTheLetter) {
  const ScenarioReserve reserve = FindReserve(Linear(0.5), GrowthSettings{});
  ASSERT_TRUE(reserve.losLimits[0].growth && reserve.losLimits[1].growth);
  EXPECT_NEAR(*reserve.losLimits[0].growth, 0.35, 0.35 * 5e-4);
  EXPECT_NEAR(*reserve.losLimits[1].growth, 0.50, 0.50 * 5e-4);
  // Just above the bound, since the level is worse only beyond it.
  EXPECT_GT(*reserve.losLimits[0].growth, 0.35);
  EXPECT_GT(*reserve.losLimits[1].growth, 0.50);
}

TEST(ReserveSearch, GridThenFewCallsOfBisection) {
  int calls = 0;
  GrowthSettings settings;
  FindReserve(Linear(0.5, &calls), settings);
  const int grid = static_cast<int>(GridGrowths(settings).size());
  EXPECT_EQ(grid, 121);
  EXPECT_GE(calls, grid);
  // Each of the four limits narrows a grid step of 0.025 to 0.05 % of g.
  EXPECT_LE(calls, grid + 4 * 8);
}

TEST(ReserveSearch, AResultThatFallsIsReportedWithTheLimitItLoses) {
  // v/c rises to 1.2 at g = 1.5, drops to 0.6 there and rises again: as
  // when the circulating flow reaches the level beyond which pedestrians no
  // longer lower the capacity.
  const GrowthEvaluator evaluate = [](double g) {
    GrowthPoint point;
    point.growth = g;
    point.saturation[0] = g < 1.5 ? 0.8 * g : 0.4 * g;
    point.delay = 10.0;
    point.levelOfService = LevelOfServiceOf('A');
    return point;
  };
  const ScenarioReserve reserve = FindReserve(evaluate, GrowthSettings{});
  const ApproachReserve& approach = reserve.approaches[0];
  ASSERT_TRUE(approach.saturationFalls);
  EXPECT_DOUBLE_EQ(approach.saturationFalls->from, 1.475);
  EXPECT_DOUBLE_EQ(approach.saturationFalls->to, 1.5);
  const GrowthLimit& near = approach.saturationLimits[0];
  ASSERT_TRUE(near.growth && near.notHeldAt);
  EXPECT_NEAR(*near.growth, 0.85 / 0.8, 1e-3);
  EXPECT_DOUBLE_EQ(*near.notHeldAt, 1.5);
  const GrowthLimit& at = approach.saturationLimits[1];
  ASSERT_TRUE(at.growth);
  EXPECT_NEAR(*at.growth, 1.25, 1e-3);
  EXPECT_FALSE(reserve.delayFalls);
  EXPECT_FALSE(reserve.losLimits[0].growth);
}

TEST(ReserveSearch, TheBicyclesAloneAtZeroGrowthGiveNoNote) {
  // At g = 0 only bicycles are left: one approach evaluated with a high
  // delay, which the vehicles' entries then pull down; and a v/c beyond 1
  // at g = 0 that the first vehicles bring below it.
  const GrowthEvaluator evaluate = [](double g) {
    GrowthPoint point;
    point.growth = g;
    point.saturation[0] = g == 0.0 ? 1.5 : 0.2 * g;
    point.delay = g == 0.0 ? 40.0 : 5.0 + g;
    point.levelOfService = LevelOfServiceOf(g == 0.0 ? 'E' : 'A');
    return point;
  };
  const ScenarioReserve reserve = FindReserve(evaluate, GrowthSettings{});
  EXPECT_FALSE(reserve.delayFalls);
  EXPECT_FALSE(reserve.approaches[0].saturationFalls);
  // Reached at g = 0, but the note of a limit lost again is not made from there.
  ASSERT_TRUE(reserve.approaches[0].saturationLimits[1].growth);
  EXPECT_EQ(*reserve.approaches[0].saturationLimits[1].growth, 0.0);
  EXPECT_FALSE(reserve.approaches[0].saturationLimits[1].notHeldAt);
  EXPECT_FALSE(reserve.losLimits[0].notHeldAt);
}

TEST(ReserveSearch, TheMaximumGrowthAddsGridPointsAndMovesNone) {
  // A fall at g = 1.5 and a limit lost there: the same notes whether the
  // grid ends at 2, 2.9 or 3, and none when it ends before the fall.
  const GrowthEvaluator evaluate = [](double g) {
    GrowthPoint point;
    point.growth = g;
    point.saturation[0] = g < 1.5 ? 0.8 * g : 0.4 * g;
    point.delay = g < 1.5 ? 20.0 * g : 10.0 * g;
    point.levelOfService = LevelOfServiceOf(point.delay <= 35.0 ? 'D' : 'F');
    return point;
  };
  std::vector<ScenarioReserve> reserves;
  for (const double maxGrowth : {2.0, 2.9, 3.0}) {
    GrowthSettings settings;
    settings.maxGrowth = maxGrowth;
    reserves.push_back(FindReserve(evaluate, settings));
  }
  for (const ScenarioReserve& reserve : reserves) {
    const ApproachReserve& approach = reserve.approaches[0];
    ASSERT_TRUE(approach.saturationFalls && reserve.delayFalls);
    EXPECT_DOUBLE_EQ(approach.saturationFalls->from, 1.475);
    EXPECT_DOUBLE_EQ(reserve.delayFalls->from, 1.475);
    EXPECT_EQ(approach.saturationLimits[0].growth,
              reserves[0].approaches[0].saturationLimits[0].growth);
    EXPECT_EQ(approach.saturationLimits[0].notHeldAt, 1.5);
    EXPECT_EQ(reserve.losLimits[0].growth, reserves[0].losLimits[0].growth);
  }
  GrowthSettings shortGrid;
  shortGrid.maxGrowth = 1.2;
  EXPECT_FALSE(FindReserve(evaluate, shortGrid).approaches[0].saturationFalls);
  EXPECT_DOUBLE_EQ(GridGrowths(shortGrid).back(), 1.2);
}

TEST(ReserveSearch, UnservedAndUnevaluatedPoints) {
  // No traffic at g = 0 (not evaluated), then a capacity of zero or below:
  // v/c infinite, which is beyond every limit.
  const GrowthEvaluator evaluate = [](double g) {
    GrowthPoint point;
    point.growth = g;
    if (g > 0.0) {
      point.saturation[0] = g < 0.6 ? 0.1 : std::numeric_limits<double>::infinity();
      point.delay = std::numeric_limits<double>::infinity();
      point.levelOfService = LevelOfServiceOf('F');
    }
    return point;
  };
  const ScenarioReserve reserve = FindReserve(evaluate, GrowthSettings{});
  const GrowthLimit& near = reserve.approaches[0].saturationLimits[0];
  ASSERT_TRUE(near.growth);
  EXPECT_NEAR(*near.growth, 0.6, 0.6 * 5e-4);
  EXPECT_FALSE(reserve.approaches[0].saturationFalls);
  // The level is F from the first growth with traffic on.
  ASSERT_TRUE(reserve.losLimits[1].growth);
  EXPECT_LE(*reserve.losLimits[1].growth, 3.0 / 120 * (1 + 5e-4));
  EXPECT_FALSE(reserve.losLimits[1].notHeldAt);
}

TEST(ReserveSearch, GrowthScalesVolumesAndOnlyWithScaleAllTheOthers) {
  IntersectionInput intersection;
  intersection.approaches[1].pedestrians = 100;
  intersection.approaches[1].bicycles = {2, 4, 6};
  intersection.scenarios.resize(2);
  intersection.scenarios[1].name = "second";
  intersection.scenarios[1].volumes[1] = {10, 20, 30};
  const IntersectionInput grown = GrownIntersection(intersection, 1, 1.5, false);
  ASSERT_EQ(grown.scenarios.size(), 1u);
  EXPECT_EQ(grown.scenarios[0].name, "second");
  EXPECT_EQ(grown.scenarios[0].volumes[1], (std::array<double, 3>{15, 30, 45}));
  EXPECT_EQ(grown.approaches[1].pedestrians, 100);
  EXPECT_EQ(grown.approaches[1].bicycles, (std::array<double, 3>{2, 4, 6}));
  const IntersectionInput all = GrownIntersection(intersection, 1, 1.5, true);
  EXPECT_EQ(all.approaches[1].pedestrians, 150);
  EXPECT_EQ(all.approaches[1].bicycles, (std::array<double, 3>{3, 6, 9}));
}

}  // namespace
}  // namespace gyrocap::tool
