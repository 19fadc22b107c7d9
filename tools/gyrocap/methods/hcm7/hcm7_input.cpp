// Reading the HCM method's sections of the intersection file, checked
// value by value as the reader checks the rest.
#include "methods/hcm7/hcm7_input.h"

#include <string>
#include <utility>

#include "input/input_node.h"
#include "messages/texts.h"

namespace gyrocap::tool {
namespace {

using Node = InputNode;

// A lane assignment must agree with the lane coding: a one-lane entry has
// none, and where the turn lanes say one, the file may not say another.
void CheckLaneAssignment(const Node& hcm, const ApproachInput& approach,
                         const HcmApproachInput& given, const std::string& lanesPath) {
  // Without a given assignment there is nothing to contradict; HcmLaneAssignment then goes by the
  // lane coding or the default.
  if (!given.laneAssignment) return;
  const Node node = hcm.Child("lane_assignment");
  const std::string givenName = hcm7::LaneAssignmentName(*given.laneAssignment);
  const int entryLanes = GyrocapEntryLaneCount(approach.lanes.data());
  // Any count but two is refused, so none or three as well as one. Only the wording differs: one
  // lane has its own text, other counts are put in as a number.
  if (entryLanes != 2) {
    const std::string count = entryLanes == 1
                                  ? Say(Text::kInputOneEntryLane)
                                  : Say(Text::kInputEntryLanes, {std::to_string(entryLanes)});
    node.Fail(Say(Text::kInputAssignmentOneLane,
                  {givenName, lanesPath, LaneCodingText(approach.lanes), count}));
  }
  const auto coded = LaneCodingAssignment(approach.lanes);
  // Two exclusive through lanes say no lane assignment of their own.
  const bool turnLanesSayOne = coded && approach.lanes[GYROCAP_LANE_THRU_OFFSET] == 0;
  // A coding that says no assignment accepts any given one. One left-through and one right lane
  // allow only that pair, but two through lanes also allow, say, left and through-right, although
  // LaneCodingAssignment has an answer for them.
  if (turnLanesSayOne && *coded != *given.laneAssignment) {
    const std::string codedName = hcm7::LaneAssignmentName(*coded);
    node.Fail(Say(Text::kInputAssignmentContradicts,
                  {givenName, lanesPath, LaneCodingText(approach.lanes), codedName, codedName}));
  }
}

// Each key is optional. A missing one leaves its field unset, and the defaults are filled in later
// by Hcm7Input and the two lookups at the end of this file, so "not given" can still be told from
// "given as the default".
void ReadHcmApproach(const Node& node, int a, IntersectionInput& intersection,
                     const std::string& lanesPath) {
  node.ExpectObject({"circulating_lanes", "exiting_lanes", "lane_assignment", "left_lane_share",
                     "bypass", "heavy_vehicle_share"});
  HcmApproachInput& hcm = HcmInputOf(intersection).approaches[a];
  // Pointers to the two fields let both keys share one check and one error text.
  for (const auto& [key, target] : {std::pair{"circulating_lanes", &hcm.circulatingLanes},
                                    std::pair{"exiting_lanes", &hcm.exitingLanes}}) {
    if (!node.Has(key)) continue;
    const Node count = node.Child(key);
    const std::string meaning = Say(Text::kInputCirculatingLanes);
    const std::uint64_t lanes = count.WholeNumber(meaning, 2);
    // Zero is a whole number too, so it needs a refusal of its own.
    if (lanes == 0) count.Fail(Say(Text::kInputOutOfRange, {"0", meaning}));
    *target = static_cast<int>(lanes);
  }
  if (node.Has("lane_assignment")) {
    const Node assignment = node.Child("lane_assignment");
    const std::string expected = Say(Text::kInputAssignments);
    const std::string text = assignment.Text(expected);
    // An unknown name parses to an empty value, which is how the test below notices it; the error
    // then quotes the text as given.
    hcm.laneAssignment = hcm7::ParseLaneAssignment(text);
    if (!hcm.laneAssignment) {
      assignment.Fail(Say(Text::kInputUnknownAssignment, {text, expected}));
    }
  }
  if (node.Has("left_lane_share")) {
    hcm.leftLaneShare = node.Child("left_lane_share").Share(Say(Text::kInputLeftLaneShare));
  }
  if (node.Has("bypass")) {
    const Node bypass = node.Child("bypass");
    const std::string expected = Say(Text::kInputBypasses);
    const std::string text = bypass.Text(expected);
    hcm.bypass = hcm7::ParseBypass(text);
    if (!hcm.bypass) bypass.Fail(Say(Text::kInputUnknownBypass, {text, expected}));
  }
  if (node.Has("heavy_vehicle_share")) {
    hcm.heavyVehicleShare = node.Child("heavy_vehicle_share").Share(Say(Text::kInputShare));
  }
  // Comes last because it compares the assignment just read with the approach's lane coding.
  CheckLaneAssignment(node, intersection.approaches[a], hcm, lanesPath);
}

// Either {intercept, slope} or {critical_headway_s, follow_up_headway_s}.
hcm7::CapacityModel ReadCalibration(const Node& node) {
  node.ExpectObject({"intercept", "slope", "critical_headway_s", "follow_up_headway_s"});
  const bool byModel = node.Has("intercept") || node.Has("slope");
  const bool byHeadways = node.Has("critical_headway_s") || node.Has("follow_up_headway_s");
  const std::string expected = Say(Text::kInputCalibrationForms);
  // Equal flags mean that both forms were used or neither. An intercept with a follow-up headway
  // sets both and gets the "both" text; an empty object sets neither and gets the "none" text.
  if (byModel == byHeadways) {
    node.Fail(Say(byModel ? Text::kInputCalibrationBoth : Text::kInputCalibrationNone, {expected}));
  }
  const char* first = byModel ? "intercept" : "critical_headway_s";
  const char* second = byModel ? "slope" : "follow_up_headway_s";
  // One key is enough to choose the form, so the other may still be missing: a slope alone chooses
  // the first form and is refused for want of an intercept.
  for (const char* key : {first, second}) {
    if (!node.Has(key)) node.Fail(Say(Text::kInputCalibrationMissing, {key, expected}));
  }
  if (byModel) {
    return {node.Child("intercept").Number(Say(Text::kInputIntercept), 0.0, true),
            node.Child("slope").Number(Say(Text::kInputSlope))};
  }
  const std::string headway = Say(Text::kInputHeadway);
  const double critical = node.Child("critical_headway_s").Number(headway, 0.0, true);
  const double followUp = node.Child("follow_up_headway_s").Number(headway, 0.0, true);
  // Headways are turned into a capacity model at once, so HcmInput stores one kind of calibration
  // whichever form the file used.
  return hcm7::CalibratedCapacityModel(critical, followUp);
}

void ReadHcm(const Node& node, IntersectionInput& intersection) {
  HcmInput& hcm = HcmInputOf(intersection);
  node.ExpectObject({"peak_hour_factor", "calibration"});
  if (node.Has("peak_hour_factor")) {
    const Node factor = node.Child("peak_hour_factor");
    const std::string meaning = Say(Text::kInputPeakHourFactor);
    hcm.peakHourFactor = factor.Number(meaning, 0.0, true);
    // The upper bound is tested here, apart from the limit passed to Number; a factor of exactly
    // 1.0 is accepted.
    if (*hcm.peakHourFactor > 1.0) {
      factor.Fail(Say(Text::kInputOutOfRange, {factor.value().dump(), meaning}));
    }
  }
  if (node.Has("calibration")) hcm.calibration = ReadCalibration(node.Child("calibration"));
}

}  // namespace

// Ties the key to the two readers, one for the intersection's section and one for an approach's.
// HcmInputOf stores the values under the same key.
const InputSection kHcmInputSection = {kHcmInputKey, ReadHcm, ReadHcmApproach};

// Reads without inserting: an intersection with no HCM values gives one shared empty object,
// static so that the reference outlives the call. Otherwise the reference points into the
// intersection and lasts no longer than its entry. A value of another type under this key would
// make the cast throw.
const HcmInput& HcmInputOf(const IntersectionInput& intersection) {
  static const HcmInput kNone;
  const auto found = intersection.methodInputs.find(kHcmInputKey);
  if (found == intersection.methodInputs.end()) return kNone;
  return std::any_cast<const HcmInput&>(found->second);
}

// Chosen for an intersection that is not const, and creates the entry on first use. Later calls
// find it filled and keep it, so ReadHcm and ReadHcmApproach add to one object in whichever order
// they run.
HcmInput& HcmInputOf(IntersectionInput& intersection) {
  std::any& inputs = intersection.methodInputs[kHcmInputKey];
  if (!inputs.has_value()) inputs = HcmInput{};
  return std::any_cast<HcmInput&>(inputs);
}

std::optional<hcm7::LaneAssignment> LaneCodingAssignment(
    const std::array<std::uint8_t, kLaneTypeCount>& lanes) {
  using hcm7::LaneAssignment;
  // Exclusive through lanes are settled first: two of them give left-through and through-right,
  // any other number gives no assignment. The pairs below therefore only meet codings without such
  // a lane.
  if (lanes[GYROCAP_LANE_THRU_OFFSET] != 0) {
    if (lanes[GYROCAP_LANE_THRU_OFFSET] == 2) return LaneAssignment::kLeftThroughAndThroughRight;
    return std::nullopt;
  }
  // Exactly one lane of each of two lane types, and nothing else.
  struct Pair {
    unsigned first, second;
    LaneAssignment assignment;
  };
  constexpr Pair kPairs[] = {
      {GYROCAP_LANE_LEFT_THRU_OFFSET, GYROCAP_LANE_RITE_THRU_OFFSET,
       LaneAssignment::kLeftThroughAndThroughRight},
      {GYROCAP_LANE_LEFT_OFFSET, GYROCAP_LANE_RITE_THRU_OFFSET,
       LaneAssignment::kLeftAndThroughRight},
      {GYROCAP_LANE_LEFT_THRU_OFFSET, GYROCAP_LANE_RITE_OFFSET,
       LaneAssignment::kLeftThroughAndRight},
      {GYROCAP_LANE_LEFT_OFFSET, GYROCAP_LANE_LEFT_THRU_RITE_OFFSET,
       LaneAssignment::kLeftAndLeftThroughRight},
      {GYROCAP_LANE_LEFT_THRU_RITE_OFFSET, GYROCAP_LANE_RITE_OFFSET,
       LaneAssignment::kLeftThroughRightAndRight},
  };
  // The whole array must match, not just the two types of the pair. One left and one through-right
  // lane fit the second pair, while two left-through lanes fit none, because each type is expected
  // once.
  for (const Pair& pair : kPairs) {
    bool matches = true;
    for (unsigned k = 0; k < kLaneTypeCount; ++k) {
      const unsigned expected = k == pair.first || k == pair.second ? 1 : 0;
      matches = matches && lanes[k] == expected;
    }
    if (matches) return pair.assignment;
  }
  return std::nullopt;
}

// The file's own assignment wins, then the lane coding, then the default. An assignment is
// returned for a one-lane entry too.
hcm7::LaneAssignment HcmLaneAssignment(const IntersectionInput& intersection, int a) {
  const ApproachInput& approach = intersection.approaches[a];
  if (const auto& given = HcmInputOf(intersection).approaches[a].laneAssignment) return *given;
  return LaneCodingAssignment(approach.lanes)
      .value_or(hcm7::LaneAssignment::kLeftThroughAndThroughRight);
}

// What counts is whether a share was given, not its size: a given 0 wins over the vehicle mix.
// Without one, a mix of 0.05 single-unit and 0.03 trailer trucks gives 0.08, and a mix that is off
// gives 0.
double HcmHeavyVehicleShare(const IntersectionInput& intersection, int a) {
  const ApproachInput& approach = intersection.approaches[a];
  if (const auto& given = HcmInputOf(intersection).approaches[a].heavyVehicleShare) return *given;
  if (!approach.vehicleMixOn) return 0.0;
  return approach.singleUnitShare + approach.trailerTruckShare;
}

}  // namespace gyrocap::tool
