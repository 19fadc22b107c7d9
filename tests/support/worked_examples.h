// The published worked examples, shared by the POSIX and Windows suites.
#pragma once

#include "record_builder.h"

namespace gyrocap::testing {

// Movement flows: eastbound with a 4 % / 2 % truck mix, westbound without.
struct MovementFlowRow {
  std::uint32_t slot;
  double volume, bicycles;
  double car, singleUnit, trailer, bicyclePce, pce;
  bool mixOn;
};

inline constexpr MovementFlowRow kMovementFlowExample[] = {
    {3, 100, 6, 94, 6, 4, 3, 107, true},    {4, 250, 10, 235, 15, 10, 5, 265, true},
    {5, 50, 0, 47, 3, 2, 0, 52, true},      {9, 50, 4, 50, 0, 0, 2, 52, false},
    {10, 300, 0, 300, 0, 0, 0, 300, false}, {11, 80, 2, 80, 0, 0, 1, 81, false},
};

inline void SetUpMovementFlowExample(Records& records, int scenario = 0) {
  records.SetVehicleMix(1, true, 0.04, 0.02);
  records.SetVehicleMix(3, false, 0.5, 0.5);  // shares are ignored while the mix is off
  for (const MovementFlowRow& row : kMovementFlowExample) {
    records.SetDouble(layout::movementVolume, row.slot, row.volume, scenario);
    records.SetDouble(layout::bicycleVolume, row.slot, row.bicycles);
  }
}

}  // namespace gyrocap::testing
