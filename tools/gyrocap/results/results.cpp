#include "results/results.h"

#include "gyrocap/method_rules.h"

namespace gyrocap::tool {
namespace {

using namespace gyrocap::layout;

// The intersection's delay is undefined when no approach carried traffic.
std::optional<double> Result(const RecordView& view, const Field& field, std::uint32_t index) {
  const double value = view.Double(field, index);
  if (value == kUndefinedResult) return std::nullopt;
  return value;
}

}  // namespace

const char* MethodName(Method method) { return method == Method::kHcm7 ? "hcm7" : "fhwa"; }

const char* MethodTitle(Method method) { return method == Method::kHcm7 ? "HCM 7" : "FHWA"; }

int EntryLaneCount(const std::array<std::uint8_t, kLaneTypeCount>& lanes) {
  return GyrocapEntryLaneCount(lanes.data());
}

ScenarioResult ReadResults(const RecordView& view, const IntersectionInput& intersection,
                           std::size_t scenario, unsigned warnings) {
  ScenarioResult result;
  result.name = intersection.scenarios[scenario].name;
  result.warnings = warnings;
  for (int a = 0; a < kApproaches; ++a) {
    ApproachResult& approach = result.approaches[a];
    const auto index = static_cast<std::uint32_t>(a);
    approach.entryLanes = EntryLaneCount(intersection.approaches[a].lanes);
    approach.circulatingFlow = view.Double(circulatingFlow, index);
    const GyrocapApproachState state =
        GyrocapApproachStateOf(view.Double(movementPce, GyrocapSlot(a, GYROCAP_LEFT)),
                               view.Double(movementPce, GyrocapSlot(a, GYROCAP_THROUGH)),
                               view.Double(movementPce, GyrocapSlot(a, GYROCAP_RIGHT)),
                               static_cast<std::uint8_t>(approach.entryLanes));
    if (state != GYROCAP_APPROACH_EVALUATED) {
      approach.undefinedReason = GyrocapApproachStateText(state);
      continue;
    }
    // An evaluated approach's values are what they are, even should one
    // happen to equal the undefined value.
    approach.capacityBase = view.Double(entryCapacityBase, index);
    approach.capacity = view.Double(entryCapacity, index);
    approach.entryFlow = view.Double(entryFlow, index);
    approach.controlDelay = view.Double(approachDelay, index);
    approach.queue95 = view.Double(movementQueueSlotsA, GyrocapSlot(a, GYROCAP_LEFT));
    approach.saturation = GyrocapDegreeOfSaturation(*approach.entryFlow, *approach.capacity);
    approach.levelOfService = std::string(1, GyrocapLevelOfService(*approach.controlDelay));
  }
  result.intersectionDelay = Result(view, intersectionDelay, 0);
  const char* los = view.TextBytes(intersectionLos);
  result.levelOfService = std::string(los, los[0] == '\0' ? 0 : 1);
  return result;
}

}  // namespace gyrocap::tool
