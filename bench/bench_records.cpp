#include "bench_records.h"

#include <cstdint>

namespace gyrocap::bench {

void SetUpBusyIntersection(testing::Records& records, int scenario) {
  for (int approach = 0; approach < 4; ++approach) {
    records.SetLanes(approach, {0, 0, 2, 0, 0, 0});
    records.SetVehicleMix(approach, approach % 2 == 0, 0.04, 0.02);
    records.SetVolumes(approach, 120 + 10 * approach, 420, 90, scenario);
    records.SetBicycles(approach, 2, 6, 1);
    records.SetDouble(layout::pedestrianVolume, static_cast<std::uint32_t>(approach), 150.0);
  }
  records.SetDouble(layout::periodHours, 0, 0.25);
}

}  // namespace gyrocap::bench
