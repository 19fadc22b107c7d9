#include "model/capacity_formulas.h"

namespace gyrocap::model {
namespace {

// Base capacity, falling linearly with the circulating flow Vc (PCE/h).
constexpr double kOneLaneIntercept = 1200.0;  // PCE/h
constexpr double kOneLaneSlope = 0.54;        // PCE/h of capacity per PCE/h circulating
constexpr double kTwoLaneIntercept = 2424.0;  // PCE/h
constexpr double kTwoLaneSlope = 0.72;        // PCE/h of capacity per PCE/h circulating

// Where the pedestrian impedance applies.
constexpr double kUnimpededPedestrians = 75.0;    // pedestrians/h, up to which none
constexpr double kFlatFactorPedestrians = 125.0;  // pedestrians/h, up to which the flat factor
constexpr double kUnimpededCirculating = 900.0;   // PCE/h, from which none
constexpr double kFlatImpedanceFactor = 0.99;

// One-lane impedance factor: a polynomial in Vc and a pedestrian term.
constexpr double kOneLaneVc4 = 1.67e-14;  // per (PCE/h)^4
constexpr double kOneLaneVc3 = 4.17e-11;  // per (PCE/h)^3, subtracted
constexpr double kOneLaneVc2 = 8.69e-08;  // per (PCE/h)^2
constexpr double kOneLaneVc1 = 1.61e-05;  // per PCE/h
constexpr double kOneLaneVc0 = 0.806;
constexpr double kOneLaneReferencePedestrians = 400.0;      // pedestrians/h
constexpr double kOneLanePedestrianCoefficient = 0.0006;    // per pedestrian/h
constexpr double kOneLaneFlowDivisorInverse = 1.0 / 900.0;  // per PCE/h, nearest double

// Two-lane impedance factor: a polynomial in Vc and a pedestrian term.
constexpr double kTwoLaneVc4 = 7.08e-14;  // per (PCE/h)^4
constexpr double kTwoLaneVc3 = 2e-10;     // per (PCE/h)^3, subtracted
constexpr double kTwoLaneVc2 = 2.12e-07;  // per (PCE/h)^2
constexpr double kTwoLaneVc1 = 1.57e-05;  // per PCE/h
constexpr double kTwoLaneVc0 = 0.938;
constexpr double kTwoLanePedestrianCoefficient = 0.00037;  // per pedestrian/h, subtracted

}  // namespace

double OneLaneBaseCapacity(double Vc) { return kOneLaneIntercept - kOneLaneSlope * Vc; }

double TwoLaneBaseCapacity(double Vc) { return kTwoLaneIntercept - kTwoLaneSlope * Vc; }

// Powers are products, so that every C library gives the same bits.
double OneLaneImpedanceFactor(double Vc, double P) {
  const double Vc2 = Vc * Vc;
  const double Vc3 = Vc2 * Vc;
  const double Vc4 = Vc3 * Vc;
  return kOneLaneVc4 * Vc4 - kOneLaneVc3 * Vc3 + kOneLaneVc2 * Vc2 + kOneLaneVc1 * Vc +
         kOneLaneVc0 +
         ((kOneLaneReferencePedestrians - P) * kOneLanePedestrianCoefficient) *
             (Vc * kOneLaneFlowDivisorInverse);
}

double TwoLaneImpedanceFactor(double Vc, double P) {
  const double Vc2 = Vc * Vc;
  const double Vc3 = Vc2 * Vc;
  const double Vc4 = Vc3 * Vc;
  return kTwoLaneVc4 * Vc4 - kTwoLaneVc3 * Vc3 + kTwoLaneVc2 * Vc2 + kTwoLaneVc1 * Vc +
         kTwoLaneVc0 - kTwoLanePedestrianCoefficient * P;
}

// From 900 PCE/h on the entering vehicles wait for gaps in the circulating
// stream anyway: pedestrians add nothing.
double PedestrianImpededCapacity(bool twoLanes, double c0, double Vc, double P) {
  if (P <= kUnimpededPedestrians) return c0;
  if (Vc >= kUnimpededCirculating) return c0;
  if (P <= kFlatFactorPedestrians) return kFlatImpedanceFactor * c0;
  const double f = twoLanes ? TwoLaneImpedanceFactor(Vc, P) : OneLaneImpedanceFactor(Vc, P);
  return f * c0;
}

}  // namespace gyrocap::model
