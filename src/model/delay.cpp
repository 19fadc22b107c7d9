#include "model/delay.h"

#include "model/delay_formulas.h"

namespace gyrocap::model {

void ComputeApproachDelay(Evaluation& evaluation, int j) {
  using namespace layout;
  const RecordView& view = evaluation.view;
  const auto index = static_cast<std::uint32_t>(j);
  const std::uint32_t firstSlot = Slot(j, kLeft);

  const double c = view.Double(entryCapacity, index);
  const double T = view.Double(periodHours);
  const double V = EntryFlow(view.Double(movementPce, Slot(j, kLeft)),
                             view.Double(movementPce, Slot(j, kThrough)),
                             view.Double(movementPce, Slot(j, kRight)));
  view.SetDouble(entryFlow, index, V);

  const double d = ControlDelay(V, c, T);
  view.SetDouble(approachDelay, index, d);
  view.SetDouble(movementDelaySlots, firstSlot, d);

  evaluation.flowSum = evaluation.flowSum + V;
  evaluation.flowDelaySum = evaluation.flowDelaySum + d * V;

  const double Q95 = Queue95(V, c, T);
  for (const Field* field :
       {&movementQueueSlotsA, &movementQueueSlotsB, &movementQueueSlotsC, &movementQueueSlotsD}) {
    view.SetDouble(*field, firstSlot, Q95);
  }
}

void ComputeIntersectionDelay(const Evaluation& evaluation) {
  using namespace layout;
  const RecordView& view = evaluation.view;
  const double average = AverageDelay(evaluation.flowSum, evaluation.flowDelaySum);
  view.SetDouble(intersectionDelay, average);
  view.SetDouble(intersectionDelayCopy, average);

  char los[2];
  LevelOfService(view.Double(intersectionDelay), los);
  view.SetBytes(intersectionLos, los, sizeof los);
}

}  // namespace gyrocap::model
