#include "gyrocap/method_rules.h"

#include <limits>

#include "gyrocap/host_contract.h"
#include "gyrocap/record_fields.h"

namespace {

struct LosBound {
  double maxDelay;  // s/veh
  char letter;
};
constexpr LosBound kLosBounds[] = {{GYROCAP_LOS_A_MAX_DELAY, 'A'},
                                   {GYROCAP_LOS_B_MAX_DELAY, 'B'},
                                   {GYROCAP_LOS_C_MAX_DELAY, 'C'},
                                   {GYROCAP_LOS_D_MAX_DELAY, 'D'},
                                   {GYROCAP_LOS_E_MAX_DELAY, 'E'}};

constexpr double kInfinity = std::numeric_limits<double>::infinity();

}  // namespace

extern "C" {

uint8_t GyrocapEntryLaneCount(const uint8_t lanes[GYROCAP_LANE_TYPE_COUNT]) {
  const uint8_t through = lanes[GYROCAP_LANE_THRU_OFFSET];
  if (through != 0) return through;
  return static_cast<uint8_t>(
      lanes[GYROCAP_LANE_LEFT_OFFSET] + lanes[GYROCAP_LANE_LEFT_THRU_OFFSET] +
      lanes[GYROCAP_LANE_RITE_THRU_OFFSET] + lanes[GYROCAP_LANE_RITE_OFFSET] +
      lanes[GYROCAP_LANE_LEFT_THRU_RITE_OFFSET]);
}

int GyrocapEntryLanesCovered(uint8_t entryLanes) {
  return entryLanes != 0 && entryLanes <= GYROCAP_MAX_ENTRY_LANES;
}

GyrocapLaneCodingNote GyrocapLaneCodingNoteOf(const uint8_t lanes[GYROCAP_LANE_TYPE_COUNT]) {
  if (lanes[GYROCAP_LANE_THRU_OFFSET] != 0) {
    // The other types' sum without wrapping: any of them is ignored.
    const unsigned others = unsigned{lanes[GYROCAP_LANE_LEFT_OFFSET]} +
                            lanes[GYROCAP_LANE_LEFT_THRU_OFFSET] +
                            lanes[GYROCAP_LANE_RITE_THRU_OFFSET] + lanes[GYROCAP_LANE_RITE_OFFSET] +
                            lanes[GYROCAP_LANE_LEFT_THRU_RITE_OFFSET];
    return others > 0 ? GYROCAP_LANE_CODING_TURN_LANES_IGNORED : GYROCAP_LANE_CODING_AS_GIVEN;
  }
  // Turn lanes whose 8-bit sum wraps to 0 give no entry and no warning.
  return GyrocapEntryLaneCount(lanes) != 0 ? GYROCAP_LANE_CODING_TURN_LANES_USED
                                           : GYROCAP_LANE_CODING_AS_GIVEN;
}

void GyrocapConflictingSlots(int approach, int leftHandTraffic,
                             uint32_t slots[GYROCAP_CONFLICTING_MOVEMENT_COUNT]) {
  const int opposite = (approach + 2) % GYROCAP_APPROACH_COUNT;
  if (leftHandTraffic == 0) {
    const int upstream = (approach + 1) % GYROCAP_APPROACH_COUNT;
    slots[0] = GyrocapSlot(opposite, GYROCAP_LEFT);
    slots[1] = GyrocapSlot(upstream, GYROCAP_THROUGH);
    slots[2] = GyrocapSlot(upstream, GYROCAP_LEFT);
  } else {
    const int upstream = (approach + 3) % GYROCAP_APPROACH_COUNT;
    slots[0] = GyrocapSlot(opposite, GYROCAP_RIGHT);
    slots[1] = GyrocapSlot(upstream, GYROCAP_THROUGH);
    slots[2] = GyrocapSlot(upstream, GYROCAP_RIGHT);
  }
}

int GyrocapStandardPeriod(double periodHours) { return periodHours == 1.0 || periodHours == 0.25; }

GyrocapApproachState GyrocapApproachStateOf(double leftFlow, double throughFlow, double rightFlow,
                                            uint8_t entryLanes) {
  if (leftFlow == 0.0 && throughFlow == 0.0 && rightFlow == 0.0) {
    return GYROCAP_APPROACH_NO_TRAFFIC;
  }
  if (entryLanes == 0) return GYROCAP_APPROACH_NO_ENTRY_LANE;
  if (entryLanes > GYROCAP_MAX_ENTRY_LANES) return GYROCAP_APPROACH_TOO_MANY_LANES;
  return GYROCAP_APPROACH_EVALUATED;
}

const char* GyrocapApproachStateText(GyrocapApproachState state) {
  switch (state) {
    case GYROCAP_APPROACH_NO_TRAFFIC:
      return "no traffic";
    case GYROCAP_APPROACH_NO_ENTRY_LANE:
      return "no entry lanes";
    case GYROCAP_APPROACH_TOO_MANY_LANES:
      return "more than 2 lanes";
    case GYROCAP_APPROACH_EVALUATED:
      break;
  }
  return "";
}

char GyrocapLevelOfService(double delay) {
  for (const LosBound& bound : kLosBounds) {
    if (delay <= bound.maxDelay) return bound.letter;
  }
  return GYROCAP_WORST_LOS;
}

double GyrocapLevelOfServiceMaxDelay(char letter) {
  for (const LosBound& bound : kLosBounds) {
    if (bound.letter == letter) return bound.maxDelay;
  }
  return kInfinity;
}

int GyrocapEntryUnserved(double capacity) { return capacity <= 0.0; }

double GyrocapDegreeOfSaturation(double entryFlow, double capacity) {
  if (GyrocapEntryUnserved(capacity)) return kInfinity;
  return entryFlow / capacity;
}

int GyrocapOverCapacity(double saturation) {
  return saturation >= GYROCAP_OVER_CAPACITY_SATURATION;
}

}  // extern "C"
