// What the HCM method reads of the intersection file beyond what every
// method reads: its section "hcm" of the intersection and of each approach,
// read by the method itself (input/input.h, InputSection).
#pragma once

#include <array>
#include <optional>

#include "gyrocap/hcm7/roundabout.h"
#include "input/input.h"

namespace gyrocap::tool {

// What the HCM method reads of an approach; each value empty where the file
// leaves it out (see the Hcm* functions for the defaults).
struct HcmApproachInput {
  std::optional<int> circulatingLanes;  // 1 or 2, in front of the entry
  std::optional<int> exitingLanes;      // 1 or 2, the exit a yielding bypass merges with
  std::optional<hcm7::LaneAssignment> laneAssignment;  // of a two-lane entry
  std::optional<double> leftLaneShare;                 // of the entry flow, 0 to 1
  std::optional<hcm7::Bypass> bypass;
  std::optional<double> heavyVehicleShare;  // fraction of the volume, 0 to 1
};

// The settings of the HCM method for the whole intersection, and each
// approach's.
struct HcmInput {
  std::optional<double> peakHourFactor;  // (0, 1]
  // A = intercept (PCE/h), B = slope (per PCE/h), from the file or from its
  // critical and follow-up headways; replaces every entry lane's model.
  std::optional<hcm7::CapacityModel> calibration;
  std::array<HcmApproachInput, kApproaches> approaches{};
};

// The key of the method's sections in the file, and their reader.
inline constexpr char kHcmInputKey[] = "hcm";
extern const InputSection kHcmInputSection;

// The HCM inputs the file gives; all empty when it gives none.
const HcmInput& HcmInputOf(const IntersectionInput& intersection);
// The same to fill in, made empty when there are none yet.
HcmInput& HcmInputOf(IntersectionInput& intersection);

// The HCM method's defaults where the file says nothing.
// The lane assignment of a two-lane entry that the lane coding says, if it
// says one: leftthru + ritethru LT,TR; left + ritethru L,TR; leftthru + rite
// LT,R; left + leftthrurite L,LTR; leftthrurite + rite LTR,R; thru 2 LT,TR.
std::optional<hcm7::LaneAssignment> LaneCodingAssignment(
    const std::array<std::uint8_t, GYROCAP_LANE_TYPE_COUNT>& lanes);
// Approach `approach`'s given lane assignment, else the lane coding's, else LT,TR.
hcm7::LaneAssignment HcmLaneAssignment(const IntersectionInput& intersection, int approach);
// Approach `approach`'s given heavy-vehicle share, else the vehicle mix's
// single-unit and trailer-truck shares together (0 when the mix is off).
double HcmHeavyVehicleShare(const IntersectionInput& intersection, int approach);

}  // namespace gyrocap::tool
