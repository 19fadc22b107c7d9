#include "results/results.h"

namespace gyrocap::tool {
namespace {

using namespace gyrocap::layout;

std::optional<double> Result(const RecordView& view, const Field& field, std::uint32_t index) {
  const double value = view.Double(field, index);
  if (value == kUndefinedResult) return std::nullopt;
  return value;
}

// Why the library left an approach undefined, from what it looks at.
std::string UndefinedReason(const RecordView& view, int approach, int entryLanes) {
  bool anyFlow = false;
  for (std::uint32_t m = 0; m < kMovementCount; ++m) {
    anyFlow = anyFlow || view.Double(movementPce, kMovementCount * approach + m) != 0.0;
  }
  if (!anyFlow) return "no traffic";
  if (entryLanes == 0) return "no entry lanes";
  if (entryLanes > 2) return "more than 2 lanes";
  return "not computed";
}

}  // namespace

int EntryLaneCount(const std::array<std::uint8_t, kLaneTypeCount>& lanes) {
  std::uint8_t throughLanes = 0;
  std::uint8_t turnLanes = 0;
  for (std::size_t k = 0; k < lanes.size(); ++k) {
    if (kLaneTypes[k].name == laneThru.name) {
      throughLanes = lanes[k];
    } else {
      turnLanes = static_cast<std::uint8_t>(turnLanes + lanes[k]);
    }
  }
  return throughLanes != 0 ? throughLanes : turnLanes;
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
    approach.capacityBase = Result(view, entryCapacityBase, index);
    approach.capacity = Result(view, entryCapacity, index);
    approach.entryFlow = Result(view, entryFlow, index);
    approach.controlDelay = Result(view, approachDelay, index);
    approach.queue95 = Result(view, movementQueueSlotsA, kMovementCount * index);
    if (approach.capacity && approach.entryFlow) {
      approach.saturation = *approach.entryFlow / *approach.capacity;
    }
    if (!approach.capacity)
      approach.undefinedReason = UndefinedReason(view, a, approach.entryLanes);
  }
  result.intersectionDelay = Result(view, intersectionDelay, 0);
  const char* los = view.TextBytes(intersectionLos);
  result.levelOfService = std::string(los, los[0] == '\0' ? 0 : 1);
  return result;
}

}  // namespace gyrocap::tool
