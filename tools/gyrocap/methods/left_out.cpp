#include "methods/left_out.h"

#include <functional>

#include "methods/hcm7/hcm7_input.h"

namespace gyrocap::tool {
namespace {

struct Input {
  Text words;  // its English text is JSON's word for the input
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

// Whether the file gives any approach an HCM input that `test` picks.
bool AnyHcmApproach(const IntersectionInput& intersection,
                    const std::function<bool(const HcmApproachInput&)>& test) {
  for (const HcmApproachInput& approach : HcmInputOf(intersection).approaches) {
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
    {Text::kLeftOutUTurns, Method::kFhwa, AnyUTurns},
    {Text::kLeftOutPeakHourFactor, Method::kFhwa,
     [](const IntersectionInput& i) { return HcmInputOf(i).peakHourFactor.has_value(); }},
    {Text::kLeftOutCalibration, Method::kFhwa,
     [](const IntersectionInput& i) { return HcmInputOf(i).calibration.has_value(); }},
    {Text::kLeftOutBypassLanes, Method::kFhwa,
     [](const IntersectionInput& i) {
       return AnyHcmApproach(i, [](const HcmApproachInput& a) {
         return a.bypass.value_or(hcm7::Bypass::kNone) != hcm7::Bypass::kNone;
       });
     }},
    {Text::kLeftOutCirculatingLanes, Method::kFhwa,
     [](const IntersectionInput& i) {
       return AnyHcmApproach(i, [](const HcmApproachInput& a) {
         return a.circulatingLanes.has_value() || a.exitingLanes.has_value();
       });
     }},
    {Text::kLeftOutLaneAssignments, Method::kFhwa,
     [](const IntersectionInput& i) {
       return AnyHcmApproach(i, [](const HcmApproachInput& a) {
         return a.laneAssignment.has_value() || a.leftLaneShare.has_value();
       });
     }},
    {Text::kLeftOutHeavyVehicles, Method::kFhwa,
     [](const IntersectionInput& i) {
       return AnyHcmApproach(
           i, [](const HcmApproachInput& a) { return a.heavyVehicleShare.has_value(); });
     }},
    {Text::kLeftOutBicycles, Method::kHcm7,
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

std::vector<std::string> LeftOutInputs(const IntersectionInput& intersection, Method method,
                                       Language language) {
  std::vector<std::string> leftOut;
  for (const Input& input : kInputs) {
    if (input.leftOutBy == method && input.given(intersection)) {
      leftOut.push_back(Say(language, input.words));
    }
  }
  return leftOut;
}

}  // namespace gyrocap::tool
