// The delay, queue and level-of-service formulas of the roundabout method,
// one function each. Flows and capacities in PCE/h, the analysis period T in
// hours, delays in seconds per vehicle, queues in vehicles. Each keeps the
// method's grouping and order of operations: the bits of every result are
// part of what the host relies on.
#pragma once

namespace gyrocap::model {

// The entry flow V of an approach from its movement flows, added right,
// through, left.
[[nodiscard]] double EntryFlow(double left, double through, double right);

// Control delay d of an entry with flow V and capacity c over period T, with
// x = V / c and L = 3600 / c:
//   d = L + 900 T [ (x − 1) + √( (x − 1)² + L x / (450 T) ) ].
// Infinite when the entry is unserved (c ≤ 0).
[[nodiscard]] double ControlDelay(double V, double c, double T);

// 95th-percentile queue Q95 of the same entry:
//   Q95 = 900 T [ (x − 1) + √( (x − 1)² + L x / (150 T) ) ] × (c × 1/3600).
// Infinite when the entry is unserved (c ≤ 0).
[[nodiscard]] double Queue95(double V, double c, double T);

// The flow-weighted average delay over the evaluated approaches, from the
// sums of V and of d × V; UNDEFINED_RESULT when no flow was evaluated.
[[nodiscard]] double AverageDelay(double flowSum, double flowDelaySum);

// Copies the level-of-service letter for `delay` (seconds per vehicle), with
// its terminating zero, into `los`.
void LevelOfService(double delay, char (&los)[2]);

}  // namespace gyrocap::model
