// The entry capacity formulas of the roundabout method, one function each,
// in PCE/h. Each keeps the method's grouping and order of operations: the
// bits of every result are part of what the host relies on.
#pragma once

namespace gyrocap::model {

// Base capacity of a one-lane entry facing circulating flow Vc (PCE/h):
// c0 = 1200 − 0.54 × Vc.
[[nodiscard]] double OneLaneBaseCapacity(double Vc);

// Base capacity of a two-lane entry facing circulating flow Vc (PCE/h):
// c0 = 2424 − 0.72 × Vc.
[[nodiscard]] double TwoLaneBaseCapacity(double Vc);

// Pedestrian impedance factor f of a one-lane entry: a polynomial in Vc
// (PCE/h) plus a term in the pedestrians P (pedestrians/h) that vanishes at Vc = 0.
[[nodiscard]] double OneLaneImpedanceFactor(double Vc, double P);

// Pedestrian impedance factor f of a two-lane entry: a polynomial in Vc
// (PCE/h) less 0.00037 per pedestrian/h.
[[nodiscard]] double TwoLaneImpedanceFactor(double Vc, double P);

// Entry capacity c after the impedance of P pedestrians/h, from the base
// capacity c0 and the circulating flow Vc. The first test that holds decides:
// few pedestrians (P ≤ 75) or a busy circle (Vc ≥ 900) leave c0; up to 125
// pedestrians/h take a flat 1 %; more take the lane count's factor.
[[nodiscard]] double PedestrianImpededCapacity(bool twoLanes, double c0, double Vc, double P);

}  // namespace gyrocap::model
