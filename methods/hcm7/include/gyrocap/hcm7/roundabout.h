// The HCM 7th-edition roundabout method (Chapter 22, with the capacity
// calibration of its Section 4), lane by lane.
//
// One call evaluates one scenario:
//
//   gyrocap::hcm7::RoundaboutInput input;          // geometry, volumes, settings
//   input.approaches[gyrocap::hcm7::kNorthbound].volumes = {30, 105, 210, 50};
//   ...
//   const gyrocap::hcm7::RoundaboutResult result = gyrocap::hcm7::Evaluate(input);
//
// Evaluate runs the steps below in the manual's order, each for all four
// approaches before the next (the lanes' pedestrian factors, step 5, are
// taken with their flows, before the capacities); each step is also a pure
// function of its own, so that every equation can be checked alone.
// Flows and capacities are PCE/h unless a name ends in Veh (veh/h); volumes
// are veh/h; delays s/veh; queues vehicles; the analysis period hours.
//
// Outcomes for values outside the method's range, all without a stop or a
// trap (IEEE double arithmetic, nothing clamped unless said here):
// - A lane whose capacity in veh/h is zero, below zero or not a number is
//   unserved: v/c, delay and queue are +infinity and its level is "F".
// - A lane whose capacity is +infinity (a bypass that does not yield) has
//   v/c 0, no delay and no queue.
// - A flow of +infinity exceeds every capacity, an infinite one included:
//   the lane's v/c, delay and queue are +infinity and its level is "F", as
//   they are against a finite capacity. (A bypass that does not yield keeps
//   v/c 0 and no delay: it meets no conflict at any flow.) In a
//   flow-weighted average the parts of unbounded flow outweigh the others:
//   the average is the plain mean of their delays.
// - An analysis period that is not above 0 h makes every delay and queue
//   not a number.
// - A delay or v/c that is not a number grades "F".
// - Volumes, shares and the peak hour factor are used as given: a value
//   that is not a number or infinite carries into the results.
// - An approach whose entry lane count is not 1 or 2, whose circulating or
//   exiting lane count is not 1 or 2, or whose lane assignment or bypass is
//   not one of the enumerators is not evaluated: no lanes, no delay, and its
//   traffic does not load the circle (as in the FHWA method).
// - An approach without flow has its lanes, but no approach delay; an
//   intersection without flow has no delay. A lane without flow adds
//   nothing to an average, not even an infinite delay.
// - The two-lane pedestrian factor is 1 from 2760 PCE/h on, where its
//   divisor vanishes; a bypass lane is not impeded by pedestrians.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

namespace gyrocap::hcm7 {

// Approaches by direction of travel: northbound traffic enters at the south
// leg. In right-hand traffic the leg upstream of approach j (whose traffic
// passes j's entry first) is that of approach (j + 1) mod 4.
enum Approach : int { kNorthbound = 0, kEastbound = 1, kSouthbound = 2, kWestbound = 3 };
inline constexpr int kApproachCount = 4;

// The four movements of one approach: volumes in veh/h or flows in PCE/h.
struct Movements {
  double uTurn = 0.0;
  double left = 0.0;
  double through = 0.0;
  double right = 0.0;
};

// A movement of an approach, as the parts of a conflicting flow name it.
enum class Movement { kUTurn, kLeft, kThrough, kRight };

// The flow of one movement of one approach in a sum of conflicting flows.
struct FlowPart {
  int approach = kNorthbound;  // whose movement
  Movement movement = Movement::kThrough;
  double flowPce = 0.0;  // PCE/h
};

// Up to N values of T held in place, in the order they were added. The
// places beyond size() are not constructed: a result that is made for every
// evaluation does not fill what it may never use.
template <typename T, std::size_t N>
class InPlace {
 public:
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
  static constexpr std::size_t kMost = N;

  // Provided, so that even a value-initialized one (`{}`) is not zero-filled.
  InPlace() {}  // NOLINT(modernize-use-equals-default)

  // A value beyond N is not kept.
  void push_back(const T& value) {
    if (size_ < N) places_[size_++].value = value;
  }
  [[nodiscard]] std::size_t size() const { return size_; }
  [[nodiscard]] bool empty() const { return size_ == 0; }
  [[nodiscard]] const T& operator[](std::size_t k) const { return places_[k].value; }
  [[nodiscard]] T& operator[](std::size_t k) { return places_[k].value; }
  [[nodiscard]] const T* begin() const { return &places_[0].value; }
  [[nodiscard]] const T* end() const { return begin() + size_; }
  [[nodiscard]] T* begin() { return &places_[0].value; }
  [[nodiscard]] T* end() { return begin() + size_; }

