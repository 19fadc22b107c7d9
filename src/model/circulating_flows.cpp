#include "model/circulating_flows.h"

#include <array>

#include "gyrocap/method_rules.h"

namespace gyrocap::model {
void ComputeCirculatingFlows(const Evaluation& evaluation) {
  const layout::RecordView& view = evaluation.view;

  // The flow with which each movement loads the circle, PCE/h.
  std::array<double, kSlotCount> circulatingContribution{};
  for (int approach = 0; approach < kApproachCount; ++approach) {
    const std::uint8_t lanes = evaluation.entryLanes[static_cast<std::size_t>(approach)];
    // Only the entries the capacity formulas cover put traffic into the circle.
    const bool loadsTheCircle = GyrocapEntryLanesCovered(lanes) != 0;
    for (int movement = 0; movement < kMovementCount; ++movement) {
      const std::uint32_t k = Slot(approach, movement);
      circulatingContribution[k] = loadsTheCircle ? view.Double(layout::movementPce, k) : 0.0;
    }
  }
  // Counterclockwise for right-hand traffic: the opposite leg's left
  // turners, then the through and left turners of the leg just upstream;
  // clockwise, the mirror image, for left-hand traffic.
  const int leftHandTraffic = view.Int32(layout::leftHandTraffic) != 0 ? 1 : 0;
  for (int j = 0; j < kApproachCount; ++j) {
    std::uint32_t slots[GYROCAP_CONFLICTING_MOVEMENT_COUNT];
    GyrocapConflictingSlots(j, leftHandTraffic, slots);
    const double flow = (circulatingContribution[slots[0]] + circulatingContribution[slots[1]]) +
                        circulatingContribution[slots[2]];
    view.SetDouble(layout::circulatingFlow, static_cast<std::uint32_t>(j), flow);
  }
}

}  // namespace gyrocap::model
