// The capacity reserve of one scenario: how far every movement volume can
// grow, by one factor g for all, before an approach reaches a degree of
// saturation of 0.85 or 1.0 and before the intersection's level of service
// becomes worse than D or worse than E.
//
// The search knows nothing of the library: it asks an evaluator for the
// results at a growth g, scans a grid from 0 to the maximum growth so that a
// result that does not grow with g is noticed, and narrows each first
// crossing of a limit by bisection.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gyrocap/method_rules.h"

#include "input/input.h"
#include "results/results.h"

namespace gyrocap::tool {

struct GrowthSettings {
  double maxGrowth = 3.0;
  bool scaleAll = false;  // grow bicycles and pedestrians as well
  // The grid's step in g: the grid is 0, step, 2 × step, … up to maxGrowth
  // (and maxGrowth itself), so that a larger maxGrowth adds grid points and
  // moves none; what the grid sees below a growth does not depend on it.
  double gridStep = 0.025;
  // The search stops once the first g known to reach a limit is within this
  // fraction of it from the last g known not to.
  double relativeTolerance = 0.0005;
};

// The degrees of saturation the search looks for, and the levels of service
// it looks beyond.
inline constexpr std::array<double, 2> kSaturationLimits = {0.85, GYROCAP_OVER_CAPACITY_SATURATION};
inline constexpr std::array<char, 2> kLosLimits = {'D', 'E'};

// What the search reads of one evaluation at growth g.
struct GrowthPoint {
  double growth = 0.0;
  // v/c per approach; infinite when the capacity is zero or below; empty
  // when the approach was not evaluated.
  std::array<std::optional<double>, kApproachCount> saturation{};
  // v/c of each lane of each approach, where the method goes lane by lane
  // (HCM); the same lanes at every growth.
  std::array<std::vector<double>, kApproachCount> laneSaturation{};
  std::optional<double> delay;  // the intersection's, s per vehicle; empty when undefined
  LevelOfService levelOfService = LevelOfService::kNone;  // none when the delay is undefined
};

GrowthPoint ToGrowthPoint(const ScenarioResult& result, double growth);

struct GrowthLimit {
  // The first growth at which the limit is reached; empty when it is not
  // reached up to the maximum growth.
  std::optional<double> growth;
  // The first grid growth beyond `growth` at which it is not reached any
  // more: the result is not monotone there. The g = 0 point, where only the
  // bicycles (or nothing) are left, is not compared with the grid beyond it.
  std::optional<double> notHeldAt;
};

// The first grid interval over which a value falls as g grows; never the
// interval from g = 0.
struct Fall {
  double from = 0.0;
  double to = 0.0;
};

struct LaneReserve {
  LaneKind lane = LaneKind::kEntry;
  std::array<GrowthLimit, kSaturationLimits.size()> saturationLimits;
};

struct ApproachReserve {
  std::array<GrowthLimit, kSaturationLimits.size()> saturationLimits;
  std::optional<Fall> saturationFalls;
  std::vector<LaneReserve> lanes;  // lane by lane, where the method is
};

struct ScenarioReserve {
  std::array<ApproachReserve, kApproachCount> approaches;
  std::array<GrowthLimit, kLosLimits.size()> losLimits;
  std::optional<Fall> delayFalls;
  std::vector<GrowthPoint> grid;  // from g = 0 to the maximum growth
};

using GrowthEvaluator = std::function<GrowthPoint(double growth)>;

// `lanes`: each approach's lanes, where the method goes lane by lane; each
// lane then gets limits of its own.
ScenarioReserve FindReserve(const GrowthEvaluator& evaluate, const GrowthSettings& settings,
                            const std::array<std::vector<LaneKind>, kApproachCount>& lanes = {});

// Each approach's lanes in the results.
std::array<std::vector<LaneKind>, kApproachCount> LaneNames(const ScenarioResult& result);

// The grid's growths: 0, step, 2 × step, … up to the maximum growth, and the
// maximum growth itself.
std::vector<double> GridGrowths(const GrowthSettings& settings);

// Scenario `scenario` of `intersection` alone, every movement volume times
// `growth`, and with `scaleAll` the bicycles and pedestrians too.
IntersectionInput GrownIntersection(const IntersectionInput& intersection, std::size_t scenario,
                                    double growth, bool scaleAll);

}  // namespace gyrocap::tool
