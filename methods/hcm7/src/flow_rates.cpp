// Step 1: the movement volumes as peak 15-minute flow rates in passenger-car
// equivalents.
#include "gyrocap/hcm7/roundabout.h"

namespace gyrocap::hcm7 {

double HeavyVehicleFactor(double heavyVehicleShare) {
  return 1.0 / (1.0 + heavyVehicleShare * (kHeavyVehicleEquivalent - 1.0));
}

Movements FlowRatesPce(const Movements& volumes, double peakHourFactor, double heavyVehicleFactor) {
  return FlowRatesPce(FlowRates(volumes, peakHourFactor), heavyVehicleFactor);
}

Movements FlowRatesPce(const Movements& flowRates, double heavyVehicleFactor) {
  return {flowRates.uTurn / heavyVehicleFactor, flowRates.left / heavyVehicleFactor,
          flowRates.through / heavyVehicleFactor, flowRates.right / heavyVehicleFactor};
}

Movements FlowRates(const Movements& volumes, double peakHourFactor) {
  return {volumes.uTurn / peakHourFactor, volumes.left / peakHourFactor,
          volumes.through / peakHourFactor, volumes.right / peakHourFactor};
}

}  // namespace gyrocap::hcm7