 private:
  union Place {
    Place() {}  // left unconstructed until push_back
    T value;
  };
  std::array<Place, N> places_;
  std::size_t size_ = 0;
};

// The parts of a conflicting flow in the order they are added, held in
// place: the circulating flow has six, the exiting flow three.
class FlowParts : public InPlace<FlowPart, 6> {
 public:
  static constexpr std::size_t kMostParts = kMost;
};

// The lane assignment of a two-lane entry, left lane first (as written
// "L,TR"); in left-hand traffic the same words, so that "L,TR" has the
// left-turn lane on the kerb side.
enum class LaneAssignment {
  kLeftAndThroughRight,         // L,TR
  kLeftThroughAndRight,         // LT,R
  kLeftThroughAndThroughRight,  // LT,TR
  kLeftAndLeftThroughRight,     // L,LTR
  kLeftThroughRightAndRight,    // LTR,R
};

enum class Bypass {
  kNone,
  kYielding,     // yields to the exiting stream it merges with
  kNonYielding,  // has its own lane on the exit: no conflict, no delay
};

// A lane of the results: the only lane of a one-lane entry, the left or the
// right lane of a two-lane entry, or the bypass lane.
enum class LaneKind { kEntry, kLeft, kRight, kBypass };

// The texts of the enumerators, as the input and the outputs write them:
// "L,TR" ...; "none", "yielding", "nonyielding"; "entry", "left", "right",
// "bypass". The parse functions take exactly these texts.
const char* LaneAssignmentName(LaneAssignment assignment);
const char* BypassName(Bypass bypass);
const char* LaneKindName(LaneKind lane);
// "u_turn", "left", "through", "right".
const char* MovementName(Movement movement);
std::optional<LaneAssignment> ParseLaneAssignment(std::string_view text);
std::optional<Bypass> ParseBypass(std::string_view text);

// Capacity c = A · e^(−B · v) of one lane against a conflicting flow v.
struct CapacityModel {
  double intercept = 0.0;  // A, PCE/h
  double slope = 0.0;      // B, per PCE/h
};

struct ApproachInput {
  int entryLanes = 1;        // 1 or 2; 0: a leg without entry
  int circulatingLanes = 1;  // 1 or 2, in front of the entry
  int exitingLanes = 1;      // 1 or 2: the exit lanes a yielding bypass merges with
  LaneAssignment laneAssignment = LaneAssignment::kLeftThroughAndThroughRight;  // two lanes
  std::optional<double> leftLaneShare;  // of the entry flow, 0–1; default by assignment
  Bypass bypass = Bypass::kNone;        // takes every right turn (left turn in left-hand traffic)
  double heavyVehicleShare = 0.0;       // P_T, fraction of the volume
  double pedestrians = 0.0;             // crossing the entry, p/h
  Movements volumes;                    // veh/h
};

struct RoundaboutInput {
  std::array<ApproachInput, kApproachCount> approaches{};
  double peakHourFactor = 1.0;  // PHF, (0, 1]
  double periodHours = 0.25;    // T, h
  // Replaces the models of all entry lanes when set; a bypass keeps its own.
  std::optional<CapacityModel> calibration;
  bool leftHandTraffic = false;  // clockwise circulation
};

struct LaneResult {
  LaneKind lane = LaneKind::kEntry;
  bool yields = true;             // false: a non-yielding bypass, capacity +infinity
  double flowPce = 0.0;           // PCE/h
  double flowVeh = 0.0;           // veh/h
  double capacityPce = 0.0;       // PCE/h, before the pedestrian impedance
  double pedestrianFactor = 1.0;  // f_ped; 1 for a bypass
  double capacityVeh = 0.0;       // veh/h, after it
  double volumeToCapacity = 0.0;  // v/c
  double controlDelay = 0.0;      // s/veh
  char levelOfService = 'F';
  double queue95 = 0.0;  // vehicles, 95th percentile
};

// The lanes of one approach: at most two entry lanes and a bypass, held in
// place, so that an evaluation allocates nothing. A lane beyond kMostLanes
// cannot arise from an approach's input (one or two entry lanes, one bypass
// at most) and is not kept.
class LaneResults : public InPlace<LaneResult, 3> {
 public:
  static constexpr std::size_t kMostLanes = kMost;
};

struct ApproachResult {
  bool evaluated = false;
  double circulatingFlow = 0.0;                  // PCE/h, in front of the entry
  std::optional<double> exitingFlow;             // PCE/h, against a yielding bypass
  std::optional<LaneAssignment> laneAssignment;  // two lanes: the one in effect (de facto)
  // The steps that lead to the lanes, for a worksheet; set when evaluated.
  double heavyVehicleFactor = 1.0;  // f_HV
  Movements flowRates;              // veh/h, V / PHF
  Movements flowsPce;               // PCE/h, every movement, the bypass's included
  FlowParts circulatingFlowParts;   // what circulatingFlow adds up
  FlowParts exitingFlowParts;       // what exitingFlow adds up
  // Two lanes: the assignment as marked, of which laneAssignment is the
  // de facto one drivers make of it.
  std::optional<LaneAssignment> designatedLaneAssignment;
  LaneResults lanes;                   // entry lanes left to right, then bypass
  std::optional<double> controlDelay;  // s/veh, flow-weighted over the lanes
  std::optional<char> levelOfService;  // by delay alone
};

struct RoundaboutResult {
  // Each approach by its own member initializers, not zero-filled first
  // (as `{}` would): a result is made at every evaluation.
  std::array<ApproachResult, kApproachCount> approaches;
  std::optional<double> intersectionDelay;  // s/veh, flow-weighted over the approaches
  std::optional<char> levelOfService;       // by delay alone
};

// The whole method for one scenario.
RoundaboutResult Evaluate(const RoundaboutInput& input);

// ---- Step 1: flow rates in PCE/h ---------------------------------------

inline constexpr double kHeavyVehicleEquivalent = 2.0;  // E_T, PCE per heavy vehicle

// f_HV = 1 / (1 + P_T (E_T − 1)), E_T = 2.
double HeavyVehicleFactor(double heavyVehicleShare);
// v_pce = (V / PHF) / f_HV, movement by movement.
Movements FlowRatesPce(const Movements& volumes, double peakHourFactor, double heavyVehicleFactor);
// The same from the flow rates V / PHF already taken.
Movements FlowRatesPce(const Movements& flowRates, double heavyVehicleFactor);
// V / PHF, movement by movement: the flow rates of the peak 15 minutes, veh/h.
Movements FlowRates(const Movements& volumes, double peakHourFactor);

// ---- Step 2: conflicting flows (right-hand traffic) ---------------------
// Left-hand traffic is evaluated as the mirror image: Evaluate mirrors the
// intersection (east and west legs exchanged, left and right turns
// exchanged), evaluates it and mirrors the results back.

// The circulating flow in front of approach j's entry: the U-turns of the
// downstream leg, the left turns and U-turns of the opposite leg and the
// through, left and U-turn flows of the upstream leg.
double CirculatingFlow(const std::array<Movements, kApproachCount>& flowsPce, int j);
// The same on either side of the road: left-hand traffic as the mirror image,
// as Evaluate builds it.
double CirculatingFlow(const std::array<Movements, kApproachCount>& flowsPce, int j,
                       bool leftHandTraffic);
// The exiting flow a yielding bypass of approach j merges with: everything
// leaving at the exit j's right turns take, less the bypass's own flow.
double ExitingFlow(const std::array<Movements, kApproachCount>& flowsPce, int j,
                   double bypassFlowPce);
// The movements CirculatingFlow adds, in its order; and those of the exiting
// flow of a bypass that takes all of j's right turns (which then leave
// nothing of their own in it).
FlowParts CirculatingFlowParts(const std::array<Movements, kApproachCount>& flowsPce, int j);
FlowParts ExitingFlowParts(const std::array<Movements, kApproachCount>& flowsPce, int j);
// The same, added to `parts` where they are to be kept (a fresh result's).
void AddCirculatingFlowParts(const std::array<Movements, kApproachCount>& flowsPce, int j,
                             FlowParts& parts);
void AddExitingFlowParts(const std::array<Movements, kApproachCount>& flowsPce, int j,
                         FlowParts& parts);
// The parts added in their order: CirculatingFlow is the sum of its parts.
double FlowSum(const FlowParts& parts);
// ExitingFlow from its parts already taken and j's right turns, PCE/h.
double ExitingFlow(const FlowParts& exitingFlowParts, double rightTurnsPce, double bypassFlowPce);

// ---- Step 3: entry flow by lane ------------------------------------------

// The flows that use the entry lanes: every movement, less the right turns
// when a bypass takes them.
Movements EntryMovements(const Movements& flowsPce, Bypass bypass);
double EntryFlow(const Movements& entryFlowsPce);
// The assignment drivers make of a designated one (de facto lanes).
LaneAssignment DeFactoLaneAssignment(LaneAssignment designated, const Movements& entryFlowsPce);
// The left lane's share where both lanes share movements: 0.53 for L,LTR,
// 0.47 for the others.
double DefaultLeftLaneShare(LaneAssignment assignment);
// The same on either side of the road: with left-hand traffic the mirror
// image, in which the right lane, nearest the island, takes what the left
// one takes with right-hand traffic (0.53 for the left lane of LT,TR; 0.47
// for LTR,R). What the left lane of `assignment` carries when no share is
// given.
double DefaultLeftLaneShare(LaneAssignment assignment, bool leftHandTraffic);
struct TwoLaneFlows {
  LaneAssignment assignment;  // in effect
  double left;                // PCE/h
  double right;               // PCE/h
};
TwoLaneFlows TwoLaneEntryFlows(const Movements& entryFlowsPce, LaneAssignment designated,
                               std::optional<double> leftLaneShare);

// ---- Step 4: capacity per lane in PCE/h ---------------------------------

// The model of an entry lane (kEntry for a one-lane entry, kLeft or kRight
// of a two-lane one) against 1 or 2 circulating lanes; none for other
// counts.
std::optional<CapacityModel> EntryCapacityModel(int entryLanes, int circulatingLanes,
                                                LaneKind lane);
// The model of a yielding bypass against 1 or 2 exiting lanes.
std::optional<CapacityModel> BypassCapacityModel(int exitingLanes);
// A = 3600 / t_f, B = (t_c − t_f / 2) / 3600, headways in s.
CapacityModel CalibratedCapacityModel(double criticalHeadway, double followUpHeadway);
// c = A · e^(−B · v).
double LaneCapacityPce(const CapacityModel& model, double conflictingFlowPce);

// ---- Step 5: pedestrian impedance ----------------------------------------

double OneLanePedestrianFactor(double circulatingFlowPce, double pedestrians);
double TwoLanePedestrianFactor(double circulatingFlowPce, double pedestrians);

// ---- Step 6: performance per lane, approach and intersection -------------

double FlowVeh(double flowPce, double heavyVehicleFactor);
double CapacityVeh(double capacityPce, double heavyVehicleFactor, double pedestrianFactor);
double VolumeToCapacity(double flowVeh, double capacityVeh);
double ControlDelay(double volumeToCapacity, double capacityVeh, double periodHours);
double Queue95(double volumeToCapacity, double capacityVeh, double periodHours);
// A lane: by delay, and "F" whenever v/c is above 1.
char LaneLevelOfService(double controlDelay, double volumeToCapacity);
// A yielding lane's steps from its flowPce, capacityPce and pedestrianFactor:
// flowVeh, capacityVeh, v/c, control delay, 95th-percentile queue and level,
// as the functions above give them one by one.
void YieldingLanePerformance(LaneResult& lane, double heavyVehicleFactor, double periodHours);
// An approach or the intersection: by delay alone.
char DelayLevelOfService(double controlDelay);
struct DelayAndFlow {
  double delay;  // s/veh
  double flow;   // veh/h
};
// Σ d·v / Σ v; none when Σ v is 0; the mean delay of the parts whose flow
// is +infinity when there are any.
std::optional<double> FlowWeightedDelay(std::span<const DelayAndFlow> parts);
inline std::optional<double> FlowWeightedDelay(std::initializer_list<DelayAndFlow> parts) {
  return FlowWeightedDelay(std::span(parts.begin(), parts.size()));
}
// An evaluated approach's control delay and level from its lanes' delays
// and flows in veh/h.
void ApproachDelay(ApproachResult& approach);
// The intersection's from the approaches that have a delay, each weighing
// with the flow of its lanes.
void IntersectionDelay(RoundaboutResult& result);

// The exponential used by the capacity models: the same bits on every
// platform, within an ulp or two of the true value.
double Exp(double x);

}  // namespace gyrocap::hcm7
