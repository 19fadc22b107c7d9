#include "model/entry_lanes.h"

#include "diagnostics/warning_hook.h"
#include "gyrocap/method_rules.h"

namespace gyrocap::model {

std::uint8_t CountEntryLanes(const layout::RecordView& view, int approach) {
  using namespace layout;
  const auto element = static_cast<std::uint32_t>(approach);
  const auto lanes = [&](const SubField& type) -> unsigned {
    return view.Sub<std::uint8_t>(laneCounts, element, type);
  };
  const unsigned number = view.UInt16(intersectionNumber);

  std::uint8_t lanesByType[GYROCAP_LANE_TYPE_COUNT];
  for (std::size_t k = 0; k < kLaneTypes.size(); ++k) {
    lanesByType[k] = static_cast<std::uint8_t>(lanes(kLaneTypes[k]));
  }
  const std::uint8_t entryLanes = GyrocapEntryLaneCount(lanesByType);

  // Exclusive through lanes win; every other lane type is then ignored.
  // Without them the turn lanes, shared lanes included, make the entry.
  if (lanes(laneThru) != 0) {
    const unsigned turnLanes = lanes(laneLeft) + lanes(laneLeftThru) + lanes(laneRiteThru) +
                               lanes(laneRite) + lanes(laneLeftThruRite);
    if (turnLanes > 0) {
      diagnostics::LogWarning(
          "round_exclusivelanes",
          "Intersection #%u: Ignorning turn lanes using exclusive through lanes only.", number);
    }
  } else if (entryLanes != 0) {
    diagnostics::LogWarning("round_turnlanes",
                            "Intersection #%u: No exclusive through lanes using turn lanes.",
                            number);
  }
  return entryLanes;
}

}  // namespace gyrocap::model
