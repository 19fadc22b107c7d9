// Step 5: the share of an entry's capacity left when it gives way to
// pedestrians on the crosswalk. The busier the circle, the more of the
// pedestrians cross in the gaps the entering vehicles wait for anyway.
#include <algorithm>

#include "gyrocap/hcm7/roundabout.h"

namespace gyrocap::hcm7 {
namespace {

// One-lane entry.
constexpr double kOneLaneUnimpededCirculating = 881.0;  // PCE/h, above which no impedance
constexpr double kOneLaneLinearPedestrians = 101.0;     // p/h, up to which the linear factor
constexpr double kOneLaneLinearSlope = 0.000137;        // per p/h
// f = (a − b·vc − c·n + d·vc·n) / (e − f·vc)
constexpr double kOneLaneNumerator = 1119.5;
constexpr double kOneLaneNumeratorCirculating = 0.715;    // per PCE/h
constexpr double kOneLaneNumeratorPedestrians = 0.644;    // per p/h
constexpr double kOneLaneNumeratorInteraction = 0.00073;  // per PCE/h per p/h
constexpr double kOneLaneDenominator = 1068.6;
constexpr double kOneLaneDenominatorCirculating = 0.654;  // per PCE/h

// Two-lane entry: f = min((a − b·vc − c·n) / (e − f·vc), 1), taken linearly
// from 1 at no pedestrians to its value at 100 below that.
constexpr double kTwoLaneReferencePedestrians = 100.0;  // p/h
constexpr double kTwoLaneNumerator = 1260.6;
constexpr double kTwoLaneNumeratorCirculating = 0.329;  // per PCE/h
constexpr double kTwoLaneNumeratorPedestrians = 0.381;  // per p/h
constexpr double kTwoLaneDenominator = 1380.0;
constexpr double kTwoLaneDenominatorCirculating = 0.5;  // per PCE/h

double TwoLaneRatio(double vc, double pedestrians) {
  const double denominator = kTwoLaneDenominator - kTwoLaneDenominatorCirculating * vc;
  // From 2760 PCE/h on the divisor vanishes; long before, the ratio passed 1
  // for every pedestrian volume the entry can see: no impedance.
  if (denominator <= 0.0) return 1.0;
  return (kTwoLaneNumerator - kTwoLaneNumeratorCirculating * vc -
          kTwoLaneNumeratorPedestrians * pedestrians) /
         denominator;
}

}  // namespace

double OneLanePedestrianFactor(double vc, double pedestrians) {
  if (vc > kOneLaneUnimpededCirculating) return 1.0;
  if (pedestrians <= kOneLaneLinearPedestrians) return 1.0 - kOneLaneLinearSlope * pedestrians;
  return (kOneLaneNumerator - kOneLaneNumeratorCirculating * vc -
          kOneLaneNumeratorPedestrians * pedestrians +
          kOneLaneNumeratorInteraction * vc * pedestrians) /
         (kOneLaneDenominator - kOneLaneDenominatorCirculating * vc);
}

double TwoLanePedestrianFactor(double vc, double pedestrians) {
  if (pedestrians < kTwoLaneReferencePedestrians) {
    const double atReference = TwoLaneRatio(vc, kTwoLaneReferencePedestrians);
    return std::min(1.0 - (pedestrians / kTwoLaneReferencePedestrians) * (1.0 - atReference), 1.0);
  }
  return std::min(TwoLaneRatio(vc, pedestrians), 1.0);
}

}  // namespace gyrocap::hcm7
