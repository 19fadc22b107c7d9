#include "methods/left_out.h"

#include <functional>

#include "methods/hcm7/hcm7_evaluation.h"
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

// Whether the two lanes of an entry share a movement, so that the left
// lane's share of the entry flow decides the lanes' flows; with L,TR and
// LT,R each movement keeps to its lane.
bool SharesAMovement(hcm7::LaneAssignment assignment) {
  switch (assignment) {
    case hcm7::LaneAssignment::kLeftAndThroughRight:
    case hcm7::LaneAssignment::kLeftThroughAndRight:
      return false;
    case hcm7::LaneAssignment::kLeftThroughAndThroughRight:
    case hcm7::LaneAssignment::kLeftAndLeftThroughRight:
    case hcm7::LaneAssignment::kLeftThroughRightAndRight:
      break;
  }
  return true;
}

// The lane assignments of approach `a` in effect over the scenarios: the
// designated one, or the one its drivers make of it by the flows (de facto
// lanes), in the order first met. Mirrored for left-hand traffic, an
// assignment shares a movement exactly when its mirror image does, so the
// right-hand terms answer for both.
std::vector<hcm7::LaneAssignment> AssignmentsInEffect(const IntersectionInput& intersection,
                                                      int a) {
  std::vector<hcm7::LaneAssignment> assignments;
  const auto add = [&assignments](hcm7::LaneAssignment assignment) {
    for (const hcm7::LaneAssignment met : assignments) {
      if (met == assignment) return;
    }
    assignments.push_back(assignment);
  };
  for (std::size_t s = 0; s < intersection.scenarios.size(); ++s) {
    const hcm7::RoundaboutInput input = Hcm7Input(intersection, s);
    const hcm7::ApproachInput& approach = input.approaches[a];
    const hcm7::Movements flows =
        hcm7::FlowRatesPce(approach.volumes, input.peakHourFactor,
                           hcm7::HeavyVehicleFactor(approach.heavyVehicleShare));
    add(hcm7::DeFactoLaneAssignment(approach.laneAssignment,
                                    hcm7::EntryMovements(flows, approach.bypass)));
  }
  if (assignments.empty()) add(HcmLaneAssignment(intersection, a));
  return assignments;
}

// The HCM keys the file gives an approach that cannot take effect there,
// each with its approach and why: `exiting_lanes` without a yielding bypass
// to merge with the exit, `left_lane_share` where no two lanes share a
// movement. A file may keep them for a variant, so they are named, not
// refused.
void AddIneffectiveHcmKeys(const IntersectionInput& intersection, Language language,
                           std::vector<std::string>& notes) {
  for (int a = 0; a < kApproachCount; ++a) {
    const HcmApproachInput& hcm = HcmInputOf(intersection).approaches[a];
    const std::string name = ApproachName(a, language);
    if (hcm.exitingLanes && hcm.bypass.value_or(hcm7::Bypass::kNone) != hcm7::Bypass::kYielding) {
      notes.push_back(Say(language, Text::kLeftOutExitingLanes, {name}));
    }
    if (!hcm.leftLaneShare) continue;
    if (EntryLaneCount(intersection.approaches[a].lanes) != 2) {
      notes.push_back(Say(language, Text::kLeftOutLeftLaneShareLanes, {name}));
      continue;
    }
    bool shared = false;
    std::string names;
    for (const hcm7::LaneAssignment assignment : AssignmentsInEffect(intersection, a)) {
      shared = shared || SharesAMovement(assignment);
      names += (names.empty() ? "" : " / ") + std::string(hcm7::LaneAssignmentName(assignment));
    }
    if (!shared) {
      notes.push_back(Say(language, Text::kLeftOutLeftLaneShareAssignment, {name, names}));
    }
  }
}

}  // namespace

std::vector<std::string> LeftOutInputs(const IntersectionInput& intersection, Method method,
                                       Language language) {
  std::vector<std::string> leftOut;
  for (const Input& input : kInputs) {
    if (input.leftOutBy == method && input.given(intersection)) {
      leftOut.push_back(Say(language, input.words));
    }
  }
  switch (method) {
    case Method::kFhwa:
      break;
    case Method::kHcm7:
      AddIneffectiveHcmKeys(intersection, language, leftOut);
      break;
  }
  return leftOut;
}

}  // namespace gyrocap::tool
