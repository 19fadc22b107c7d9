#include "methods/left_out.h"

#include <functional>

namespace gyrocap::tool {
namespace {

struct Input {
  const char* words;
  Method leftOutBy;
  std::function<bool(const IntersectionInput&)> given;
};

bool AnyApproach(const IntersectionInput& intersection,
                 const std::function<bool(const ApproachInput&)>& test) {
  for (const ApproachInput& approach : intersection.approaches) {
    if (test(approach)) return true;
  }
  return false;
}

bool AnyUTurns(const IntersectionInput& intersection) {
  for (const ScenarioInput& scenario : intersection.scenarios) {
    for (double uTurns : scenario.uTurns) {
      if (uTurns != 0.0) return true;
    }
  }
  return false;
}

// Each input as the file gives it: what the FHWA method has no term for,
// and what the HCM vehicle method has no term for.
const Input kInputs[] = {
    {"U-turns", Method::kFhwa, AnyUTurns},
    {"peak hour factor", Method::kFhwa,
     [](const IntersectionInput& i) { return i.hcm.peakHourFactor.has_value(); }},
    {"capacity calibration", Method::kFhwa,
     [](const IntersectionInput& i) { return i.hcm.calibration.has_value(); }},
    {"bypass lanes", Method::kFhwa,
     [](const IntersectionInput& i) {
       return AnyApproach(i, [](const ApproachInput& a) {
         return a.hcm.bypass.value_or(hcm7::Bypass::kNone) != hcm7::Bypass::kNone;
       });
     }},
    {"circulating and exiting lanes", Method::kFhwa,
     [](const IntersectionInput& i) {
       return AnyApproach(i, [](const ApproachInput& a) {
         return a.hcm.circulatingLanes.has_value() || a.hcm.exitingLanes.has_value();
       });
     }},
    {"lane assignments and lane shares", Method::kFhwa,
     [](const IntersectionInput& i) {
       return AnyApproach(i, [](const ApproachInput& a) {
         return a.hcm.laneAssignment.has_value() || a.hcm.leftLaneShare.has_value();
       });
     }},
    {"HCM heavy-vehicle shares", Method::kFhwa,
     [](const IntersectionInput& i) {
       return AnyApproach(
           i, [](const ApproachInput& a) { return a.hcm.heavyVehicleShare.has_value(); });
     }},
    {"bicycles", Method::kHcm7,
     [](const IntersectionInput& i) {
       return AnyApproach(i, [](const ApproachInput& a) {
         for (double bicycles : a.bicycles) {
           if (bicycles != 0.0) return true;
         }
         return false;
       });
     }},
};

}  // namespace

std::vector<std::string> LeftOutInputs(const IntersectionInput& intersection, Method method) {
  std::vector<std::string> leftOut;
  for (const Input& input : kInputs) {
    if (input.leftOutBy == method && input.given(intersection)) leftOut.push_back(input.words);
  }
  return leftOut;
}

}  // namespace gyrocap::tool
