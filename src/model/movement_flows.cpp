#include "model/movement_flows.h"

#include "model/evaluation.h"

namespace gyrocap::model {
namespace {
// Passenger-car equivalents per vehicle. The car factor 1.0 is implicit in
// the car part; a trailer truck's 2.0 is written as V·t + V·t.
constexpr double kSingleUnitPce = 1.5;  // PCE per single-unit truck or bus
constexpr double kBicyclePce = 0.5;     // PCE per bicycle
}  // namespace

void ComputeMovementFlows(const layout::RecordView& view) {
  using namespace layout;
  for (int approach = 0; approach < kApproachCount; ++approach) {
    const auto element = static_cast<std::uint32_t>(approach);
    const bool mixApplied = view.Sub<std::int32_t>(vehicleMix, element, useVehicleMix) != 0;
    const double s = view.Sub<double>(vehicleMix, element, singleUnitShare);
    const double t = view.Sub<double>(vehicleMix, element, trailerTruckShare);

    for (int movement = 0; movement < kMovementCount; ++movement) {
      const std::uint32_t k = Slot(approach, movement);
      const double volume = view.Double(movementVolume, k);
      double flow;
      if (mixApplied) {
        const double car = (1.0 - (t + s)) * volume;
        const double single = (volume * s) * kSingleUnitPce;
        const double trailer = (volume * t) + (volume * t);
        view.SetDouble(movementCarVolume, k, car);
        view.SetDouble(movementSingleUnitPce, k, single);
        view.SetDouble(movementTrailerPce, k, trailer);
        flow = (trailer + single) + car;
      } else {
        // The truck parts are the host's while the mix is off.
        view.SetDouble(movementCarVolume, k, volume);
        flow = volume;
      }
      const double bike = view.Double(bicycleVolume, k) * kBicyclePce;
      view.SetDouble(movementBicyclePce, k, bike);
      view.SetDouble(movementPce, k, bike + flow);
    }
  }
}

}  // namespace gyrocap::model
