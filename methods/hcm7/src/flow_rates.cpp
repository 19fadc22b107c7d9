// Step 1: the movement volumes as peak 15-minute flow rates in passenger-car
// equivalents.
#include "gyrocap/hcm7/roundabout.h"

namespace gyrocap::hcm7 {
namespace {

double FlowRatePce(double volume, double peakHourFactor, double heavyVehicleFactor) {
  const double flowRate = volume / peakHourFactor;  // veh/h in the peak 15 minutes
  return flowRate / heavyVehicleFactor;
}

}  // namespace

double HeavyVehicleFactor(double heavyVehicleShare) {
  return 1.0 / (1.0 + heavyVehicleShare * (kHeavyVehicleEquivalent - 1.0));
}

Movements FlowRatesPce(const Movements& volumes, double peakHourFactor, double heavyVehicleFactor) {
  return {FlowRatePce(volumes.uTurn, peakHourFactor, heavyVehicleFactor),
          FlowRatePce(volumes.left, peakHourFactor, heavyVehicleFactor),
          FlowRatePce(volumes.through, peakHourFactor, heavyVehicleFactor),
          FlowRatePce(volumes.right, peakHourFactor, heavyVehicleFactor)};
}

Movements FlowRates(const Movements& volumes, double peakHourFactor) {
  return {volumes.uTurn / peakHourFactor, volumes.left / peakHourFactor,
          volumes.through / peakHourFactor, volumes.right / peakHourFactor};
}

}  // namespace gyrocap::hcm7
