#include "results/results.h"

#include "messages/texts.h"

namespace gyrocap::tool {
namespace {

using namespace gyrocap::layout;

// A result as the library wrote it; nothing where it left the field undefined.
std::optional<double> Result(const RecordView& view, const Field& field, std::uint32_t index) {
  const double value = view.Double(field, index);
  if (value == kUndefinedResult) return std::nullopt;
  return value;
}

}  // namespace

const char* MethodName(Method method) { return method == Method::kHcm7 ? "hcm7" : "fhwa"; }

const char* MethodTitle(Method method) { return method == Method::kHcm7 ? "HCM 7" : "FHWA"; }

LevelOfService LevelOfServiceOf(char letter) {
  switch (letter) {
    case 'A':
      return LevelOfService::kA;
    case 'B':
      return LevelOfService::kB;
    case 'C':
      return LevelOfService::kC;
    case 'D':
      return LevelOfService::kD;
    case 'E':
      return LevelOfService::kE;
    case 'F':
      return LevelOfService::kF;
    default:
      return LevelOfService::kNone;
  }
}

std::string LevelLetter(LevelOfService level) {
  if (level == LevelOfService::kNone) return "";
  return std::string(1, static_cast<char>(level));
}

const char* LaneKindName(LaneKind kind) {
  switch (kind) {
    case LaneKind::kEntry:
      return "entry";
    case LaneKind::kLeft:
      return "left";
    case LaneKind::kRight:
      return "right";
    case LaneKind::kBypass:
      return "bypass";
  }
  return "";
}

bool AbsentLeg(ApproachState state, const std::array<std::uint8_t, kLaneTypeCount>& lanes) {
  if (state != ApproachState::kNoTraffic) return false;
  for (const std::uint8_t count : lanes) {
    if (count != 0) return false;
  }
  return true;
}

ApproachState StateOf(GyrocapApproachState state) {
  switch (state) {
    case GYROCAP_APPROACH_NO_TRAFFIC:
      return ApproachState::kNoTraffic;
    case GYROCAP_APPROACH_NO_ENTRY_LANE:
      return ApproachState::kNoEntryLane;
    case GYROCAP_APPROACH_TOO_MANY_LANES:
      return ApproachState::kTooManyLanes;
    case GYROCAP_APPROACH_EVALUATED:
      break;
  }
  return ApproachState::kEvaluated;
}

const char* ApproachStateText(ApproachState state) {
  switch (state) {
    case ApproachState::kNoTraffic:
      return GyrocapApproachStateText(GYROCAP_APPROACH_NO_TRAFFIC);
    case ApproachState::kNoEntryLane:
      return GyrocapApproachStateText(GYROCAP_APPROACH_NO_ENTRY_LANE);
    case ApproachState::kTooManyLanes:
      return GyrocapApproachStateText(GYROCAP_APPROACH_TOO_MANY_LANES);
    case ApproachState::kNotCovered:
      return TextOf(Text::kReasonNotCovered).english;
    case ApproachState::kEvaluated:
      break;
  }
  return "";
}

int EntryLaneCount(const std::array<std::uint8_t, kLaneTypeCount>& lanes) {
  return GyrocapEntryLaneCount(lanes.data());
}

void MarkApproach(ApproachResult& approach) {
  if (!approach.evaluated()) return;
  if (approach.controlDelay)
    approach.levelOfService = LevelOfServiceOf(GyrocapLevelOfService(*approach.controlDelay));
  approach.noCapacity = approach.capacity && GyrocapEntryUnserved(*approach.capacity) != 0;
  approach.overCapacity = approach.noCapacity ||
                          (approach.saturation && GyrocapOverCapacity(*approach.saturation) != 0);
}

namespace {

QueueLength QueueAgainst(std::optional<double> vehicles, std::optional<double> storage,
                         const IntersectionInput& intersection) {
  QueueLength queue;
  queue.unit = intersection.lengthUnit();
  if (vehicles) queue.length = *vehicles * intersection.spacing();
  queue.storage = storage;
  queue.overStorage = queue.length && storage && *queue.length > *storage;
  return queue;
}

}  // namespace

void MeasureQueues(ScenarioResult& result, const IntersectionInput& intersection) {
  if (!intersection.QueueLengthsShown()) return;
  for (int a = 0; a < kApproaches; ++a) {
    ApproachResult& approach = result.approaches[a];
    const std::optional<double> storage = intersection.approaches[a].storageLength;
    approach.queueLength = QueueAgainst(approach.queue95, storage, intersection);
    for (LaneResult& lane : approach.lanes) {
      lane.queueLength = QueueAgainst(lane.queue95, storage, intersection);
      approach.queueLength->overStorage =
          approach.queueLength->overStorage || lane.queueLength->overStorage;
    }
  }
}

std::vector<int> ScenarioResult::ExcludedApproaches() const {
  std::vector<int> excluded;
  for (int a = 0; a < kApproaches; ++a) {
    const ApproachResult& approach = approaches[a];
    if (!approach.evaluated() && approach.state != ApproachState::kNoTraffic) {
      excluded.push_back(a);
    }
  }
  return excluded;
}

double ScenarioResult::ExcludedTraffic() const {
  double traffic = 0.0;
  for (const int a : ExcludedApproaches()) traffic = traffic + approaches[a].traffic;
  return traffic;
}

std::vector<int> ScenarioResult::OptimisticApproaches() const {
  std::vector<int> optimistic;
  for (int a = 0; a < kApproaches; ++a) {
    if (approaches[a].evaluated() && approaches[a].missingCirculatingFlow != 0.0) {
      optimistic.push_back(a);
    }
  }
  return optimistic;
}

bool ScenarioResult::NoApproachEvaluated() const {
  for (const ApproachResult& approach : approaches) {
    if (approach.evaluated()) return false;
  }
  return true;
}

std::vector<LibraryWarning> AttributeWarnings(const IntersectionInput& intersection,
                                              const ScenarioResult& result,
                                              const std::vector<std::string>& logLines) {
  std::vector<LibraryWarning> expected;
  if (!GyrocapStandardPeriod(intersection.periodHours)) {
    expected.push_back({"", -1, "analysis period"});
  }
  for (int a = 0; a < kApproaches; ++a) {
    if (GyrocapLaneCodingNoteOf(intersection.approaches[a].lanes.data()) !=
        GYROCAP_LANE_CODING_AS_GIVEN) {
      expected.push_back({"", a, "lane coding"});
    }
  }
  for (int a = 0; a < kApproaches; ++a) {
    if (result.approaches[a].state == ApproachState::kTooManyLanes) {
      expected.push_back({"", a, "entry lanes"});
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
  for (int a = 0; a < kApproaches; ++a) {
    ApproachResult& approach = result.approaches[a];
    const auto index = static_cast<std::uint32_t>(a);
    approach.entryLanes = EntryLaneCount(intersection.approaches[a].lanes);
    approach.circulatingFlow = view.Double(circulatingFlow, index);
    const double left = view.Double(movementPce, GyrocapSlot(a, GYROCAP_LEFT));
    const double through = view.Double(movementPce, GyrocapSlot(a, GYROCAP_THROUGH));
    const double right = view.Double(movementPce, GyrocapSlot(a, GYROCAP_RIGHT));
    approach.traffic = right + through + left;
    approach.state = StateOf(GyrocapApproachStateOf(
        left, through, right, static_cast<std::uint8_t>(approach.entryLanes)));
    approach.absent = AbsentLeg(approach.state, intersection.approaches[a].lanes);
    if (!approach.evaluated()) continue;
    // An evaluated approach's values are what they are, even should one
    // happen to equal the undefined value.
    approach.capacityBase = view.Double(entryCapacityBase, index);
    approach.capacity = view.Double(entryCapacity, index);
    approach.entryFlow = view.Double(entryFlow, index);
    approach.controlDelay = view.Double(approachDelay, index);
    approach.queue95 = view.Double(movementQueueSlotsA, GyrocapSlot(a, GYROCAP_LEFT));
    approach.saturation = GyrocapDegreeOfSaturation(*approach.entryFlow, *approach.capacity);
    MarkApproach(approach);
  }
  // The flows of approaches that do not load the circle, in front of each entry.
  const int leftHand = view.Int32(leftHandTraffic) != 0 ? 1 : 0;
  for (int a = 0; a < kApproaches; ++a) {
    std::uint32_t slots[GYROCAP_CONFLICTING_MOVEMENT_COUNT];
    GyrocapConflictingSlots(a, leftHand, slots);
    double missing = 0.0;
    for (const std::uint32_t slot : slots) {
      const auto lanes = static_cast<std::uint8_t>(result.approaches[slot / kMovements].entryLanes);
      if (GyrocapEntryLanesCovered(lanes) == 0) missing = missing + view.Double(movementPce, slot);
    }
    result.approaches[a].missingCirculatingFlow = missing;
  }
  result.intersectionDelay = Result(view, intersectionDelay, 0);
  result.levelOfService = LevelOfServiceOf(view.TextBytes(intersectionLos)[0]);
  result.warningLines = AttributeWarnings(intersection, result, logLines);
  MeasureQueues(result, intersection);
  return result;
}

}  // namespace gyrocap::tool
