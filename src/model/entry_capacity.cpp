#include "model/entry_capacity.h"

#include "diagnostics/warning_hook.h"
#include "gyrocap/method_rules.h"
#include "model/capacity_formulas.h"

namespace gyrocap::model {
namespace {

// The approach's result set: its capacities, entry flow, delay and queue.
void WriteUndefinedResults(const layout::RecordView& view, int j) {
  using namespace layout;
  const auto index = static_cast<std::uint32_t>(j);
  const std::uint32_t firstSlot = Slot(j, kLeft);
  for (const Field* field : {&entryCapacityBase, &entryCapacity, &entryFlow, &approachDelay}) {
    view.SetDouble(*field, index, GYROCAP_UNDEFINED_RESULT);
  }
  for (const Field* field : {&movementDelaySlots, &movementQueueSlotsA, &movementQueueSlotsB,
                             &movementQueueSlotsC, &movementQueueSlotsD}) {
    view.SetDouble(*field, firstSlot, GYROCAP_UNDEFINED_RESULT);
  }
}

}  // namespace

bool ComputeEntryCapacity(const Evaluation& evaluation, int j) {
  using namespace layout;
  const RecordView& view = evaluation.view;
  const auto index = static_cast<std::uint32_t>(j);

  const std::uint8_t lanes = evaluation.entryLanes[index];
  const GyrocapApproachState state = GyrocapApproachStateOf(
      view.Double(movementPce, Slot(j, kLeft)), view.Double(movementPce, Slot(j, kThrough)),
      view.Double(movementPce, Slot(j, kRight)), lanes);
  if (state == GYROCAP_APPROACH_TOO_MANY_LANES) {
    diagnostics::LogWarning(
        "round_lanecount", "Intersection #%u [%s]: More than 2 lanes.  Calculation failed.",
        static_cast<unsigned>(view.UInt16(intersectionNumber)), kApproachNames[index]);
  }
  if (state != GYROCAP_APPROACH_EVALUATED) {
    WriteUndefinedResults(view, j);
    return false;
  }

  const bool twoLanes = lanes == 2;
  const double Vc = view.Double(circulatingFlow, index);
  const double P = view.Double(pedestrianVolume, index);
  const double c0 = twoLanes ? TwoLaneBaseCapacity(Vc) : OneLaneBaseCapacity(Vc);
  view.SetDouble(entryCapacityBase, index, c0);
  view.SetDouble(entryCapacity, index, PedestrianImpededCapacity(twoLanes, c0, Vc, P));
  return true;
}

}  // namespace gyrocap::model
