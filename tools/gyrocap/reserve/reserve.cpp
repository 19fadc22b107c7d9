#include "reserve/reserve.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace gyrocap::tool {
namespace {

// A value counts as falling when it drops by more than rounding could make it.
constexpr double kFallTolerance = 1e-12;
// A limit that holds at any growth above 0 is narrowed down to this growth,
// not to 0.1 % of ever smaller ones.
constexpr double kSmallestGrowthStep = 1e-6;

using Condition = std::function<bool(const GrowthPoint&)>;
using Value = std::function<std::optional<double>(const GrowthPoint&)>;

// The first grid point at which `holds`, then bisection between it and the
// grid point before it. The bisection assumes one crossing in that interval;
// the grid is what tells a limit that is lost again at a larger growth.
GrowthLimit FindLimit(const std::vector<GrowthPoint>& grid, const Condition& holds,
                      const GrowthEvaluator& evaluate, double relativeTolerance) {
  GrowthLimit limit;
  std::size_t first = 0;
  while (first < grid.size() && !holds(grid[first])) ++first;
  if (first == grid.size()) return limit;
  // Whether the limit is lost again is asked from the first growth above 0
  // at which it holds: at g = 0 only the bicycles are left.
  std::size_t firstAboveZero = std::max<std::size_t>(first, 1);
  while (firstAboveZero < grid.size() && !holds(grid[firstAboveZero])) ++firstAboveZero;
  for (std::size_t k = firstAboveZero + 1; k < grid.size(); ++k) {
    if (!holds(grid[k])) {
      limit.notHeldAt = grid[k].growth;
      break;
    }
  }
  if (first == 0) {
    limit.growth = grid[0].growth;
    return limit;
  }
  double below = grid[first - 1].growth;
  double reached = grid[first].growth;
  while (reached - below > relativeTolerance * reached && reached - below > kSmallestGrowthStep) {
    const double middle = below + (reached - below) / 2.0;
    if (holds(evaluate(middle))) {
      reached = middle;
    } else {
      below = middle;
    }
  }
  limit.growth = reached;
  return limit;
}

std::optional<Fall> FirstFall(const std::vector<GrowthPoint>& grid, const Value& value) {
  for (std::size_t k = 2; k < grid.size(); ++k) {
    const std::optional<double> previous = value(grid[k - 1]);
    const std::optional<double> current = value(grid[k]);
    if (!previous || !current || std::isinf(*previous)) continue;
    if (*current < *previous - kFallTolerance * std::fabs(*previous)) {
      return Fall{grid[k - 1].growth, grid[k].growth};
    }
  }
  return std::nullopt;
}

}  // namespace

GrowthPoint ToGrowthPoint(const ScenarioResult& result, double growth) {
  GrowthPoint point;
  point.growth = growth;
  for (int a = 0; a < kApproachCount; ++a) {
    point.saturation[a] = result.approaches[a].saturation;
    for (const LaneResult& lane : result.approaches[a].lanes) {
      point.laneSaturation[a].push_back(lane.saturation);
    }
  }
  point.delay = result.intersectionDelay;
  if (point.delay) point.levelOfService = result.levelOfService;
  return point;
}

std::array<std::vector<LaneKind>, kApproachCount> LaneNames(const ScenarioResult& result) {
  std::array<std::vector<LaneKind>, kApproachCount> names;
  for (int a = 0; a < kApproachCount; ++a) {
    for (const LaneResult& lane : result.approaches[a].lanes) names[a].push_back(lane.lane);
  }
  return names;
}

ScenarioReserve FindReserve(const GrowthEvaluator& evaluate, const GrowthSettings& settings,
                            const std::array<std::vector<LaneKind>, kApproachCount>& lanes) {
  ScenarioReserve reserve;
  for (const double growth : GridGrowths(settings)) reserve.grid.push_back(evaluate(growth));
  for (int a = 0; a < kApproachCount; ++a) {
    ApproachReserve& approach = reserve.approaches[a];
    for (std::size_t l = 0; l < kSaturationLimits.size(); ++l) {
      const double limit = kSaturationLimits[l];
      approach.saturationLimits[l] = FindLimit(
          reserve.grid,
          [a, limit](const GrowthPoint& point) {
            return point.saturation[a] && *point.saturation[a] >= limit;
          },
          evaluate, settings.relativeTolerance);
    }
    approach.saturationFalls =
        FirstFall(reserve.grid, [a](const GrowthPoint& point) { return point.saturation[a]; });
    for (std::size_t k = 0; k < lanes[a].size(); ++k) {
      LaneReserve lane;
      lane.lane = lanes[a][k];
      for (std::size_t l = 0; l < kSaturationLimits.size(); ++l) {
        const double limit = kSaturationLimits[l];
        lane.saturationLimits[l] = FindLimit(
            reserve.grid,
            [a, k, limit](const GrowthPoint& point) {
              return k < point.laneSaturation[a].size() && point.laneSaturation[a][k] >= limit;
            },
            evaluate, settings.relativeTolerance);
      }
      approach.lanes.push_back(std::move(lane));
    }
  }
  for (std::size_t l = 0; l < kLosLimits.size(); ++l) {
    const LevelOfService level = LevelOfServiceOf(kLosLimits[l]);
    reserve.losLimits[l] = FindLimit(
        reserve.grid,
        [level](const GrowthPoint& point) { return point.delay && point.levelOfService > level; },
        evaluate, settings.relativeTolerance);
  }
  reserve.delayFalls =
      FirstFall(reserve.grid, [](const GrowthPoint& point) { return point.delay; });
  return reserve;
}

std::vector<double> GridGrowths(const GrowthSettings& settings) {
  std::vector<double> growths;
  // k × step, not a running sum, so that every grid point is the same double
  // whatever the maximum.
  for (int k = 0;; ++k) {
    const double growth = k * settings.gridStep;
    if (growth > settings.maxGrowth * (1.0 + 1e-12)) break;
    growths.push_back(growth);
  }
  if (growths.back() < settings.maxGrowth * (1.0 - 1e-12)) growths.push_back(settings.maxGrowth);
  return growths;
}

IntersectionInput GrownIntersection(const IntersectionInput& intersection, std::size_t scenario,
                                    double growth, bool scaleAll) {
  IntersectionInput grown = intersection;
  grown.scenarios = {intersection.scenarios[scenario]};
  for (auto& approachVolumes : grown.scenarios[0].volumes) {
    for (double& volume : approachVolumes) volume = volume * growth;
  }
  for (double& uTurns : grown.scenarios[0].uTurns) uTurns = uTurns * growth;
  if (scaleAll) {
    for (ApproachInput& approach : grown.approaches) {
      approach.pedestrians = approach.pedestrians * growth;
      for (double& bicycles : approach.bicycles) bicycles = bicycles * growth;
    }
  }
  return grown;
}

}  // namespace gyrocap::tool
