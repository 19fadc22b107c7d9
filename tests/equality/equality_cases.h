// The fixed set of records that both builds evaluate: the worked examples and
// a few hundred generated ones. The generator maps the raw numbers of a
// seeded std::mt19937 to values itself (the standard's distributions may
// differ between standard libraries), so both builds make the same records.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "record_builder.h"
#include "worked_examples.h"

namespace gyrocap::equality {

using testing::Records;

struct EqualityCase {
  std::string name;
  Records records;
  std::int32_t scenarioIndex = 0;
  std::uint8_t tallyBefore = 0;
};

inline constexpr int kScenarioCount = 2;
inline constexpr std::uint32_t kSeed = 20261218;
inline constexpr int kGeneratedCount = 320;

using LaneCoding =
    std::array<std::uint8_t, 6>;  // left, leftthru, thru, ritethru, rite, leftthrurite

// A record whose every host-owned byte holds a pattern, so that a build that
// touched one differs from the other, with right stamps, a log and no report.
inline Records PatternedRecords(const std::string& logName, std::uint8_t warningLevel) {
  Records records(kScenarioCount);
  records.FillPattern();
  records.SetInt32(layout::recordVersion, layout::kRecordVersion);
  records.SetInt32(layout::optionsVersion, layout::kOptionsVersion);
  records.SetText(layout::logPath, logName);
  records.SetUInt8(layout::warningLevel, warningLevel);
  records.SetUInt16(layout::intersectionNumber, 7);
  records.SetDouble(layout::periodHours, 0, 1.0);
  records.SetInt32(layout::writeReport, 0);
  records.SetInt32(layout::leftHandTraffic, 0);
  for (int approach = 0; approach < layout::kApproachCount; ++approach) {
    records.SetLanes(approach, {0, 0, 0, 0, 0, 0});
    records.SetVehicleMix(approach, false, 0.0, 0.0);
    records.SetBicycles(approach, 0, 0, 0);
    records.SetDouble(layout::pedestrianVolume, static_cast<std::uint32_t>(approach), 0.0);
    for (int scenario = 0; scenario < kScenarioCount; ++scenario) {
      records.SetVolumes(approach, 0, 0, 0, scenario);
    }
  }
  return records;
}

inline void SetLanes(Records& records, int approach, const LaneCoding& lanes) {
  records.SetLanes(approach, {lanes[0], lanes[1], lanes[2], lanes[3], lanes[4], lanes[5]});
}

inline std::vector<EqualityCase> WorkedCases() {
  std::vector<EqualityCase> cases;
  auto add = [&cases](std::string name, Records records, std::int32_t index = 0) {
    cases.push_back({std::move(name), std::move(records), index, 0});
  };

  Records flows = PatternedRecords("worked.log", 1);
  testing::SetUpMovementFlowExample(flows);
  add("worked_movement_flows", flows);
  Records flowsScenario1 = PatternedRecords("worked.log", 1);
  testing::SetUpMovementFlowExample(flowsScenario1, 1);
  add("worked_movement_flows_index_257", flowsScenario1, 257);

  for (const bool leftHand : {false, true}) {
    Records intersection = PatternedRecords("worked.log", 3);
    testing::SetUpWorkedIntersection(intersection, leftHand);
    add(leftHand ? "worked_intersection_left_hand" : "worked_intersection_right_hand",
        intersection);
  }

  // The published capacity cases, and the impedance's bounds and extremes.
  std::vector<testing::CapacityCase> capacityCases(std::begin(testing::kCapacityCases),
                                                   std::end(testing::kCapacityCases));
  for (const testing::CapacityCase extra : {
           testing::CapacityCase{"1 lane, P 75", 1, 400, 75, 0, 0},
           testing::CapacityCase{"1 lane, P 125", 1, 400, 125, 0, 0},
           testing::CapacityCase{"2 lanes, P 3000: negative factor", 2, 0, 3000, 0, 0},
           testing::CapacityCase{"1 lane, Vc 2500: negative capacity", 1, 2500, 0, 0, 0},
           testing::CapacityCase{"1 lane, just inside both bounds", 1, 899.99, 125.01, 0, 0},
       }) {
    capacityCases.push_back(extra);
  }
  int number = 0;
  for (const testing::CapacityCase& c : capacityCases) {
    Records records = PatternedRecords("capacity.log", 1);
    testing::SetUpCapacityCase(records, c);
    add("worked_capacity_" + std::to_string(number++), records);
  }

  // Delay: x exactly 1 (a one-lane entry of capacity 1200 meeting 1200
  // PCE/h), every approach undefined, and an analysis period of zero.
  Records saturated = PatternedRecords("delay.log", 1);
  testing::SetUpCapacityCase(saturated, {"saturated", 1, 0, 0, 1200, 1200});
  saturated.SetVolumes(0, 200, 800, 200);
  add("worked_delay_saturated", saturated);
  add("worked_delay_all_undefined", PatternedRecords("delay.log", 1));
  Records noPeriod = PatternedRecords("delay.log", 1);
  testing::SetUpCapacityCase(noPeriod, testing::kCapacityCases[0]);
  noPeriod.SetDouble(layout::periodHours, 0, 0.0);
  add("worked_delay_period_zero", noPeriod);
  return cases;
}

// Raw generator numbers mapped to values by hand.
class ValueSource {
 public:
  explicit ValueSource(std::uint32_t seed) : engine_(seed) {}

  std::uint32_t Below(std::uint32_t bound) { return static_cast<std::uint32_t>(engine_()) % bound; }
  bool OneIn(std::uint32_t n) { return Below(n) == 0; }
  template <typename T, std::size_t N>
  const T& From(const T (&table)[N]) {
    return table[Below(N)];
  }
  // A volume: whole, with two decimals, or zero.
  double Volume(std::uint32_t bound) {
    switch (Below(6)) {
      case 0:
        return 0.0;
      case 1:
        return static_cast<double>(Below(bound * 100)) / 100.0;
      default:
        return static_cast<double>(Below(bound));
    }
  }

