/*
 * Works on results a method has already filled in: MarkApproach grades delay, capacity and v/c,
 * MeasureQueues turns queues in vehicles into lengths, and the scenario queries pick out
 * approaches by their state. The two steps write different members and do not depend on each
 * other, but each needs the method's figures first. The remaining functions translate enums to and
 * from letters, library codes and the fixed words that outputs write.
 */
#include "results/results.h"

#include <cmath>

#include "messages/texts.h"

namespace gyrocap::tool {
namespace {

// Turns the rule's integer answer into the bool that the grading's function pointer has to return.
bool RulesOverCapacity(double saturation) { return GyrocapOverCapacity(saturation) != 0; }

}  // namespace

const ApproachGrading kRulesGrading = {GyrocapLevelOfService, GyrocapLevelOfServiceMaxDelay,
                                       RulesOverCapacity};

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
  // kNone is the character '\0', so the cast below would give a string of length one, which a test
  // for empty text would miss.
  if (level == LevelOfService::kNone) return "";
  return std::string(1, static_cast<char>(level));
}

const char* MovementName(Movement movement) {
  switch (movement) {
    case Movement::kUTurn:
      return "u_turn";
    case Movement::kLeft:
      return "left";
    case Movement::kThrough:
      return "through";
    case Movement::kRight:
      return "right";
  }
  // Reached only by a value outside the enumerators; with no default case, a compiler can warn
  // when a new movement has no name here.
  return "";
}

const char* PedestrianStepName(PedestrianStep step) {
  switch (step) {
    case PedestrianStep::kFewPedestrians:
      return "few pedestrians";
    case PedestrianStep::kBusyCircle:
      return "busy circle";
    case PedestrianStep::kFlatFactor:
      return "flat factor";
    case PedestrianStep::kPolynomial:
      return "polynomial";
  }
  return "";
}

const char* LaneAssignmentSourceName(LaneAssignmentSource source) {
  switch (source) {
    case LaneAssignmentSource::kGiven:
      return "given";
    case LaneAssignmentSource::kLaneCoding:
      return "lane coding";
    case LaneAssignmentSource::kDefault:
      return "default";
    case LaneAssignmentSource::kDeFacto:
      return "de facto";
  }
  return "";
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

const char* WarningCauseName(WarningCause cause) {
  switch (cause) {
    case WarningCause::kUnknown:
      return "";
    case WarningCause::kAnalysisPeriod:
      return "analysis period";
    case WarningCause::kLaneCoding:
      return "lane coding";
    case WarningCause::kEntryLanes:
      return "entry lanes";
  }
  return "";
}

bool AbsentLeg(ApproachState state, const std::array<std::uint8_t, kLaneTypeCount>& lanes) {
  if (state != ApproachState::kNoTraffic) return false;
  for (const std::uint8_t count : lanes) {
    // One coded lane of whatever type makes the leg exist, even with no traffic on it.
    if (count != 0) return false;
  }
  return true;
}

// Never gives kNotCovered, which the library's states do not have: a method sets that one itself.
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
      // Takes the English text directly, not the chosen language's, because programs read it.
      return TextOf(Text::kReasonNotCovered).english;
    case ApproachState::kEvaluated:
      break;
  }
  return "";
}

int EntryLaneCount(const std::array<std::uint8_t, kLaneTypeCount>& lanes) {
  return GyrocapEntryLaneCount(lanes.data());
}

const LaneResult* CriticalLane(const ApproachResult& approach) {
  const LaneResult* critical = nullptr;
  for (const LaneResult& lane : approach.lanes) {
    // A comparison with NaN is false, so without this test a NaN lane would be passed over, or,
    // standing first, would hide a higher v/c after it.
    if (std::isnan(lane.saturation)) return &lane;
    // Strictly greater keeps the first of equals: of 0.7, 0.9 and 0.9 the second lane is returned.
    // The pointer leads into approach.lanes and holds only while that vector is unchanged.
    if (critical == nullptr || lane.saturation > critical->saturation) critical = &lane;
  }
  return critical;
}

