// The results of one evaluated scenario, read back from the host record, in
// the terms of the table and the JSON output.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "gyrocap/record_layout.h"
#include "input/input.h"

namespace gyrocap::tool {

// A result the library could not compute holds this value.
inline constexpr double kUndefinedResult = 3.4028234663852886e38;

struct ApproachResult {
  int entryLanes = 0;
  std::optional<double> circulatingFlow;  // PCE/h
  std::optional<double> capacityBase;     // PCE/h, before the pedestrian impedance
  std::optional<double> capacity;         // PCE/h, after it
  std::optional<double> entryFlow;        // PCE/h
  std::optional<double> saturation;       // v/c
  std::optional<double> controlDelay;     // s per vehicle
  std::optional<double> queue95;          // vehicles
  std::string undefinedReason;            // empty while the approach was evaluated
};

struct ScenarioResult {
  std::string name;
  std::array<ApproachResult, kApproaches> approaches;
  std::optional<double> intersectionDelay;  // s per vehicle
  std::string levelOfService;
  unsigned warnings = 0;
};

// The entry lane count the library derives from the lanes by lane type:
// exclusive through lanes when there are any, else all turn lanes, in 8 bits.
int EntryLaneCount(const std::array<std::uint8_t, kLaneTypeCount>& lanes);

ScenarioResult ReadResults(const layout::RecordView& view, const IntersectionInput& intersection,
                           std::size_t scenario, unsigned warnings);

}  // namespace gyrocap::tool
