#include "model/delay_formulas.h"

#include <cmath>
#include <limits>

#include "gyrocap/host_contract.h"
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

// The terms both formulas share: x = V / c, L = 3600 / c, (x − 1), (x − 1)².
struct SaturationTerms {
  double x;
  double L;
  double excess;
  double excessSquared;
};

SaturationTerms TermsOf(double V, double c) {
  const double x = GyrocapDegreeOfSaturation(V, c);
  const double excess = x - 1.0;
  return {x, kSecondsPerHour / c, excess, excess * excess};
}

}  // namespace

double ControlDelay(double V, double c, double T) {
  if (GyrocapEntryUnserved(c)) return kUnserved;
  const SaturationTerms t = TermsOf(V, c);
  return t.L + kPeriodScale * T *
                   (t.excess + std::sqrt(t.excessSquared + t.L * t.x / (kDelayRootDivisor * T)));
}

double Queue95(double V, double c, double T) {
  if (GyrocapEntryUnserved(c)) return kUnserved;
  const SaturationTerms t = TermsOf(V, c);
  return kPeriodScale * T *
         (t.excess + std::sqrt(t.excessSquared + t.L * t.x / (kQueueRootDivisor * T))) *
         (c * kHoursPerSecond);
}

double EntryFlow(double left, double through, double right) { return right + through + left; }

double AverageDelay(double flowSum, double flowDelaySum) {
  return flowSum != 0.0 ? flowDelaySum / flowSum : GYROCAP_UNDEFINED_RESULT;
}

void LevelOfService(double delay, char (&los)[2]) {
  los[0] = GyrocapLevelOfService(delay);
  los[1] = '\0';
}

}  // namespace gyrocap::model
