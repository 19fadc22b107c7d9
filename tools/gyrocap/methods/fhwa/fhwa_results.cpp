/*
 * Turns the record the host library has filled into a ScenarioResult and pairs the run's log lines
 * with the inputs behind them. ReadResults goes over the approaches twice: the first pass copies
 * flows and, for an evaluated approach, its capacity, delay and queue; the second splits the flow
 * in front of each entry and needs the entry lane counts of all approaches from the first.
 * AttributeWarnings runs after both, because it looks for approach states that the first pass has
 * set.
 */
#include "methods/fhwa/fhwa_results.h"

namespace gyrocap::tool {
namespace {

using namespace gyrocap::layout;

// A result as the library wrote it; nothing where it left the field undefined.
std::optional<double> Result(const RecordView& view, const Field& field, std::uint32_t index) {
  // The marker is compared exactly, so a value merely close to it still counts as a result.
  // ReadResults sends only the intersection delay through this test.
  const double value = view.Double(field, index);
  if (value == kUndefinedResult) return std::nullopt;
  return value;
}

// The tests of the method's pedestrian impedance, in the order the library
// makes them (src/model/capacity_formulas.cpp); the first that holds decides.
constexpr double kFewPedestrians = 75.0;          // p/h, up to which no impedance
constexpr double kBusyCircle = 900.0;             // PCE/h, from which no impedance
constexpr double kFlatFactorPedestrians = 125.0;  // p/h, up to which the flat factor

// All three limits are inclusive and the order matters. 75 p/h beside 1000 PCE/h gives
// kFewPedestrians, 100 p/h beside 900 PCE/h kBusyCircle, 125 p/h beside 899 PCE/h kFlatFactor and
// 126 p/h beside 899 PCE/h kPolynomial.
PedestrianStep PedestrianStepOf(double pedestrians, double circulatingFlow) {
  if (pedestrians <= kFewPedestrians) return PedestrianStep::kFewPedestrians;
  if (circulatingFlow >= kBusyCircle) return PedestrianStep::kBusyCircle;
  if (pedestrians <= kFlatFactorPedestrians) return PedestrianStep::kFlatFactor;
  return PedestrianStep::kPolynomial;
}

// Entry m here and entry m of kMovementIndex must name the same movement. ReadResults also indexes
// this table with slot % kMovementCount, so its order must be that of the slots within an
// approach.
constexpr Movement kMovements[kMovementCount] = {Movement::kLeft, Movement::kThrough,
                                                 Movement::kRight};
constexpr int kMovementIndex[kMovementCount] = {GYROCAP_LEFT, GYROCAP_THROUGH, GYROCAP_RIGHT};

// The movement flows by vehicle class as the library wrote them.
std::vector<MovementResult> MovementsOf(const RecordView& view,
                                        const IntersectionInput& intersection, std::size_t scenario,
                                        int a) {
  std::vector<MovementResult> movements;
  const bool mixOn = intersection.approaches[a].vehicleMixOn;
  for (int m = 0; m < kMovementCount; ++m) {
    const std::uint32_t slot = GyrocapSlot(a, kMovementIndex[m]);
    MovementResult movement;
    movement.movement = kMovements[m];
    // The demand is the volume from the input, while the PCE flows come from the record, so the
    // worksheet holds both ends of the conversion.
    movement.demand = intersection.scenarios[scenario].volumes[a][kMovementIndex[m]];
    movement.carPce = view.Double(movementCarVolume, slot);
    // The library writes the trucks only where the mix is on.
    if (mixOn) {
      movement.singleUnitPce = view.Double(movementSingleUnitPce, slot);
      movement.trailerPce = view.Double(movementTrailerPce, slot);
    }
    movement.bicyclePce = view.Double(movementBicyclePce, slot);
    movement.flowPce = view.Double(movementPce, slot);
    movements.push_back(movement);
  }
  return movements;
}

}  // namespace

const ApproachGrading& kFhwaGrading = kRulesGrading;

// Builds the causes the input should give, in the library's order, then pairs them with the lines
// by position. With an unusual period and a lane coding note on approach 2, two lines get
// kAnalysisPeriod and kLaneCoding for approach 2. A single line would get no cause, since its
// position no longer tells which of the two is missing.
std::vector<LibraryWarning> AttributeWarnings(const IntersectionInput& intersection,
                                              const ScenarioResult& result,
                                              const std::vector<std::string>& logLines) {
  std::vector<LibraryWarning> expected;
  if (!GyrocapStandardPeriod(intersection.periodHours)) {
    // Approach -1 stands for the whole intersection. The empty text is replaced by the log line
    // once the two lists are paired.
    expected.push_back({"", -1, WarningCause::kAnalysisPeriod});
  }
  for (int a = 0; a < kApproachCount; ++a) {
    if (GyrocapLaneCodingNoteOf(intersection.approaches[a].lanes.data()) !=
        GYROCAP_LANE_CODING_AS_GIVEN) {
      expected.push_back({"", a, WarningCause::kLaneCoding});
    }
  }
  // A loop of its own, because all lane coding notes come before the first entry lane warning; one
  // joint loop would mix the two kinds and shift the causes.
  for (int a = 0; a < kApproachCount; ++a) {
    if (result.approaches[a].state == ApproachState::kTooManyLanes) {
      expected.push_back({"", a, WarningCause::kEntryLanes});
    }
  }
  std::vector<LibraryWarning> warnings;
  const bool matched = logLines.size() == expected.size();
  for (std::size_t k = 0; k < logLines.size(); ++k) {
    LibraryWarning warning = matched ? expected[k] : LibraryWarning{};
    warning.text = logLines[k];
    warnings.push_back(warning);
  }
  return warnings;
}

ScenarioResult ReadResults(const RecordView& view, const IntersectionInput& intersection,
                           std::size_t scenario, unsigned warnings,
                           const std::vector<std::string>& logLines) {
  ScenarioResult result;
  result.name = intersection.scenarios[scenario].name;
  result.warnings = warnings;
  for (int a = 0; a < kApproachCount; ++a) {
    ApproachResult& approach = result.approaches[a];
    const auto index = static_cast<std::uint32_t>(a);
    approach.entryLanes = EntryLaneCount(intersection.approaches[a].lanes);
    approach.circulatingFlow = view.Double(circulatingFlow, index);
    const double left = view.Double(movementPce, GyrocapSlot(a, GYROCAP_LEFT));
    const double through = view.Double(movementPce, GyrocapSlot(a, GYROCAP_THROUGH));
    const double right = view.Double(movementPce, GyrocapSlot(a, GYROCAP_RIGHT));
    approach.traffic = right + through + left;
    // The state follows from the flows in the record, not from the volumes in the input.
    approach.state = StateOf(GyrocapApproachStateOf(
        left, through, right, static_cast<std::uint8_t>(approach.entryLanes)));
    approach.absent = AbsentLeg(approach.state, intersection.approaches[a].lanes);
    approach.worksheet.movements = MovementsOf(view, intersection, scenario, a);
    approach.worksheet.pedestrians = intersection.approaches[a].pedestrians;
    // An approach that is not evaluated keeps its flows, state and movements from above, but gets
    // no capacity, delay, queue or grade.
    if (!approach.evaluated()) continue;
    // An evaluated approach's values are what they are, even should one
    // happen to equal the undefined value.
    approach.capacityBase = view.Double(entryCapacityBase, index);
    approach.capacity = view.Double(entryCapacity, index);
    approach.entryFlow = view.Double(entryFlow, index);
    approach.controlDelay = view.Double(approachDelay, index);
    approach.queue95 = view.Double(movementQueueSlotsA, GyrocapSlot(a, GYROCAP_LEFT));
    // The dereferenced values must have been set just above. The pedestrian factor is worked back
    // from the two capacities: 950 over a base of 1000 gives 0.95.
    approach.saturation = GyrocapDegreeOfSaturation(*approach.entryFlow, *approach.capacity);
    approach.worksheet.pedestrianFactor = *approach.capacity / *approach.capacityBase;
    approach.worksheet.pedestrianStep =
        PedestrianStepOf(intersection.approaches[a].pedestrians, *approach.circulatingFlow);
    MarkApproach(approach, kFhwaGrading);
  }
  // The flows of approaches that do not load the circle, in front of each entry.
  const int leftHand = view.Int32(leftHandTraffic) != 0 ? 1 : 0;
  for (int a = 0; a < kApproachCount; ++a) {
    std::uint32_t slots[GYROCAP_CONFLICTING_MOVEMENT_COUNT];
    GyrocapConflictingSlots(a, leftHand, slots);
    double missing = 0.0;
    for (const std::uint32_t slot : slots) {
      // A slot number holds both approach and movement. With three movements to an approach, slot
      // 7 is approach 2 and movement 1, the through movement.
      const int from = static_cast<int>(slot / kMovementCount);
      const auto lanes = static_cast<std::uint8_t>(result.approaches[from].entryLanes);
      if (GyrocapEntryLanesCovered(lanes) == 0) {
        // Flow from an approach whose lane count is not covered is added up apart and not listed
        // as a part. With 300 and 200 PCE/h from covered approaches and 150 from another, the
        // parts are 300 and 200 and the missing flow is 150.
        missing = missing + view.Double(movementPce, slot);
        continue;
      }
      result.approaches[a].worksheet.circulatingFlowParts.push_back(
          {from, kMovements[slot % kMovementCount], view.Double(movementPce, slot)});
    }
    result.approaches[a].missingCirculatingFlow = missing;
  }
  result.intersectionDelay = Result(view, intersectionDelay, 0);
  // The first byte of the text field alone decides the letter.
  result.levelOfService = LevelOfServiceOf(view.TextBytes(intersectionLos)[0]);
  result.warningLines = AttributeWarnings(intersection, result, logLines);
  MeasureQueues(result, intersection);
  return result;
}

}  // namespace gyrocap::tool
