// The method's steps in order, for one scenario.
#include <limits>
#include <utility>

#include "gyrocap/hcm7/roundabout.h"

namespace gyrocap::hcm7 {
namespace {

using Flows = std::array<Movements, kApproachCount>;

bool KnownAssignment(LaneAssignment assignment) {
  switch (assignment) {
    case LaneAssignment::kLeftAndThroughRight:
    case LaneAssignment::kLeftThroughAndRight:
    case LaneAssignment::kLeftThroughAndThroughRight:
    case LaneAssignment::kLeftAndLeftThroughRight:
    case LaneAssignment::kLeftThroughRightAndRight:
      return true;
  }
  return false;
}

bool KnownBypass(Bypass bypass) {
  return bypass == Bypass::kNone || bypass == Bypass::kYielding || bypass == Bypass::kNonYielding;
}

bool OneOrTwo(int lanes) { return lanes == 1 || lanes == 2; }

// Whether the method covers the approach's geometry.
bool Evaluable(const ApproachInput& approach) {
  if (!OneOrTwo(approach.entryLanes) || !OneOrTwo(approach.circulatingLanes)) return false;
  if (!KnownBypass(approach.bypass)) return false;
  if (approach.bypass == Bypass::kYielding && !OneOrTwo(approach.exitingLanes)) return false;
  return approach.entryLanes == 1 || KnownAssignment(approach.laneAssignment);
}

// ---- Left-hand traffic as the mirror image -------------------------------
// Reflected in the north–south axis, clockwise circulation becomes
// counterclockwise: the east and west legs change places, left and right
// turns change places, and so do the left and right lanes of an entry.

constexpr std::array<int, kApproachCount> kMirrorLeg = {kNorthbound, kWestbound, kSouthbound,
                                                        kEastbound};

LaneAssignment Mirrored(LaneAssignment assignment) {
  switch (assignment) {
    case LaneAssignment::kLeftAndThroughRight:
      return LaneAssignment::kLeftThroughAndRight;
    case LaneAssignment::kLeftThroughAndRight:
      return LaneAssignment::kLeftAndThroughRight;
    case LaneAssignment::kLeftAndLeftThroughRight:
      return LaneAssignment::kLeftThroughRightAndRight;
    case LaneAssignment::kLeftThroughRightAndRight:
      return LaneAssignment::kLeftAndLeftThroughRight;
    case LaneAssignment::kLeftThroughAndThroughRight:
      break;
  }
  return assignment;
}

RoundaboutInput Mirrored(const RoundaboutInput& input) {
  RoundaboutInput mirrored = input;
  for (int j = 0; j < kApproachCount; ++j) {
    ApproachInput approach = input.approaches[j];
    std::swap(approach.volumes.left, approach.volumes.right);
    approach.laneAssignment = Mirrored(approach.laneAssignment);
    if (approach.leftLaneShare) approach.leftLaneShare = 1.0 - *approach.leftLaneShare;
    mirrored.approaches[kMirrorLeg[j]] = approach;
  }
  return mirrored;
}

Movement Mirrored(Movement movement) {
  switch (movement) {
    case Movement::kLeft:
      return Movement::kRight;
    case Movement::kRight:
      return Movement::kLeft;
    case Movement::kUTurn:
    case Movement::kThrough:
      break;
  }
  return movement;
}

Movements Mirrored(Movements movements) {
  std::swap(movements.left, movements.right);
  return movements;
}

FlowParts Mirrored(const FlowParts& parts) {
  FlowParts mirrored;
  for (const FlowPart& part : parts) {
    mirrored.push_back({kMirrorLeg[part.approach], Mirrored(part.movement), part.flowPce});
  }
  return mirrored;
}

// Approach `from` of the mirrored intersection's results as the approach
// it is in the real one.
void MirrorApproach(const ApproachResult& from, ApproachResult& approach) {
  approach = from;
  if (approach.laneAssignment) approach.laneAssignment = Mirrored(*approach.laneAssignment);
  if (approach.designatedLaneAssignment) {
    approach.designatedLaneAssignment = Mirrored(*approach.designatedLaneAssignment);
  }
  approach.flowRates = Mirrored(approach.flowRates);
  approach.flowsPce = Mirrored(approach.flowsPce);
  approach.circulatingFlowParts = Mirrored(from.circulatingFlowParts);
  approach.exitingFlowParts = Mirrored(from.exitingFlowParts);
  LaneResults lanes;
  // Entry lanes left to right: the mirrored right lane comes first.
  for (std::size_t k = from.lanes.size(); k-- > 0;) {
    if (from.lanes[k].lane == LaneKind::kBypass) continue;
    LaneResult entryLane = from.lanes[k];
    if (entryLane.lane == LaneKind::kLeft) {
      entryLane.lane = LaneKind::kRight;
    } else if (entryLane.lane == LaneKind::kRight) {
      entryLane.lane = LaneKind::kLeft;
    }
    lanes.push_back(entryLane);
  }
  for (const LaneResult& lane : from.lanes) {
    if (lane.lane == LaneKind::kBypass) lanes.push_back(lane);
  }
  approach.lanes = lanes;
}

RoundaboutResult Mirrored(const RoundaboutResult& result) {
  RoundaboutResult mirrored;
  for (int j = 0; j < kApproachCount; ++j) {
    MirrorApproach(result.approaches[kMirrorLeg[j]], mirrored.approaches[j]);
  }
  mirrored.intersectionDelay = result.intersectionDelay;
  mirrored.levelOfService = result.levelOfService;
  return mirrored;
}

}  // namespace

double DefaultLeftLaneShare(LaneAssignment assignment, bool leftHandTraffic) {
  if (!leftHandTraffic) return DefaultLeftLaneShare(assignment);
  return 1.0 - DefaultLeftLaneShare(Mirrored(assignment));
}

double CirculatingFlow(const Flows& flowsPce, int j, bool leftHandTraffic) {
  if (!leftHandTraffic) return CirculatingFlow(flowsPce, j);
  Flows mirrored{};
  for (int k = 0; k < kApproachCount; ++k) {
    Movements flows = flowsPce[k];
    std::swap(flows.left, flows.right);
    mirrored[kMirrorLeg[k]] = flows;
  }
  return CirculatingFlow(mirrored, kMirrorLeg[j]);
}

namespace {

// ---- One lane --------------------------------------------------------------

// A lane that yields, with its flow; its capacity and performance follow.
LaneResult YieldingLane(LaneKind kind, double flowPce, double pedestrianFactor) {
  LaneResult lane;
  lane.lane = kind;
  lane.flowPce = flowPce;
  lane.pedestrianFactor = pedestrianFactor;
  return lane;
}

// A bypass with its own lane on the exit merges without yielding.
LaneResult NonYieldingBypass(double flowPce, double heavyVehicleFactor) {
  LaneResult lane;
  lane.lane = LaneKind::kBypass;
  lane.yields = false;
  lane.flowPce = flowPce;
  lane.flowVeh = FlowVeh(flowPce, heavyVehicleFactor);
  lane.capacityPce = std::numeric_limits<double>::infinity();
  lane.capacityVeh = lane.capacityPce;
  lane.volumeToCapacity = 0.0;
  lane.controlDelay = 0.0;
  lane.levelOfService = DelayLevelOfService(lane.controlDelay);
  lane.queue95 = 0.0;
  return lane;
}

// ---- The approaches, right-hand traffic -------------------------------------
// Each step is taken for all four approaches before the next, so that the
// lanes' exponentials and square roots, which do not depend on one another,
// are in flight together.

// What each yielding lane's capacity is taken from, lane by lane; set for
// the yielding lanes only (nothing is filled that is not used).
struct CapacityInputs {
  std::array<double, LaneResults::kMostLanes> intercept;           // A, PCE/h
  std::array<double, LaneResults::kMostLanes> slope;               // B, per PCE/h
  std::array<double, LaneResults::kMostLanes> conflictingFlowPce;  // PCE/h

