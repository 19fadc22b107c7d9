// Step 3: the entry flow by lane. Where the two lanes of an entry share a
// movement, drivers choose the lane; where one lane's exclusive movements
// outweigh everything the other lane may carry, the shared movement stays in
// the other lane and the entry works as if it were marked so (a de facto
// lane).
#include "gyrocap/hcm7/roundabout.h"

namespace gyrocap::hcm7 {
namespace {

// The left lane's share of the entry flow where both lanes share movements.
constexpr double kLeftLaneShareLeftAndShared = 0.53;  // L,LTR: the left lane is busier
constexpr double kLeftLaneShareOtherwise = 0.47;      // LT,TR and LTR,R

}  // namespace

Movements EntryMovements(const Movements& flowsPce, Bypass bypass) {
  Movements entry = flowsPce;
  if (bypass != Bypass::kNone) entry.right = 0.0;
  return entry;
}

double EntryFlow(const Movements& entry) {
  return entry.uTurn + entry.left + entry.through + entry.right;
}

LaneAssignment DeFactoLaneAssignment(LaneAssignment designated, const Movements& entry) {
  const double uTurnLeft = entry.uTurn + entry.left;
  switch (designated) {
    case LaneAssignment::kLeftThroughAndThroughRight:
      // More U-turns and left turns than the right lane's through and right
      // flow: no through vehicle joins them.
      if (uTurnLeft > entry.through + entry.right) return LaneAssignment::kLeftAndThroughRight;
      // More right turns than everything else: no through vehicle joins them.
      if (entry.right > uTurnLeft + entry.through) return LaneAssignment::kLeftThroughAndRight;
      return designated;
    case LaneAssignment::kLeftAndLeftThroughRight:
      // The right lane is busy with through and right turns alone: left
      // turners keep to the left lane.
      if (entry.through + entry.right > uTurnLeft) return LaneAssignment::kLeftAndThroughRight;
      return designated;
    case LaneAssignment::kLeftThroughRightAndRight:
      // The left lane is busy with U-turns, left turns and through vehicles
      // alone: right turners keep to the right lane.
      if (uTurnLeft + entry.through > entry.right) return LaneAssignment::kLeftThroughAndRight;
      return designated;
    case LaneAssignment::kLeftAndThroughRight:
    case LaneAssignment::kLeftThroughAndRight:
      return designated;
  }
  return designated;
}

double DefaultLeftLaneShare(LaneAssignment assignment) {
  return assignment == LaneAssignment::kLeftAndLeftThroughRight ? kLeftLaneShareLeftAndShared
                                                                : kLeftLaneShareOtherwise;
}

TwoLaneFlows TwoLaneEntryFlows(const Movements& entry, LaneAssignment designated,
                               std::optional<double> leftLaneShare) {
  const LaneAssignment assignment = DeFactoLaneAssignment(designated, entry);
  switch (assignment) {
    case LaneAssignment::kLeftAndThroughRight:
      return {assignment, entry.uTurn + entry.left, entry.through + entry.right};
    case LaneAssignment::kLeftThroughAndRight:
      return {assignment, entry.uTurn + entry.left + entry.through, entry.right};
    case LaneAssignment::kLeftThroughAndThroughRight:
    case LaneAssignment::kLeftAndLeftThroughRight:
    case LaneAssignment::kLeftThroughRightAndRight:
      break;
  }
  const double share = leftLaneShare.value_or(DefaultLeftLaneShare(assignment));
  const double flow = EntryFlow(entry);
  return {assignment, share * flow, (1.0 - share) * flow};
}

}  // namespace gyrocap::hcm7
