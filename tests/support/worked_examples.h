// The published worked examples, shared by the POSIX and Windows suites.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "record_builder.h"

namespace gyrocap::testing {

// Movement flows: eastbound with a 4 % / 2 % truck mix, westbound without.
struct MovementFlowRow {
  std::uint32_t slot;
  double volume, bicycles;
  double car, singleUnit, trailer, bicyclePce, pce;
  bool mixOn;
};

inline constexpr MovementFlowRow kMovementFlowExample[] = {
    {3, 100, 6, 94, 6, 4, 3, 107, true},    {4, 250, 10, 235, 15, 10, 5, 265, true},
    {5, 50, 0, 47, 3, 2, 0, 52, true},      {9, 50, 4, 50, 0, 0, 2, 52, false},
    {10, 300, 0, 300, 0, 0, 0, 300, false}, {11, 80, 2, 80, 0, 0, 1, 81, false},
};

inline void SetUpMovementFlowExample(Records& records, int scenario = 0) {
  records.SetVehicleMix(1, true, 0.04, 0.02);
  records.SetVehicleMix(3, false, 0.5, 0.5);  // shares are ignored while the mix is off
  for (const MovementFlowRow& row : kMovementFlowExample) {
    records.SetDouble(layout::movementVolume, row.slot, row.volume, scenario);
    records.SetDouble(layout::bicycleVolume, row.slot, row.bicycles);
  }
}

// ---- The worked intersection ----------------------------------------------
// Lane coding, flows and pedestrians of four approaches, evaluated as a whole
// for right- and left-hand traffic. The flows are volumes with the mix off and
// no bicycles, so movementPce holds them unchanged.

inline constexpr std::uint16_t kWorkedIntersectionNumber = 407;
inline constexpr double kWorkedPeriodHours = 0.25;

struct WorkedApproach {
  std::array<std::uint8_t, 6> laneCounts;  // left, leftthru, thru, ritethru, rite, leftthrurite
  std::uint8_t entryLanes;
  double left, through, right;  // PCE/h
  double pedestrians;           // pedestrians/h
};

inline constexpr WorkedApproach kWorkedApproaches[4] = {
    {{0, 1, 0, 1, 0, 0}, 2, 100, 300, 50, 50},   // northbound
    {{1, 0, 1, 0, 1, 0}, 1, 80, 400, 120, 100},  // eastbound
    {{0, 0, 0, 0, 0, 1}, 1, 60, 250, 40, 200},   // southbound
    {{0, 0, 3, 0, 0, 0}, 3, 30, 200, 90, 0},     // westbound: three lanes, undefined
};

// The warnings of one evaluation, in order: the lane warnings, then the
// lane-count warning of the one approach with more than two lanes.
struct ExpectedWarning {
  std::string_view key;
  std::string_view text;
};
inline constexpr ExpectedWarning kWorkedWarnings[] = {
    {"round_turnlanes", "Intersection #407: No exclusive through lanes using turn lanes."},
    {"round_exclusivelanes",
     "Intersection #407: Ignorning turn lanes using exclusive through lanes only."},
    {"round_turnlanes", "Intersection #407: No exclusive through lanes using turn lanes."},
    {"round_lanecount", "Intersection #407 [westbound]: More than 2 lanes.  Calculation failed."},
};

// The results of one approach with a capacity, exactly as the formulas give
// them in double precision.
struct ApproachResult {
  double circulatingFlow;    // Vc, PCE/h
  double entryCapacityBase;  // c0, PCE/h
  double entryCapacity;      // c, PCE/h
  double entryFlow;          // V, PCE/h
  double delay;              // d, s per vehicle
  double queue;              // Q95, vehicles
};

struct IntersectionResult {
  bool leftHandTraffic;
  ApproachResult approach[3];  // northbound, eastbound, southbound
  double westboundCirculatingFlow;
  double delay;  // s per vehicle
  char los;
};

inline constexpr IntersectionResult kWorkedResults[] = {
    // Right-hand traffic: d 2.2702895, 8.3973750, 6.0658437 s; average 5.8450718 s.
    {false,
     {{540, 2035.2, 2035.2, 450, 2.270289487093193, 0.8479984788286904},
      {310, 1032.6, 1022.2739999999999, 600, 8.397374971204753, 3.9648225082002435},
      {100, 1146.0, 941.7510596200001, 350, 6.0658437294831415, 1.7337572444684008}},
     480,
     5.845071826595635,
     'A'},
    // Left-hand traffic: the mirrored conflicts give other capacities.
    {true,
     {{40, 2395.2, 2395.2, 450, 1.8503792533211925, 0.6920463575529481},
      {350, 1011.0, 1000.89, 600, 8.82818109089968, 4.146846541645668},
      {570, 892.2, 814.9810839705774, 350, 7.70027077375508, 2.176642960879808}},
     410,
     6.303338635249016,
     'A'},
};

inline void SetUpWorkedIntersection(Records& records, bool leftHandTraffic, int scenario = 0) {
  records.SetUInt16(layout::intersectionNumber, kWorkedIntersectionNumber);
  records.SetDouble(layout::periodHours, 0, kWorkedPeriodHours);
  records.SetInt32(layout::leftHandTraffic, leftHandTraffic ? 1 : 0);
  for (int approach = 0; approach < 4; ++approach) {
    const WorkedApproach& a = kWorkedApproaches[approach];
    const auto& l = a.laneCounts;
    records.SetLanes(approach, {l[0], l[1], l[2], l[3], l[4], l[5]});
    records.SetVehicleMix(approach, false, 0.0, 0.0);
    records.SetVolumes(approach, a.left, a.through, a.right, scenario);
    records.SetBicycles(approach, 0, 0, 0);
    records.SetDouble(layout::pedestrianVolume, static_cast<std::uint32_t>(approach),
                      a.pedestrians);
  }
}

// ---- Entry capacity ----------------------------------------------------------

struct CapacityCase {
  const char* label;
  std::uint8_t lanes;
  double circulatingFlow;  // Vc, PCE/h
  double pedestrians;      // P, pedestrians/h
  double base;             // c0, PCE/h
  double capacity;         // c, PCE/h
};

inline constexpr CapacityCase kCapacityCases[] = {
    {"1 lane, P 50: unimpeded", 1, 400, 50, 984, 984},
    {"1 lane, P 100: flat factor", 1, 400, 100, 984, 974.16},
    {"1 lane, P 200: polynomial 0.8774360533", 1, 400, 200, 984, 863.3970764800001},
    {"1 lane, factor above 1", 1, 800, 130, 768, 771.0611865600001},
    {"1 lane, busy circle", 1, 950, 200, 687, 687},
    {"1 lane, empty circle: 0.806", 1, 0, 200, 1200, 967.2},
    {"2 lanes, polynomial 0.87871568", 2, 600, 300, 1992, 1750.40163456},
    {"2 lanes, empty circle: 0.864", 2, 0, 200, 2424, 2094.336},
    {"2 lanes, Vc 899: polynomial", 2, 899, 126, 1776.72, 1737.2131085652748},
    {"2 lanes, Vc 900: unimpeded", 2, 900, 126, 1776, 1776},
};

// A whole record for one capacity case: northbound is the entry, and the
// southbound left turners alone make its circulating flow in right-hand
// traffic.
inline void SetUpCapacityCase(Records& records, const CapacityCase& c) {
  for (int approach = 0; approach < 4; ++approach) {
    records.SetLanes(approach, {0, 0, 0, 0, 0, 0});
    records.SetVehicleMix(approach, false, 0.0, 0.0);
    records.SetVolumes(approach, 0, 0, 0);
    records.SetBicycles(approach, 0, 0, 0);
  }
  records.SetLanes(0, {0, 0, c.lanes, 0, 0, 0});
  records.SetVolumes(0, 10, 20, 30);
  records.SetDouble(layout::pedestrianVolume, 0, c.pedestrians);
  records.SetLanes(2, {0, 0, 1, 0, 0, 0});
  records.SetVolumes(2, c.circulatingFlow, 0, 0);
}

// ---- Delay and queue ---------------------------------------------------------

struct DelayCase {
  const char* label;
  double capacity;              // c, PCE/h
  double left, through, right;  // PCE/h
  double periodHours;           // T, h
  double delay;                 // d, s per vehicle
  double queue;                 // Q95, vehicles
};

inline constexpr DelayCase kDelayCases[] = {
    {"oversaturated, x 1.2", 500, 100, 400, 100, 0.25, 129.09603370785774, 22.5},
    {"x 0.508", 984, 50, 300, 150, 0.25, 7.375594778399316, 2.9548565724955376},
    {"T 1 h, x 0.75", 800, 100, 400, 100, 1.0, 17.617617995813177, 8.309518948452999},
    {"x exactly 1", 600, 100, 400, 100, 1.0, 109.92304845413264, 30.0},
};

// Northbound and eastbound of the table above evaluated together, T 0.25 h:
// flowSum 1100, flowDelaySum 81145.4176139, average 73.7685615 s, "F".
inline constexpr double kDelayExampleAverage = 73.76856146719481;

}  // namespace gyrocap::testing
