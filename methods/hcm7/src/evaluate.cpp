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

RoundaboutResult Mirrored(const RoundaboutResult& result) {
  RoundaboutResult mirrored = result;
  for (int j = 0; j < kApproachCount; ++j) {
    ApproachResult approach = result.approaches[kMirrorLeg[j]];
    if (approach.laneAssignment) approach.laneAssignment = Mirrored(*approach.laneAssignment);
    if (approach.designatedLaneAssignment) {
      approach.designatedLaneAssignment = Mirrored(*approach.designatedLaneAssignment);
    }
    approach.flowRates = Mirrored(approach.flowRates);
    approach.flowsPce = Mirrored(approach.flowsPce);
    approach.circulatingFlowParts = Mirrored(approach.circulatingFlowParts);
    approach.exitingFlowParts = Mirrored(approach.exitingFlowParts);
    LaneResults lanes;
    // Entry lanes left to right: the mirrored right lane comes first.
    for (std::size_t k = approach.lanes.size(); k-- > 0;) {
      if (approach.lanes[k].lane == LaneKind::kBypass) continue;
      LaneResult entryLane = approach.lanes[k];
      if (entryLane.lane == LaneKind::kLeft) {
        entryLane.lane = LaneKind::kRight;
      } else if (entryLane.lane == LaneKind::kRight) {
        entryLane.lane = LaneKind::kLeft;
      }
      lanes.push_back(entryLane);
    }
    for (const LaneResult& lane : approach.lanes) {
      if (lane.lane == LaneKind::kBypass) lanes.push_back(lane);
    }
    approach.lanes = lanes;
    mirrored.approaches[j] = approach;
  }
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

LaneResult YieldingLane(LaneKind kind, double flowPce, double capacityPce, double pedestrianFactor,
                        double heavyVehicleFactor, double periodHours) {
  LaneResult lane;
  lane.lane = kind;
  lane.flowPce = flowPce;
  lane.capacityPce = capacityPce;
  lane.pedestrianFactor = pedestrianFactor;
  lane.flowVeh = FlowVeh(flowPce, heavyVehicleFactor);
  lane.capacityVeh = CapacityVeh(capacityPce, heavyVehicleFactor, pedestrianFactor);
  lane.volumeToCapacity = VolumeToCapacity(lane.flowVeh, lane.capacityVeh);
  lane.controlDelay = ControlDelay(lane.volumeToCapacity, lane.capacityVeh, periodHours);
  lane.levelOfService = LaneLevelOfService(lane.controlDelay, lane.volumeToCapacity);
  lane.queue95 = Queue95(lane.volumeToCapacity, lane.capacityVeh, periodHours);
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

// ---- One approach, right-hand traffic --------------------------------------

struct Context {
  const RoundaboutInput& input;
  const Flows& flows;  // PCE/h, zero for approaches not evaluated
};

CapacityModel EntryModel(const Context& context, const ApproachInput& approach, LaneKind lane) {
  if (context.input.calibration) return *context.input.calibration;
  return *EntryCapacityModel(approach.entryLanes, approach.circulatingLanes, lane);
}

// Fills `result`, a fresh ApproachResult in the scenario's results.
void EvaluateApproach(const Context& context, int j, ApproachResult& result) {
  const ApproachInput& approach = context.input.approaches[j];
  result.circulatingFlow = CirculatingFlow(context.flows, j);
  result.circulatingFlowParts = CirculatingFlowParts(context.flows, j);
  if (!Evaluable(approach)) return;
  result.evaluated = true;

  const double T = context.input.periodHours;
  const double heavyVehicleFactor = HeavyVehicleFactor(approach.heavyVehicleShare);
  const double vc = result.circulatingFlow;
  const Movements& flows = context.flows[j];
  const Movements entry = EntryMovements(flows, approach.bypass);
  result.heavyVehicleFactor = heavyVehicleFactor;
  result.flowRates = FlowRates(approach.volumes, context.input.peakHourFactor);
  result.flowsPce = flows;

  if (approach.entryLanes == 1) {
    const double capacity = LaneCapacityPce(EntryModel(context, approach, LaneKind::kEntry), vc);
    const double pedestrianFactor = OneLanePedestrianFactor(vc, approach.pedestrians);
    result.lanes.push_back(YieldingLane(LaneKind::kEntry, EntryFlow(entry), capacity,
                                        pedestrianFactor, heavyVehicleFactor, T));
  } else {
    const TwoLaneFlows lanes =
        TwoLaneEntryFlows(entry, approach.laneAssignment, approach.leftLaneShare);
    result.laneAssignment = lanes.assignment;
    result.designatedLaneAssignment = approach.laneAssignment;
    const double pedestrianFactor = TwoLanePedestrianFactor(vc, approach.pedestrians);
    for (const auto& [kind, flow] :
         {std::pair{LaneKind::kLeft, lanes.left}, std::pair{LaneKind::kRight, lanes.right}}) {
      const double capacity = LaneCapacityPce(EntryModel(context, approach, kind), vc);
      result.lanes.push_back(
          YieldingLane(kind, flow, capacity, pedestrianFactor, heavyVehicleFactor, T));
    }
  }

  const double bypassFlow = flows.right;
  if (approach.bypass == Bypass::kYielding) {
    const double exiting = ExitingFlow(context.flows, j, bypassFlow);
    result.exitingFlow = exiting;
    result.exitingFlowParts = ExitingFlowParts(context.flows, j);
    const double capacity = LaneCapacityPce(*BypassCapacityModel(approach.exitingLanes), exiting);
    result.lanes.push_back(
        YieldingLane(LaneKind::kBypass, bypassFlow, capacity, 1.0, heavyVehicleFactor, T));
  } else if (approach.bypass == Bypass::kNonYielding) {
    result.lanes.push_back(NonYieldingBypass(bypassFlow, heavyVehicleFactor));
  }

  std::array<DelayAndFlow, LaneResults::kMostLanes> parts{};
  std::size_t count = 0;
  for (const LaneResult& lane : result.lanes) parts[count++] = {lane.controlDelay, lane.flowVeh};
  result.controlDelay = FlowWeightedDelay(std::span(parts.data(), count));
  if (result.controlDelay) result.levelOfService = DelayLevelOfService(*result.controlDelay);
}

double ApproachFlowVeh(const ApproachResult& approach) {
  double flow = 0.0;
  for (const LaneResult& lane : approach.lanes) flow = flow + lane.flowVeh;
  return flow;
}

RoundaboutResult EvaluateRightHand(const RoundaboutInput& input) {
  Flows flows{};
  for (int j = 0; j < kApproachCount; ++j) {
    const ApproachInput& approach = input.approaches[j];
    if (!Evaluable(approach)) continue;  // adds nothing to the circle
    flows[j] = FlowRatesPce(approach.volumes, input.peakHourFactor,
                            HeavyVehicleFactor(approach.heavyVehicleShare));
  }

  RoundaboutResult result;
  const Context context{input, flows};
  std::array<DelayAndFlow, kApproachCount> parts{};
  std::size_t count = 0;
  for (int j = 0; j < kApproachCount; ++j) {
    EvaluateApproach(context, j, result.approaches[j]);
    const ApproachResult& approach = result.approaches[j];
    if (approach.controlDelay) parts[count++] = {*approach.controlDelay, ApproachFlowVeh(approach)};
  }
  result.intersectionDelay = FlowWeightedDelay(std::span(parts.data(), count));
  if (result.intersectionDelay) {
    result.levelOfService = DelayLevelOfService(*result.intersectionDelay);
  }
  return result;
}

}  // namespace

RoundaboutResult Evaluate(const RoundaboutInput& input) {
  if (!input.leftHandTraffic) return EvaluateRightHand(input);
  return Mirrored(EvaluateRightHand(Mirrored(input)));
}

}  // namespace gyrocap::hcm7
