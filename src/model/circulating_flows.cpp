#include "model/circulating_flows.h"

#include <array>

#include "diagnostics/message_log.h"
#include "gyrocap/method_rules.h"

namespace gyrocap::model {
namespace {

// The entries the capacity formulas cover; only these put traffic into the circle.
constexpr std::uint8_t kOneLaneEntry = 1;
constexpr std::uint8_t kTwoLaneEntry = 2;

}  // namespace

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
  return entryLanes;
}

void ComputeCirculatingFlows(const Evaluation& evaluation) {
  const layout::RecordView& view = evaluation.view;

  // The flow with which each movement loads the circle, PCE/h.
  std::array<double, kSlotCount> circulatingContribution{};
  for (int approach = 0; approach < kApproachCount; ++approach) {
    const std::uint8_t lanes = evaluation.entryLanes[static_cast<std::size_t>(approach)];
    const bool loadsTheCircle = lanes == kOneLaneEntry || lanes == kTwoLaneEntry;
    for (int movement = 0; movement < kMovementCount; ++movement) {
      const std::uint32_t k = Slot(approach, movement);
      circulatingContribution[k] = loadsTheCircle ? view.Double(layout::movementPce, k) : 0.0;
    }
  }
  // Counterclockwise for right-hand traffic: the opposite leg's left
  // turners, then the through and left turners of the leg just upstream;
  // clockwise, the mirror image, for left-hand traffic.
  const int leftHandTraffic = view.Int32(layout::leftHandTraffic) != 0 ? 1 : 0;
  for (int j = 0; j < kApproachCount; ++j) {
    std::uint32_t slots[GYROCAP_CONFLICTING_MOVEMENT_COUNT];
    GyrocapConflictingSlots(j, leftHandTraffic, slots);
    const double flow = (circulatingContribution[slots[0]] + circulatingContribution[slots[1]]) +
                        circulatingContribution[slots[2]];
    view.SetDouble(layout::circulatingFlow, static_cast<std::uint32_t>(j), flow);
  }
}

}  // namespace gyrocap::model
