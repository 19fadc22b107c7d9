#include "model/capacity_model.h"

#include "model/circulating_flows.h"
#include "model/delay.h"
#include "model/entry_capacity.h"
#include "model/entry_lanes.h"
#include "model/movement_flows.h"

namespace gyrocap::model {

void RunCapacityModel(Evaluation& evaluation) {
  // All lane warnings come before any capacity warning, in approach order.
  for (int approach = 0; approach < kApproachCount; ++approach) {
    evaluation.entryLanes[static_cast<std::size_t>(approach)] =
        CountEntryLanes(evaluation.view, approach);
  }
  ComputeMovementFlows(evaluation.view);
  // Each entry's circulating flow needs every other approach's lanes and flows.
  ComputeCirculatingFlows(evaluation);
  for (int j = 0; j < kApproachCount; ++j) {
    if (ComputeEntryCapacity(evaluation, j)) ComputeApproachDelay(evaluation, j);
  }
  ComputeIntersectionDelay(evaluation);
}

}  // namespace gyrocap::model
