// The results of one evaluated scenario, in the terms every output reads: the
// table, the JSON, the pictures, the reserve search. Method-neutral: a method
// fills the values and says its name; the marks and explanations follow from
// the values by the rules of method_rules.h.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gyrocap/method_rules.h"
#include "gyrocap/record_layout.h"
#include "input/input.h"

namespace gyrocap::tool {

// Which method a result is of: the id of an entry of the method table
// (methods/method_table.h), which holds each method's name, texts and rules.
enum class Method { kFhwa, kHcm7 };
// Its name as the command line and JSON write it, "fhwa": the method table's
// entry's (defined with the table, which every program of the tool links),
// so that the result catalogue can write it without reaching up to it.
const char* MethodName(Method method);

// A level of service, A (best) to F, as a method grades a delay; kNone
// where it gives none (an approach not evaluated, no delay).
enum class LevelOfService : char {
  kNone = '\0',
  kA = 'A',
  kB = 'B',
  kC = 'C',
  kD = 'D',
  kE = 'E',
  kF = 'F',
};
// The level of a letter 'A' to 'F'; kNone for any other.
LevelOfService LevelOfServiceOf(char letter);
// Its letter, "A" to "F", the same in every language; empty for kNone.
std::string LevelLetter(LevelOfService level);

// A lane of an approach, where the method evaluates lane by lane: an entry
// lane (of a one-lane entry), the left or right lane of a two-lane entry, a
// right-turn bypass.
enum class LaneKind { kEntry, kLeft, kRight, kBypass };
// "entry", "left", "right", "bypass", as JSON and CSV name them.
const char* LaneKindName(LaneKind kind);

// A 95th-percentile queue as a length (vehicles times the queue spacing),
// against the storage of its approach, in the intersection's length unit.
struct QueueLength {
  LengthUnit unit = LengthUnit::kFeet;
  std::optional<double> length;   // none where there is no queue (not evaluated)
  std::optional<double> storage;  // none where the file gives no storage length
  // Longer than its storage: the queue backs up beyond the room it has.
  bool overStorage = false;
};

// A movement of an approach on the worksheet: the U-turn (HCM only), left,
// through and right.
enum class Movement { kUTurn, kLeft, kThrough, kRight };
// "u_turn", "left", "through", "right", as JSON and CSV name them.
const char* MovementName(Movement movement);

// One movement of an approach on the worksheet, from the demand to its flow
// in PCE/h; each step none where the method has no such step.
struct MovementResult {
  Movement movement = Movement::kThrough;
  std::optional<double> demand;    // veh/h, as given
  std::optional<double> flowRate;  // veh/h, the peak 15 minutes' (HCM: V / PHF)
  // FHWA: the parts of its flow in PCE/h by vehicle class; the trucks none
  // where the approach's vehicle mix is off.
  std::optional<double> carPce;
  std::optional<double> singleUnitPce;
  std::optional<double> trailerPce;
  std::optional<double> bicyclePce;
  std::optional<double> flowPce;  // PCE/h, what the method adds up
};

// One movement's flow in a conflicting flow: which movement of which
// approach, in PCE/h.
struct FlowPartResult {
  int approach = 0;
  Movement movement = Movement::kThrough;
  double flowPce = 0.0;
};

// Which test of the FHWA method's pedestrian impedance decided an entry's
// capacity: few pedestrians, a busy circle, the flat factor, the polynomial.
enum class PedestrianStep { kFewPedestrians, kBusyCircle, kFlatFactor, kPolynomial };
// "few pedestrians", "busy circle", "flat factor", "polynomial", as JSON
// and CSV write it.
const char* PedestrianStepName(PedestrianStep step);

// Where the lane assignment of a two-lane HCM entry comes from: the file's
// `lane_assignment`, the lane coding, the method's default; or the de facto
// assignment drivers make of the marked one.
enum class LaneAssignmentSource { kGiven, kLaneCoding, kDefault, kDeFacto };
// "given", "lane coding", "default", "de facto".
const char* LaneAssignmentSourceName(LaneAssignmentSource source);

// The steps from the demand to the capacity that a reviewer checks, of one
// approach; each none where the method has no such step.
struct Worksheet {
  std::optional<double> heavyVehicleFactor;      // HCM: f_HV
  std::optional<double> heavyVehicleEquivalent;  // HCM: E_T, PCE per heavy vehicle
  std::vector<MovementResult> movements;
  std::vector<FlowPartResult> circulatingFlowParts;
  std::optional<double> exitingFlow;  // HCM: PCE/h, against a yielding bypass
  std::vector<FlowPartResult> exitingFlowParts;
  std::string designatedLaneAssignment;  // HCM, two lanes: as marked
  std::optional<LaneAssignmentSource> laneAssignmentSource;
  std::optional<double> pedestrians;       // p/h across the entry
  std::optional<double> pedestrianFactor;  // FHWA: capacity over base capacity
  std::optional<PedestrianStep> pedestrianStep;
};

// One lane of an approach, where the method evaluates lane by lane (HCM).
struct LaneResult {
  LaneKind lane = LaneKind::kEntry;
  bool yields = true;
  double flowPce = 0.0;                     // PCE/h
  double flowVeh = 0.0;                     // veh/h
  double capacityPce = 0.0;                 // PCE/h, before the pedestrian impedance
  double pedestrianFactor = 1.0;            // f_ped
  double capacityWithPedestriansPce = 0.0;  // PCE/h, after it
  double heavyVehicleFactor = 1.0;          // f_HV
  double capacityVeh = 0.0;                 // veh/h, after both
  double saturation = 0.0;                  // v/c
  double controlDelay = 0.0;                // s per vehicle
  LevelOfService levelOfService = LevelOfService::kNone;
  double queue95 = 0.0;  // vehicles
  // Where the file asks for queue lengths; against the approach's storage.
  std::optional<QueueLength> queueLength;
};

// Whether an approach was evaluated, and if not why: the states of the rules
// (method_rules.h), by which both methods decide, and one more of a method's
// own, for an approach the rules would evaluate but whose geometry the method
// does not cover.
enum class ApproachState {
  kEvaluated,
  kNoTraffic,
  kNoEntryLane,
  kTooManyLanes,
  kNotCovered,
};
ApproachState StateOf(GyrocapApproachState state);
// No lane coded and no traffic: a leg the intersection does not have.
bool AbsentLeg(ApproachState state, const std::array<std::uint8_t, kLaneTypeCount>& lanes);
// Why an approach was not evaluated, in English as JSON and CSV write it:
// "no traffic", ..., "not covered by the method"; the empty
// text for an evaluated one.
const char* ApproachStateText(ApproachState state);

struct ApproachResult {
  int entryLanes = 0;
  std::optional<double> circulatingFlow;  // PCE/h
  std::optional<double> capacityBase;     // PCE/h, before the pedestrian impedance
  std::optional<double> capacity;         // PCE/h, after it
  std::optional<double> entryFlow;        // PCE/h
  std::optional<double> saturation;       // v/c; +infinity when the capacity is 0 or below
  std::optional<double> controlDelay;     // s per vehicle
  std::optional<double> queue95;          // vehicles
  // The control delay graded on the method's level-of-service scale; none
  // when the approach was not evaluated.
  LevelOfService levelOfService = LevelOfService::kNone;
  // More traffic arrives than the entry can take, by the method's rule.
  bool overCapacity = false;
  // A capacity of zero or below: the entry serves nothing (and is over
  // capacity too).
  bool noCapacity = false;
  // The approach's traffic, PCE/h, the three movements summed; what leaves
  // the circle when the approach is not evaluated.
  double traffic = 0.0;
  // PCE/h of the approaches not evaluated that would pass in front of this
  // entry were they evaluated: what its circulating flow leaves out.
  double missingCirculatingFlow = 0.0;
  // No lane coded and no traffic: a leg the intersection does not have.
  bool absent = false;
  // Why not, when the approach was not evaluated: then every result but the
  // circulating flow is empty.
  ApproachState state = ApproachState::kEvaluated;
  // HCM: its lanes (entry lanes left to right, then the bypass) and the lane
  // assignment in effect on a two-lane entry; an HCM approach's capacity and
  // flow are its entry lanes' sums in PCE/h, its v/c and queue the highest of
  // its lanes'.
  std::vector<LaneResult> lanes;
  std::string laneAssignment;
  // Where the file asks for queue lengths: the approach's queue (an HCM
  // approach's longest lane's) against its storage; over storage when any
  // of its lanes is.
  std::optional<QueueLength> queueLength;
  // The steps that lead to the figures above, for the worksheet.
  Worksheet worksheet;

