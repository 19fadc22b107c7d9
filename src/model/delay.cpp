#include "model/delay.h"

#include <cmath>
#include <limits>

#include "gyrocap/method_rules.h"

namespace gyrocap::model {
namespace {

constexpr double kSecondsPerHour = 3600.0;                 // s/h
constexpr double kHoursPerSecond = 1.0 / kSecondsPerHour;  // h/s, nearest double
// 900 × T: a quarter of an hour's seconds per hour of analysis period.
constexpr double kPeriodScale = 900.0;  // s/h
// Divisors under the root, times T they are seconds like 3600 / c: the
// delay's and the 95th-percentile queue's.
constexpr double kDelayRootDivisor = 450.0;  // s/h
constexpr double kQueueRootDivisor = 150.0;  // s/h

// A capacity of zero or below cannot serve the approach: its delay and queue
// grow without bound.
constexpr double kUnserved = std::numeric_limits<double>::infinity();

}  // namespace

void ComputeApproachDelay(Evaluation& evaluation, int j) {
  using namespace layout;
  const RecordView& view = evaluation.view;
  const auto index = static_cast<std::uint32_t>(j);
  const std::uint32_t firstSlot = Slot(j, kLeft);

  const double c = view.Double(entryCapacity, index);
  const double T = view.Double(periodHours);
  const double V = view.Double(movementPce, Slot(j, kRight)) +
                   view.Double(movementPce, Slot(j, kThrough)) +
                   view.Double(movementPce, Slot(j, kLeft));
  view.SetDouble(entryFlow, index, V);

  double d;
  double Q95;
  if (GyrocapEntryUnserved(c)) {
    d = kUnserved;
    Q95 = kUnserved;
  } else {
    const double x = GyrocapDegreeOfSaturation(V, c);
    const double L = kSecondsPerHour / c;
    const double excess = x - 1.0;
    const double excessSquared = excess * excess;
    d = L +
        kPeriodScale * T * (excess + std::sqrt(excessSquared + L * x / (kDelayRootDivisor * T)));
    Q95 = kPeriodScale * T * (excess + std::sqrt(excessSquared + L * x / (kQueueRootDivisor * T))) *
          (c * kHoursPerSecond);
  }
  view.SetDouble(approachDelay, index, d);
  view.SetDouble(movementDelaySlots, firstSlot, d);

  evaluation.flowSum = evaluation.flowSum + V;
  evaluation.flowDelaySum = evaluation.flowDelaySum + d * V;

  for (const Field* field :
       {&movementQueueSlotsA, &movementQueueSlotsB, &movementQueueSlotsC, &movementQueueSlotsD}) {
    view.SetDouble(*field, firstSlot, Q95);
  }
}

void ComputeIntersectionDelay(const Evaluation& evaluation) {
  using namespace layout;
  const RecordView& view = evaluation.view;
  const double average = evaluation.flowSum != 0.0 ? evaluation.flowDelaySum / evaluation.flowSum
                                                   : GYROCAP_UNDEFINED_RESULT;
  view.SetDouble(intersectionDelay, average);
  view.SetDouble(intersectionDelayCopy, average);

  char los[2];
  LevelOfService(view.Double(intersectionDelay), los);
  view.SetBytes(intersectionLos, los, sizeof los);
}

void LevelOfService(double delay, char (&los)[2]) {
  los[0] = GyrocapLevelOfService(delay);
  los[1] = '\0';
}

}  // namespace gyrocap::model
