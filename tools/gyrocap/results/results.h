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
  // PCE/h: the approach's traffic when its entry lane count keeps it out of
  // the other entries' circulating flows (0 lanes, or more than 2); empty
  // when it drives into the circle.
  std::optional<double> leftOutFlow;
};

struct ScenarioResult {
  std::string name;
  std::array<ApproachResult, kApproaches> approaches;
  std::optional<double> intersectionDelay;  // s per vehicle
  std::string levelOfService;
  unsigned warnings = 0;
  // The lines the library appended to its log in this scenario's call, as
  // written, without their line ends.
  std::vector<std::string> warningLines;
};

// The entry lane count the library derives from the lanes by lane type.
int EntryLaneCount(const std::array<std::uint8_t, kLaneTypeCount>& lanes);

// The scenario's results as the library wrote them. Whether an approach was
// evaluated, and its v/c, follow the library's own rules (method_rules.h).
ScenarioResult ReadResults(const layout::RecordView& view, const IntersectionInput& intersection,
                           std::size_t scenario, unsigned warnings);

}  // namespace gyrocap::tool