  [[nodiscard]] bool evaluated() const { return state == ApproachState::kEvaluated; }
};

// The lane whose v/c is the approach's, where the method goes lane by lane:
// the lane of highest v/c (one whose v/c is not a number before any), the
// first of equals; none for an approach without lanes.
const LaneResult* CriticalLane(const ApproachResult& approach);

// One line the library wrote into the run log, and what caused it.
// What of the input caused a warning of the library.
enum class WarningCause { kUnknown, kAnalysisPeriod, kLaneCoding, kEntryLanes };
// "analysis period", "lane coding", "entry lanes", as JSON names them; empty
// when not known.
const char* WarningCauseName(WarningCause cause);

struct LibraryWarning {
  std::string text;  // the line as the library wrote it, its prefix included
  // The approach whose input caused it; -1 for the whole intersection (the
  // analysis period) or when it is not known.
  int approach = -1;
  WarningCause cause = WarningCause::kUnknown;
};

struct ScenarioResult {
  Method method = Method::kFhwa;
  std::string name;
  std::array<ApproachResult, kApproachCount> approaches;
  std::optional<double> intersectionDelay;                // s per vehicle
  LevelOfService levelOfService = LevelOfService::kNone;  // as the method gave it
  std::optional<double> peakHourFactor;                   // HCM: PHF
  unsigned warnings = 0;                                  // the library's count
  std::vector<LibraryWarning> warningLines;
  // False when the run log could not be written or read back: then the
  // count and the lines say nothing, not that there was no warning.
  bool warningsKnown = true;

