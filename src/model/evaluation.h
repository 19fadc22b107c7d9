// The per-call state of one evaluation: the view of the host's records and
// the few values the stages hand on outside the record.
#pragma once

#include <array>
#include <cstdint>

#include "gyrocap/host_contract.h"
#include "gyrocap/record_layout.h"

namespace gyrocap::model {

using layout::kApproachCount;
using layout::kMovementCount;
using layout::kSlotCount;

// Movement index within an approach; slot k = 3 × approach + movement.
enum Movement : int { kLeft = 0, kThrough = 1, kRight = 2 };

[[nodiscard]] constexpr std::uint32_t Slot(int approach, int movement) {
  return static_cast<std::uint32_t>(kMovementCount * approach + movement);
}

struct Evaluation {
  explicit Evaluation(layout::RecordView recordView) : view(recordView) {}

  layout::RecordView view;
  std::array<std::uint8_t, kApproachCount> entryLanes{};  // from CountEntryLanes
  double flowSum = 0.0;       // PCE/h over the approaches with a capacity
  double flowDelaySum = 0.0;  // s·PCE/h over the same approaches
};

}  // namespace gyrocap::model