  void Set(std::size_t lane, const CapacityModel& model, double conflictingFlow) {
    intercept[lane] = model.intercept;
    slope[lane] = model.slope;
    conflictingFlowPce[lane] = conflictingFlow;
  }
  [[nodiscard]] CapacityModel Model(std::size_t lane) const {
    return {intercept[lane], slope[lane]};
  }
};

CapacityModel EntryModel(const RoundaboutInput& input, const ApproachInput& approach,
                         LaneKind lane) {
  if (input.calibration) return *input.calibration;
  return *EntryCapacityModel(approach.entryLanes, approach.circulatingLanes, lane);
}

// Step 1 for approach j: whether it is evaluated, and its flows in PCE/h if
// so; none if not, as it adds nothing to the circle.
Movements ApproachFlows(const RoundaboutInput& input, int j, ApproachResult& result) {
  const ApproachInput& approach = input.approaches[j];
  result.evaluated = Evaluable(approach);
  if (!result.evaluated) return {};
  result.heavyVehicleFactor = HeavyVehicleFactor(approach.heavyVehicleShare);
  result.flowRates = FlowRates(approach.volumes, input.peakHourFactor);
  result.flowsPce = FlowRatesPce(result.flowRates, result.heavyVehicleFactor);
  return result.flowsPce;
}

// Steps 2, 3 and 5 for approach j: the flows each lane yields to, the
// entry's flow by lane and the pedestrian factor, and what each lane's
// capacity is taken from.
void ApproachLanes(const RoundaboutInput& input, const Flows& flows, int j, ApproachResult& result,
                   CapacityInputs& capacity) {
  const ApproachInput& approach = input.approaches[j];
  AddCirculatingFlowParts(flows, j, result.circulatingFlowParts);
  result.circulatingFlow = FlowSum(result.circulatingFlowParts);
  if (!result.evaluated) return;

  const double vc = result.circulatingFlow;
  const Movements& flowsPce = flows[j];
  const Movements entry = EntryMovements(flowsPce, approach.bypass);
  if (approach.entryLanes == 1) {
    capacity.Set(0, EntryModel(input, approach, LaneKind::kEntry), vc);
    result.lanes.push_back(YieldingLane(LaneKind::kEntry, EntryFlow(entry),
                                        OneLanePedestrianFactor(vc, approach.pedestrians)));
  } else {
    const TwoLaneFlows lanes =
        TwoLaneEntryFlows(entry, approach.laneAssignment, approach.leftLaneShare);
    result.laneAssignment = lanes.assignment;
    result.designatedLaneAssignment = approach.laneAssignment;
    const double pedestrianFactor = TwoLanePedestrianFactor(vc, approach.pedestrians);
    capacity.Set(0, EntryModel(input, approach, LaneKind::kLeft), vc);
    result.lanes.push_back(YieldingLane(LaneKind::kLeft, lanes.left, pedestrianFactor));
    capacity.Set(1, EntryModel(input, approach, LaneKind::kRight), vc);
    result.lanes.push_back(YieldingLane(LaneKind::kRight, lanes.right, pedestrianFactor));
  }

  const double bypassFlow = flowsPce.right;
  if (approach.bypass == Bypass::kYielding) {
    AddExitingFlowParts(flows, j, result.exitingFlowParts);
    const double exiting = ExitingFlow(result.exitingFlowParts, flowsPce.right, bypassFlow);
    result.exitingFlow = exiting;
    capacity.Set(result.lanes.size(), *BypassCapacityModel(approach.exitingLanes), exiting);
    // Not impeded by pedestrians.
    result.lanes.push_back(YieldingLane(LaneKind::kBypass, bypassFlow, 1.0));
  } else if (approach.bypass == Bypass::kNonYielding) {
    result.lanes.push_back(NonYieldingBypass(bypassFlow, result.heavyVehicleFactor));
  }
}

bool SameCapacity(const CapacityInputs& capacity, std::size_t k, std::size_t l) {
  return capacity.intercept[k] == capacity.intercept[l] && capacity.slope[k] == capacity.slope[l] &&
         capacity.conflictingFlowPce[k] == capacity.conflictingFlowPce[l];
}

// Step 4: each yielding lane's capacity in PCE/h.
void LaneCapacities(const CapacityInputs& capacity, ApproachResult& result) {
  for (std::size_t k = 0; k < result.lanes.size(); ++k) {
    LaneResult& lane = result.lanes[k];
    if (!lane.yields) continue;
    // The two lanes of an entry against one circulating lane, or calibrated
    // alike: one exponential for both (the right lane is the second).
    lane.capacityPce = lane.lane == LaneKind::kRight && SameCapacity(capacity, k, k - 1)
                           ? result.lanes[k - 1].capacityPce
                           : LaneCapacityPce(capacity.Model(k), capacity.conflictingFlowPce[k]);
  }
}

// Step 6 for the lanes of an approach.
void LanePerformance(const RoundaboutInput& input, ApproachResult& result) {
  for (LaneResult& lane : result.lanes) {
    if (lane.yields) YieldingLanePerformance(lane, result.heavyVehicleFactor, input.periodHours);
  }
}

RoundaboutResult EvaluateRightHand(const RoundaboutInput& input) {
  RoundaboutResult result;
  // Step 1.
  static_assert(kApproachCount == 4);
  const Flows flows = {
      ApproachFlows(input, 0, result.approaches[0]), ApproachFlows(input, 1, result.approaches[1]),
      ApproachFlows(input, 2, result.approaches[2]), ApproachFlows(input, 3, result.approaches[3])};
  // Steps 2, 3 and 5, then 4.
  std::array<CapacityInputs, kApproachCount> capacity;  // set lane by lane
  for (int j = 0; j < kApproachCount; ++j) {
    ApproachLanes(input, flows, j, result.approaches[j], capacity[j]);
  }
  for (int j = 0; j < kApproachCount; ++j) LaneCapacities(capacity[j], result.approaches[j]);
  // Step 6: the lanes, the approaches, the intersection.
  for (ApproachResult& approach : result.approaches) LanePerformance(input, approach);
  for (ApproachResult& approach : result.approaches) {
    if (approach.evaluated) ApproachDelay(approach);
  }
  IntersectionDelay(result);
  return result;
}

}  // namespace

RoundaboutResult Evaluate(const RoundaboutInput& input) {
  if (!input.leftHandTraffic) return EvaluateRightHand(input);
  return Mirrored(EvaluateRightHand(Mirrored(input)));
}

}  // namespace gyrocap::hcm7