  // Approaches with traffic that were not evaluated, and their traffic in
  // PCE/h: it is missing from the other entries' circulating flows.
  [[nodiscard]] std::vector<int> ExcludedApproaches() const;
  [[nodiscard]] double ExcludedTraffic() const;
  [[nodiscard]] bool NoApproachEvaluated() const;
  // Evaluated approaches whose circulating flow leaves traffic out.
  [[nodiscard]] std::vector<int> OptimisticApproaches() const;
};

// The entry lane count the library derives from the lanes by lane type.
int EntryLaneCount(const std::array<std::uint8_t, kLaneTypeCount>& lanes);

// How a method grades an approach from its figures: its level-of-service
// scale and its rule for over capacity (each method's in its table entry).
struct ApproachGrading {
  // The level 'A' to 'F' of a control delay, s/veh.
  char (*levelOfService)(double delay);
  // The largest delay of level 'A' to 'E', s/veh; +infinity for 'F'.
  double (*levelOfServiceMaxDelay)(char letter);
  // Whether an entry with this v/c is over capacity.
  bool (*overCapacity)(double saturation);
};

// The grading of the rules (method_rules.h): the level-of-service bounds
// and v/c >= 1.
extern const ApproachGrading kRulesGrading;

// Fills an approach's level of service and marks from its delay, capacity
// and v/c, by the method's grading.
void MarkApproach(ApproachResult& approach, const ApproachGrading& grading);

// Gives every queue of the scenario as a length and marks those longer than
// their approach's storage, where the file asks for queue lengths
// (IntersectionInput::QueueLengthsShown); for any method.
void MeasureQueues(ScenarioResult& result, const IntersectionInput& intersection);

}  // namespace gyrocap::tool
