#include "model/entry_lanes.h"

#include "diagnostics/warning_hook.h"
#include "gyrocap/method_rules.h"

namespace gyrocap::model {

std::uint8_t CountEntryLanes(const layout::RecordView& view, int approach) {
  using namespace layout;
  const auto element = static_cast<std::uint32_t>(approach);
  const unsigned number = view.UInt16(intersectionNumber);

  std::uint8_t lanesByType[GYROCAP_LANE_TYPE_COUNT];
  for (std::size_t k = 0; k < kLaneTypes.size(); ++k) {
    lanesByType[k] = view.Sub<std::uint8_t>(laneCounts, element, kLaneTypes[k]);
  }

  // Exclusive through lanes win; every other lane type is then ignored.
  // Without them the turn lanes, shared lanes included, make the entry.
  switch (GyrocapLaneCodingNoteOf(lanesByType)) {
    case GYROCAP_LANE_CODING_TURN_LANES_IGNORED:
      diagnostics::LogWarning(
          "round_exclusivelanes",
          "Intersection #%u: Ignorning turn lanes using exclusive through lanes only.", number);
      break;
    case GYROCAP_LANE_CODING_TURN_LANES_USED:
      diagnostics::LogWarning("round_turnlanes",
                              "Intersection #%u: No exclusive through lanes using turn lanes.",
                              number);
      break;
    case GYROCAP_LANE_CODING_AS_GIVEN:
      break;
  }
  return GyrocapEntryLaneCount(lanesByType);
}

}  // namespace gyrocap::model