 private:
  std::mt19937 engine_;
};

inline EqualityCase GeneratedCase(ValueSource& source, int number) {
  char name[32];
  std::snprintf(name, sizeof name, "generated_%03d", number);

  constexpr const char* logNames[] = {"",    "shared.log", "no_such_folder/run.log",
                                      "own", "own",        "own"};
  std::string logName = source.From(logNames);
  if (logName == "own") logName = std::string(name) + ".log";
  constexpr std::uint8_t warningLevels[] = {0, 1, 1, 1, 2, 3, 255};
  Records records = PatternedRecords(logName, source.From(warningLevels));
  records.SetUInt16(layout::intersectionNumber, static_cast<std::uint16_t>(source.Below(65536)));

  constexpr double periods[] = {1.0, 1.0, 0.25, 0.25, 0.5, 2.0, 0.0, 0.2500000001};
  records.SetDouble(layout::periodHours, 0, source.From(periods));
  constexpr std::int32_t trafficSides[] = {0, 0, 1, -1};
  records.SetInt32(layout::leftHandTraffic, source.From(trafficSides));

  constexpr std::int32_t scenarioIndexes[] = {0, 0, 1, 256, 257};
  const std::int32_t scenarioIndex = source.From(scenarioIndexes);
  const int scenario = scenarioIndex & 0xFF;

  constexpr LaneCoding codings[] = {
      {0, 0, 1, 0, 0, 0},    {0, 0, 1, 0, 0, 0},   {0, 0, 1, 0, 0, 0}, {0, 0, 2, 0, 0, 0},
      {0, 0, 2, 0, 0, 0},    {0, 1, 0, 1, 0, 0},   {0, 0, 0, 0, 0, 1}, {1, 0, 1, 0, 1, 0},
      {0, 0, 2, 0, 1, 0},    {0, 0, 3, 0, 0, 0},   {1, 1, 0, 0, 1, 0}, {0, 0, 0, 0, 0, 0},
      {200, 56, 0, 0, 0, 0}, {0, 0, 255, 0, 0, 0}, {0, 0, 0, 0, 1, 0}};
  constexpr double pedestrianTable[] = {0,   50,  74,  75,  76,  100, 124,  125,   126,
                                        130, 200, 399, 400, 401, 800, 3000, 74.99, 125.01};
  struct Shares {
    double singleUnit, trailer;
  };
  constexpr Shares shareTable[] = {{0, 0}, {0.04, 0.02}, {0.5, 0.5}, {0.1, 0.05}, {0.6, 0.7}};

  for (int approach = 0; approach < layout::kApproachCount; ++approach) {
    SetLanes(records, approach, source.From(codings));
    const bool mixOn = source.OneIn(2);
    Shares shares = source.From(shareTable);
    if (source.OneIn(3)) {
      shares = {static_cast<double>(source.Below(200)) / 1000.0,
                static_cast<double>(source.Below(200)) / 1000.0};
    }
    records.SetVehicleMix(approach, mixOn, shares.singleUnit, shares.trailer);
    const double pedestrians =
        source.OneIn(3) ? static_cast<double>(source.Below(600)) : source.From(pedestrianTable);
    records.SetDouble(layout::pedestrianVolume, static_cast<std::uint32_t>(approach), pedestrians);
    // One draw per statement: the order in which a call's arguments are
    // evaluated differs between compilers (g++ right to left, clang left to
    // right), and every build must make the same records.
    if (source.OneIn(6)) {
      records.SetVolumes(approach, 0, 0, 0, scenario);  // an approach without traffic
    } else {
      const double left = source.Volume(300);
      const double through = source.Volume(900);
      const double right = source.Volume(300);
      records.SetVolumes(approach, left, through, right, scenario);
    }
    if (source.OneIn(2)) {
      const std::uint32_t left = source.Below(20);
      const std::uint32_t through = source.Below(40);
      const std::uint32_t right = source.Below(20);
      records.SetBicycles(approach, left, through, right);
    }
  }

  // Now and then a northbound entry right at the pedestrian impedance's
  // circulating-flow bound: eastbound through alone conflicts with it.
  if (source.OneIn(8)) {
    constexpr double nearBound[] = {899.0, 900.0, 901.0, 899.5, 900.25};
    SetLanes(records, 1, {0, 0, 1, 0, 0, 0});
    records.SetVehicleMix(1, false, 0.0, 0.0);
    records.SetBicycles(1, 0, 0, 0);
    records.SetVolumes(1, 0, source.From(nearBound), 120, scenario);
    records.SetDouble(layout::movementVolume, 6, 0.0, scenario);  // southbound left
    records.SetDouble(layout::bicycleVolume, 6, 0.0);
    records.SetInt32(layout::leftHandTraffic, 0);
    records.SetDouble(layout::pedestrianVolume, 0, 200.0);
  }

  constexpr std::uint8_t tallies[] = {0, 0, 0, 250, 255};
  const std::uint8_t tallyBefore =
      source.OneIn(5) ? static_cast<std::uint8_t>(source.Below(256)) : source.From(tallies);
  return {name, std::move(records), scenarioIndex, tallyBefore};
}

inline std::vector<EqualityCase> AllCases() {
  std::vector<EqualityCase> cases = WorkedCases();
  ValueSource source(kSeed);
  for (int number = 0; number < kGeneratedCount; ++number) {
    cases.push_back(GeneratedCase(source, number));
  }
  return cases;
}

}  // namespace gyrocap::equality