void MarkApproach(ApproachResult& approach, const ApproachGrading& grading) {
  // An approach not evaluated keeps the marks it came with, by default no level and both flags
  // false.
  if (!approach.evaluated()) return;
  if (approach.controlDelay)
    approach.levelOfService = LevelOfServiceOf(grading.levelOfService(*approach.controlDelay));
  // The first operand asks whether there is a capacity, not whether it is nonzero, so a capacity
  // of 0 still reaches the rule.
  approach.noCapacity = approach.capacity && GyrocapEntryUnserved(*approach.capacity) != 0;
  // Needs noCapacity from the line above: an entry that serves nothing is over capacity even when
  // it has no v/c.
  approach.overCapacity =
      approach.noCapacity || (approach.saturation && grading.overCapacity(*approach.saturation));
}

namespace {

QueueLength QueueAgainst(std::optional<double> vehicles, std::optional<double> storage,
                         const IntersectionInput& intersection) {
  QueueLength queue;
  queue.unit = intersection.lengthUnit();
  // Without a queue the length stays none, not 0, and the mark below stays false.
  if (vehicles) queue.length = *vehicles * intersection.spacing();
  queue.storage = storage;
  // Strictly longer: 4 vehicles at a spacing of 25 make 100, which still fits a storage of 100; 5
  // make 125 and are over.
  queue.overStorage = queue.length && storage && *queue.length > *storage;
  return queue;
}

}  // namespace

void MeasureQueues(ScenarioResult& result, const IntersectionInput& intersection) {
  // Leaves queueLength empty throughout, which tells "not asked for" from a queue measured without
  // a length.
  if (!intersection.QueueLengthsShown()) return;
  for (int a = 0; a < kApproachCount; ++a) {
    ApproachResult& approach = result.approaches[a];
    const std::optional<double> storage = intersection.approaches[a].storageLength;
    // Has to come before the lanes, since their loop adds to the overStorage set here.
    approach.queueLength = QueueAgainst(approach.queue95, storage, intersection);
    for (LaneResult& lane : approach.lanes) {
      // Each lane is held against the approach's whole storage length, which is not shared out
      // between lanes.
      lane.queueLength = QueueAgainst(lane.queue95, storage, intersection);
      // Only ever adds the mark: one lane over storage marks the approach, and a later lane that
      // fits does not clear it.
      approach.queueLength->overStorage =
          approach.queueLength->overStorage || lane.queueLength->overStorage;
    }
  }
}

std::vector<int> ScenarioResult::ExcludedApproaches() const {
  std::vector<int> excluded;
  for (int a = 0; a < kApproachCount; ++a) {
    const ApproachResult& approach = approaches[a];
    // An approach without traffic is not evaluated either, but takes nothing out of the circle, so
    // it is not listed.
    if (!approach.evaluated() && approach.state != ApproachState::kNoTraffic) {
      excluded.push_back(a);
    }
  }
  return excluded;
}

double ScenarioResult::ExcludedTraffic() const {
  double traffic = 0.0;
  // With 120 PCE/h on an approach without an entry lane and 300 on one with too many, the sum is
  // 420; 0 when none is excluded.
  for (const int a : ExcludedApproaches()) traffic = traffic + approaches[a].traffic;
  return traffic;
}

std::vector<int> ScenarioResult::OptimisticApproaches() const {
  std::vector<int> optimistic;
  for (int a = 0; a < kApproachCount; ++a) {
    // An exact test against the default of 0.0, so the smallest flow left out counts.
    if (approaches[a].evaluated() && approaches[a].missingCirculatingFlow != 0.0) {
      optimistic.push_back(a);
    }
  }
  return optimistic;
}

// Also true when no approach has traffic, so it does not by itself mean that traffic was left out.
bool ScenarioResult::NoApproachEvaluated() const {
  for (const ApproachResult& approach : approaches) {
    if (approach.evaluated()) return false;
  }
  return true;
}

}  // namespace gyrocap::tool
