// Step 6: from PCE/h back to vehicles, and each lane's v/c, control delay,
// level of service and 95th-percentile queue; the approach's and the
// intersection's delay as flow-weighted averages.
#include <algorithm>
#include <cmath>
#include <limits>

#include "gyrocap/hcm7/roundabout.h"
#include "gyrocap/method_rules.h"

namespace gyrocap::hcm7 {
namespace {

constexpr double kSecondsPerHour = 3600.0;  // s/h
// 900 · T: a quarter of an hour's seconds per hour of analysis period.
constexpr double kPeriodScale = 900.0;       // s/h
constexpr double kDelayRootDivisor = 450.0;  // s/h
constexpr double kQueueRootDivisor = 150.0;  // s/h
// The entering vehicles that must slow or stop at the yield line, up to all
// of them at capacity, lose this much more.
constexpr double kYieldDelay = 5.0;  // s/veh

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();

constexpr char kWorstLos = GYROCAP_WORST_LOS;
constexpr double kSaturated = 1.0;  // v/c above which a lane is "F" whatever its delay

// A capacity of zero or below, or not a number, serves nobody.
bool Unserved(double capacityVeh) { return !(capacityVeh > 0.0); }

// An unbounded flow exceeds every capacity, an unbounded one included.
bool Unbounded(double flowVeh) { return flowVeh == kInfinity; }

// Delay and queue where their formulas do not apply: a lane that serves
// nobody, a period not above zero, a lane over capacity without bound, and a
// lane that never waits.
std::optional<double> OutsideTheFormulas(double x, double capacityVeh, double periodHours) {
  if (Unserved(capacityVeh)) return kInfinity;
  if (!(periodHours > 0.0)) return kNotANumber;
  if (std::isinf(capacityVeh)) return x == kInfinity ? kInfinity : 0.0;
  return std::nullopt;
}

// The time a lane takes to serve one vehicle at capacity.
double ServiceTime(double capacityVeh) { return kSecondsPerHour / capacityVeh; }  // s/veh

double DelayFormula(double x, double serviceTime, double periodHours) {
  const double T = periodHours;
  const double excess = x - 1.0;
  return serviceTime +
         kPeriodScale * T *
             (excess + std::sqrt(excess * excess + serviceTime * x / (kDelayRootDivisor * T))) +
         kYieldDelay * std::min(x, 1.0);
}

double QueueFormula(double x, double capacityVeh, double serviceTime, double periodHours) {
  const double T = periodHours;
  const double shortfall = 1.0 - x;
  return kPeriodScale * T *
         ((x - 1.0) +
          std::sqrt(shortfall * shortfall + serviceTime * x / (kQueueRootDivisor * T))) *
         (capacityVeh / kSecondsPerHour);
}

}  // namespace

double FlowVeh(double flowPce, double heavyVehicleFactor) { return flowPce * heavyVehicleFactor; }

double CapacityVeh(double capacityPce, double heavyVehicleFactor, double pedestrianFactor) {
  return capacityPce * heavyVehicleFactor * pedestrianFactor;
}

double VolumeToCapacity(double flowVeh, double capacityVeh) {
  if (Unserved(capacityVeh) || Unbounded(flowVeh)) return kInfinity;
  return flowVeh / capacityVeh;
}

double ControlDelay(double x, double capacityVeh, double periodHours) {
  if (const auto outcome = OutsideTheFormulas(x, capacityVeh, periodHours)) return *outcome;
  return DelayFormula(x, ServiceTime(capacityVeh), periodHours);
}

double Queue95(double x, double capacityVeh, double periodHours) {
  if (const auto outcome = OutsideTheFormulas(x, capacityVeh, periodHours)) return *outcome;
  return QueueFormula(x, capacityVeh, ServiceTime(capacityVeh), periodHours);
}

// The method grades delay on the same bounds as the FHWA method; a delay
// that is not a number passes no bound and grades "F".
char DelayLevelOfService(double controlDelay) { return GyrocapLevelOfService(controlDelay); }

char LaneLevelOfService(double controlDelay, double x) {
  if (x > kSaturated || std::isnan(x)) return kWorstLos;
  return DelayLevelOfService(controlDelay);
}

void YieldingLanePerformance(LaneResult& lane, double heavyVehicleFactor, double periodHours) {
  lane.flowVeh = FlowVeh(lane.flowPce, heavyVehicleFactor);
  lane.capacityVeh = CapacityVeh(lane.capacityPce, heavyVehicleFactor, lane.pedestrianFactor);
  const double x = VolumeToCapacity(lane.flowVeh, lane.capacityVeh);
  lane.volumeToCapacity = x;
  if (const auto outcome = OutsideTheFormulas(x, lane.capacityVeh, periodHours)) {
    lane.controlDelay = *outcome;
    lane.queue95 = *outcome;
  } else {
    // Delay and queue serve the same vehicles: one service time for both.
    const double serviceTime = ServiceTime(lane.capacityVeh);
    lane.controlDelay = DelayFormula(x, serviceTime, periodHours);
    lane.queue95 = QueueFormula(x, lane.capacityVeh, serviceTime, periodHours);
  }
  lane.levelOfService = LaneLevelOfService(lane.controlDelay, x);
}

std::optional<double> FlowWeightedDelay(std::span<const DelayAndFlow> parts) {
  // Parts with an unbounded flow outweigh all others: the average is theirs
  // alone, each weighing alike (Σ d·v / Σ v would be ∞ / ∞). Both sums are
  // taken in one pass, each in the parts' order.
  double flowDelaySum = 0.0;
  double flowSum = 0.0;
  double unboundedDelaySum = 0.0;
  double unboundedCount = 0.0;
  for (const DelayAndFlow& part : parts) {
    // A lane nobody uses adds nothing, not even an unbounded delay.
    if (part.flow == 0.0) continue;
    if (Unbounded(part.flow)) {
      unboundedDelaySum = unboundedDelaySum + part.delay * 1.0;
      unboundedCount = unboundedCount + 1.0;
    } else {
      flowDelaySum = flowDelaySum + part.delay * part.flow;
      flowSum = flowSum + part.flow;
    }
  }
  if (unboundedCount > 0.0) return unboundedDelaySum / unboundedCount;
  if (flowSum == 0.0) return std::nullopt;
  return flowDelaySum / flowSum;
}

void ApproachDelay(ApproachResult& approach) {
  std::array<DelayAndFlow, LaneResults::kMostLanes> parts{};
  std::size_t count = 0;
  for (const LaneResult& lane : approach.lanes) parts[count++] = {lane.controlDelay, lane.flowVeh};
  approach.controlDelay = FlowWeightedDelay(std::span(parts.data(), count));
  if (approach.controlDelay) approach.levelOfService = DelayLevelOfService(*approach.controlDelay);
}

void IntersectionDelay(RoundaboutResult& result) {
  std::array<DelayAndFlow, kApproachCount> parts{};
  std::size_t count = 0;
  for (const ApproachResult& approach : result.approaches) {
    if (!approach.controlDelay) continue;
    double flow = 0.0;  // veh/h, the approach's lanes
    for (const LaneResult& lane : approach.lanes) flow = flow + lane.flowVeh;
    parts[count++] = {*approach.controlDelay, flow};
  }
  result.intersectionDelay = FlowWeightedDelay(std::span(parts.data(), count));
  if (result.intersectionDelay) {
    result.levelOfService = DelayLevelOfService(*result.intersectionDelay);
  }
}

}  // namespace gyrocap::hcm7
