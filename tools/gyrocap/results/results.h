// The results of one evaluated scenario, read back from the host record, in
// the terms of the table and the JSON output.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gyrocap/record_layout.h"
#include "input/input.h"

namespace gyrocap::tool {

// The methods the tool evaluates by: the FHWA method of the host library and
// the HCM 7th-edition method of the tool's own library.
enum class Method { kFhwa, kHcm7 };
inline constexpr std::array kMethods = {Method::kFhwa, Method::kHcm7};
// "fhwa" and "hcm7", as the command line and the JSON write them.
const char* MethodName(Method method);
// "FHWA" and "HCM 7", for people.
const char* MethodTitle(Method method);

// One lane of an approach, where the method evaluates lane by lane (HCM).
struct LaneResult {
  std::string lane;  // "entry", "left", "right" or "bypass"
  bool yields = true;
  double flowPce = 0.0;       // PCE/h
  double flowVeh = 0.0;       // veh/h
  double capacityPce = 0.0;   // PCE/h, before the pedestrian impedance
  double capacityVeh = 0.0;   // veh/h, after it
  double saturation = 0.0;    // v/c
  double controlDelay = 0.0;  // s per vehicle
  std::string levelOfService;
  double queue95 = 0.0;  // vehicles
};

struct ApproachResult {
  int entryLanes = 0;
  std::optional<double> circulatingFlow;  // PCE/h
  std::optional<double> capacityBase;     // PCE/h, before the pedestrian impedance
  std::optional<double> capacity;         // PCE/h, after it
  std::optional<double> entryFlow;        // PCE/h
  std::optional<double> saturation;       // v/c; +infinity when the capacity is 0 or below
  std::optional<double> controlDelay;     // s per vehicle
  std::optional<double> queue95;          // vehicles
  // Empty when the approach was evaluated; else why not, and every result
  // but the circulating flow is empty.
  std::string undefinedReason;
  // The approach's level of service by its delay. HCM: its lanes (entry
  // lanes left to right, then the bypass) and the lane assignment in effect
  // on a two-lane entry; an HCM approach's capacity and flow are its entry
  // lanes' sums in PCE/h, its v/c and queue the highest of its lanes'.
  std::vector<LaneResult> lanes;
  std::string laneAssignment;
  std::string levelOfService;
};

struct ScenarioResult {
  Method method = Method::kFhwa;
  std::string name;
  std::array<ApproachResult, kApproaches> approaches;
  std::optional<double> intersectionDelay;  // s per vehicle
  std::string levelOfService;
  unsigned warnings = 0;
};

// The entry lane count the library derives from the lanes by lane type.
int EntryLaneCount(const std::array<std::uint8_t, kLaneTypeCount>& lanes);

// The scenario's results as the library wrote them. Whether an approach was
// evaluated, and its v/c, follow the library's own rules (method_rules.h).
ScenarioResult ReadResults(const layout::RecordView& view, const IntersectionInput& intersection,
                           std::size_t scenario, unsigned warnings);

}  // namespace gyrocap::tool
