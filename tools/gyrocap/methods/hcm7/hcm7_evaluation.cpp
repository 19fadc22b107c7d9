/*
 * Runs the HCM method on one scenario and puts its answer into the results model shared with the
 * FHWA method. Hcm7Input joins the volumes, lanes and HCM values of the file with the defaults,
 * the hcm7 library computes, and Hcm7Results translates the answer approach by approach, with
 * Summarise folding lanes into approach figures and FillWorksheet keeping the steps between.
 * Hcm7Results builds the method's input a second time, so it must get the same intersection and
 * scenario the result was computed from. Flows of approaches the method leaves out are collected
 * and reported as missing circulating flow.
 */
#include "methods/hcm7/hcm7_evaluation.h"

#include <algorithm>
#include <array>

#include "gyrocap/method_rules.h"
#include "methods/hcm7/hcm7_input.h"

namespace gyrocap::tool {
namespace {

constexpr double kDefaultPeakHourFactor = 1.0;  // the volumes are the peak flow rates
constexpr int kDefaultCirculatingLanes = 1;
constexpr int kDefaultExitingLanes = 1;

// The volumes and U-turns come as arguments because they belong to a scenario, while everything
// else here belongs to the intersection and is the same in every scenario.
hcm7::ApproachInput ApproachInputOf(const IntersectionInput& intersection, int a,
                                    const std::array<double, kMovementCount>& volumes,
                                    double uTurns) {
  const ApproachInput& approach = intersection.approaches[a];
  const HcmApproachInput& hcm = HcmInputOf(intersection).approaches[a];
  hcm7::ApproachInput input;
  input.entryLanes = EntryLaneCount(approach.lanes);
  input.circulatingLanes = hcm.circulatingLanes.value_or(kDefaultCirculatingLanes);
  input.exitingLanes = hcm.exitingLanes.value_or(kDefaultExitingLanes);
  input.laneAssignment = HcmLaneAssignment(intersection, a);
  // Passed on as it is, without a default: a share the file does not give stays unset for the
  // method to see.
  input.leftLaneShare = hcm.leftLaneShare;
  input.bypass = hcm.bypass.value_or(hcm7::Bypass::kNone);
  input.heavyVehicleShare = HcmHeavyVehicleShare(intersection, a);
  input.pedestrians = approach.pedestrians;
  input.volumes.uTurn = uTurns;
  input.volumes.left = volumes[GYROCAP_LEFT];
  input.volumes.through = volumes[GYROCAP_THROUGH];
  input.volumes.right = volumes[GYROCAP_RIGHT];
  return input;
}

// Maps by name, so the two enums may number their values differently. The return after the switch
// is reached only by a value that is none of the enumerators; a new lane kind needs its own case
// or it would show as an entry lane.
LaneKind KindOf(hcm7::LaneKind lane) {
  switch (lane) {
    case hcm7::LaneKind::kEntry:
      return LaneKind::kEntry;
    case hcm7::LaneKind::kLeft:
      return LaneKind::kLeft;
    case hcm7::LaneKind::kRight:
      return LaneKind::kRight;
    case hcm7::LaneKind::kBypass:
      return LaneKind::kBypass;
  }
  return LaneKind::kEntry;
}

// Works like KindOf; a value outside the enumerators becomes a through movement.
Movement MovementOf(hcm7::Movement movement) {
  switch (movement) {
    case hcm7::Movement::kUTurn:
      return Movement::kUTurn;
    case hcm7::Movement::kLeft:
      return Movement::kLeft;
    case hcm7::Movement::kThrough:
      return Movement::kThrough;
    case hcm7::Movement::kRight:
      return Movement::kRight;
  }
  return Movement::kThrough;
}

std::vector<FlowPartResult> PartsOf(const hcm7::FlowParts& parts) {
  std::vector<FlowPartResult> results;
  for (const hcm7::FlowPart& part : parts) {
    results.push_back({part.approach, MovementOf(part.movement), part.flowPce});
  }
  return results;
}

// Copies one lane and works out the capacity with pedestrians itself: 1000 PCE/h with a factor of
// 0.9 gives 900. The heavy-vehicle factor is the approach's, so each of its lanes carries the same
// one.
LaneResult LaneOf(const hcm7::LaneResult& lane, double heavyVehicleFactor) {
  LaneResult result;
  result.lane = KindOf(lane.lane);
  result.yields = lane.yields;
  result.flowPce = lane.flowPce;
  result.flowVeh = lane.flowVeh;
  result.capacityPce = lane.capacityPce;
  result.pedestrianFactor = lane.pedestrianFactor;
  result.capacityWithPedestriansPce = lane.capacityPce * lane.pedestrianFactor;
  result.heavyVehicleFactor = heavyVehicleFactor;
  result.capacityVeh = lane.capacityVeh;
  result.saturation = lane.volumeToCapacity;
  result.controlDelay = lane.controlDelay;
  result.levelOfService = LevelOfServiceOf(lane.levelOfService);
  result.queue95 = lane.queue95;
  return result;
}

// The approach in the terms the FHWA results use: capacity and flow of the
// entry lanes in PCE/h (a bypass apart), the highest v/c and the longest
// queue of any lane, the approach's delay.
void Summarise(const hcm7::ApproachResult& approach, ApproachResult& result) {
  double capacityBase = 0.0;
  double capacity = 0.0;
  double flow = 0.0;
  double saturation = 0.0;
  double queue = 0.0;
  for (const hcm7::LaneResult& lane : approach.lanes) {
    saturation = std::max(saturation, lane.volumeToCapacity);
    queue = std::max(queue, lane.queue95);
    // A bypass has already counted for the highest v/c and the longest queue, but its capacity and
    // flow stay out of the sums. Entry lanes of 500 and 450 PCE/h with no pedestrian effect give a
    // capacity of 950, while a bypass at v/c 0.9 may still set the approach's saturation.
    // Saturation is therefore not simply entry flow over capacity.
    if (lane.lane == hcm7::LaneKind::kBypass) continue;
    capacityBase = capacityBase + lane.capacityPce;
    capacity = capacity + lane.capacityPce * lane.pedestrianFactor;
    flow = flow + lane.flowPce;
  }
  // std::max keeps the first of two when either is not a number; a lane's
  // v/c that is not a number must show.
  for (const hcm7::LaneResult& lane : approach.lanes) {
    // Only a value that is not a number differs from itself, so ordinary lanes never take these
    // branches. The test relies on IEEE comparison; compiler options that assume finite maths may
    // remove it.
    if (lane.volumeToCapacity != lane.volumeToCapacity) saturation = lane.volumeToCapacity;
    if (lane.queue95 != lane.queue95) queue = lane.queue95;
  }
  result.capacityBase = capacityBase;
  result.capacity = capacity;
  result.entryFlow = flow;
  result.saturation = saturation;
  result.queue95 = queue;
  result.controlDelay = approach.controlDelay;
  if (approach.laneAssignment) {
    result.laneAssignment = hcm7::LaneAssignmentName(*approach.laneAssignment);
  }
  // Hcm7Results adds up the traffic from these lanes, so they must be filled before it does.
  for (const hcm7::LaneResult& lane : approach.lanes) {
    result.lanes.push_back(LaneOf(lane, approach.heavyVehicleFactor));
  }
}

// The steps from the volumes to the lanes, as the method took them.
void FillWorksheet(const hcm7::ApproachResult& approach, const hcm7::ApproachInput& input,
                   LaneAssignmentSource marked, Worksheet& worksheet) {
  worksheet.heavyVehicleFactor = approach.heavyVehicleFactor;
  worksheet.heavyVehicleEquivalent = hcm7::kHeavyVehicleEquivalent;
  const auto movement = [](Movement m, double demand, double flowRate, double flowPce) {
    MovementResult result;
    result.movement = m;
    result.demand = demand;
    result.flowRate = flowRate;
    result.flowPce = flowPce;
    return result;
  };
  const hcm7::Movements& rates = approach.flowRates;
  const hcm7::Movements& pce = approach.flowsPce;
  // Each row follows one movement from the given volume through the flow rate to the PCE flow.
  // U-turns have a row of their own here, unlike in the FHWA worksheet.
  worksheet.movements = {
      movement(Movement::kUTurn, input.volumes.uTurn, rates.uTurn, pce.uTurn),
      movement(Movement::kLeft, input.volumes.left, rates.left, pce.left),
      movement(Movement::kThrough, input.volumes.through, rates.through, pce.through),
      movement(Movement::kRight, input.volumes.right, rates.right, pce.right),
  };
  worksheet.exitingFlow = approach.exitingFlow;
  worksheet.exitingFlowParts = PartsOf(approach.exitingFlowParts);
  worksheet.pedestrians = input.pedestrians;
  // The marked assignment is shown beside the one the method used. If the entry is marked
  // left-through and through-right but was evaluated as left and through-right, the worksheet
  // names the marked one and gives the source as kDeFacto.
  if (approach.designatedLaneAssignment && approach.laneAssignment) {
    worksheet.designatedLaneAssignment =
        hcm7::LaneAssignmentName(*approach.designatedLaneAssignment);
    worksheet.laneAssignmentSource = *approach.laneAssignment == *approach.designatedLaneAssignment
                                         ? marked
                                         : LaneAssignmentSource::kDeFacto;
  }
}

// Where the marked assignment of a two-lane entry comes from.
LaneAssignmentSource MarkedAssignmentSource(const IntersectionInput& intersection, int a) {
  // Asks the same sources in the same order as HcmLaneAssignment. The two must change together, or
  // the worksheet would name a source that was not used.
  if (HcmInputOf(intersection).approaches[a].laneAssignment) return LaneAssignmentSource::kGiven;
  if (LaneCodingAssignment(intersection.approaches[a].lanes)) {
    return LaneAssignmentSource::kLaneCoding;
  }
  return LaneAssignmentSource::kDefault;
}

}  // namespace

// An approach's letter and its over-capacity mark as every output has always
// given them: by the rules' level-of-service bounds and v/c >= 1. (The HCM
// library grades its lanes itself, "F" above v/c 1 whatever the delay.)
const ApproachGrading& kHcm7Grading = kRulesGrading;

// The scenario number must be a valid index into the intersection's scenarios; it is not checked
// here.
hcm7::RoundaboutInput Hcm7Input(const IntersectionInput& intersection, std::size_t scenario) {
  const ScenarioInput& volumes = intersection.scenarios[scenario];
  hcm7::RoundaboutInput input;
  for (int a = 0; a < kApproachCount; ++a) {
    input.approaches[a] = ApproachInputOf(intersection, a, volumes.volumes[a], volumes.uTurns[a]);
  }
  input.peakHourFactor = HcmInputOf(intersection).peakHourFactor.value_or(kDefaultPeakHourFactor);
  input.periodHours = intersection.periodHours;
  input.calibration = HcmInputOf(intersection).calibration;
  input.leftHandTraffic = intersection.leftHandTraffic;
  return input;
}

ScenarioResult Hcm7Results(const hcm7::RoundaboutResult& result,
                           const IntersectionInput& intersection, std::size_t scenario) {
  const ScenarioInput& input = intersection.scenarios[scenario];
  const hcm7::RoundaboutInput methodInput = Hcm7Input(intersection, scenario);
  ScenarioResult scenarioResult;
  scenarioResult.method = Method::kHcm7;
  scenarioResult.name = input.name;
  // The flows, PCE/h as the method converts them, of the approaches it
  // leaves out of the circle.
  std::array<hcm7::Movements, kApproachCount> leftOut{};
  for (int a = 0; a < kApproachCount; ++a) {
    ApproachResult& approach = scenarioResult.approaches[a];
    const hcm7::ApproachResult& evaluated = result.approaches[a];
    approach.entryLanes = EntryLaneCount(intersection.approaches[a].lanes);
    approach.circulatingFlow = evaluated.circulatingFlow;
    approach.worksheet.circulatingFlowParts = PartsOf(evaluated.circulatingFlowParts);
    const auto& volumes = input.volumes[a];
    // The rule takes three movements, so U-turns are counted with the left turns; an approach with
    // nothing but U-turns still has traffic. The volumes are the given ones, before any
    // conversion.
    approach.state = StateOf(GyrocapApproachStateOf(
        input.uTurns[a] + volumes[GYROCAP_LEFT], volumes[GYROCAP_THROUGH], volumes[GYROCAP_RIGHT],
        static_cast<std::uint8_t>(approach.entryLanes)));
    approach.absent = AbsentLeg(approach.state, intersection.approaches[a].lanes);
    // The shared rule may accept an approach that the method did not evaluate. It then becomes
    // kNotCovered, and the test further down skips it, so no empty lane results are summed up as
    // if they were real. AbsentLeg has been asked before this and so sees the state from the
    // shared rule.
    if (approach.evaluated() && !evaluated.evaluated) approach.state = ApproachState::kNotCovered;
    // An approach the method evaluated keeps zeros in leftOut. It thus adds nothing to the missing
    // flows, and its traffic starts at zero until its lanes are summed below.
    if (!evaluated.evaluated) {
      const hcm7::ApproachInput& given = methodInput.approaches[a];
      leftOut[a] = hcm7::FlowRatesPce(given.volumes, methodInput.peakHourFactor,
                                      hcm7::HeavyVehicleFactor(given.heavyVehicleShare));
    }
    const hcm7::Movements& flows = leftOut[a];
    approach.traffic = flows.uTurn + flows.left + flows.through + flows.right;
    if (!approach.evaluated()) {
      continue;
    }
    Summarise(evaluated, approach);
    FillWorksheet(evaluated, methodInput.approaches[a], MarkedAssignmentSource(intersection, a),
                  approach.worksheet);
    // Its traffic in PCE/h, the bypass's included, as the FHWA results count it.
    approach.traffic = 0.0;
    // Lanes of 300 and 350 PCE/h with a bypass of 100 give a traffic of 750, while the entry flow
    // from Summarise is 650.
    for (const LaneResult& lane : approach.lanes)
      approach.traffic = approach.traffic + lane.flowPce;
    MarkApproach(approach, kHcm7Grading);
  }
  // Needs a second loop, because the flow in front of an entry can come from an approach with a
  // higher number, whose leftOut entry must be filled first. Only left-out flows are passed in, so
  // the sum is the missing part alone.
  for (int a = 0; a < kApproachCount; ++a) {
    scenarioResult.approaches[a].missingCirculatingFlow =
        hcm7::CirculatingFlow(leftOut, a, intersection.leftHandTraffic);
  }
  scenarioResult.peakHourFactor = methodInput.peakHourFactor;
  scenarioResult.intersectionDelay = result.intersectionDelay;
  // Where the method gives no level of service, the worst letter stands in for it, while the
  // intersection delay is handed on as the method gave it.
  scenarioResult.levelOfService =
      LevelOfServiceOf(result.levelOfService.value_or(GYROCAP_WORST_LOS));
  MeasureQueues(scenarioResult, intersection);
  return scenarioResult;
}

// The method's input is built here and again inside Hcm7Results; both come from the same arguments
// and so agree.
ScenarioResult EvaluateHcm7(const IntersectionInput& intersection, std::size_t scenario) {
  return Hcm7Results(hcm7::Evaluate(Hcm7Input(intersection, scenario)), intersection, scenario);
}

}  // namespace gyrocap::tool
