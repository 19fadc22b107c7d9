/* The host's byte-packed records, field by field: every field the library
 * reads or writes, with its byte offset, its width in bytes, the number of
 * elements (1, 4 per approach or 12 per movement slot), and beside it the
 * field's type, unit and meaning. record_layout.h builds the C++ table from
 * these same constants.
 *
 * Both records are little-endian and unaligned: multi-byte fields sit at odd
 * offsets (intersectionNumber at 261, pedestrianVolume at 2669), so every
 * access is a memcpy at the field's address, never a cast. A result that
 * cannot be computed holds GYROCAP_UNDEFINED_RESULT (host_contract.h). */
#ifndef GYROCAP_RECORD_FIELDS_H
#define GYROCAP_RECORD_FIELDS_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Scenario s's fields lie GYROCAP_SCENARIO_STRIDE x s bytes after scenario 0's. */
#define GYROCAP_SCENARIO_STRIDE 11247u
/* Every scenario field lies below this offset from its scenario base: a
 * record of n scenarios holds at least this + stride x (n - 1) bytes. */
#define GYROCAP_SCENARIO_FIELDS_END 14276u
/* The library reads nothing of the options beyond this size. */
#define GYROCAP_OPTIONS_SIZE 639u

/* IntersectionRecord, fixed part: offsets from the start of the record. */
/* recordVersion: int32, the layout stamp GYROCAP_RECORD_VERSION */
#define GYROCAP_RECORD_VERSION_OFFSET 0u
#define GYROCAP_RECORD_VERSION_WIDTH 4u
#define GYROCAP_RECORD_VERSION_COUNT 1u
/* logPath: 8-bit text, NUL-terminated: the run log, appended to; empty: no log */
#define GYROCAP_LOG_PATH_OFFSET 4u
#define GYROCAP_LOG_PATH_WIDTH 256u
#define GYROCAP_LOG_PATH_COUNT 1u
/* warningLevel: uint8: warnings of levels up to this one are logged; 0: none */
#define GYROCAP_WARNING_LEVEL_OFFSET 260u
#define GYROCAP_WARNING_LEVEL_WIDTH 1u
#define GYROCAP_WARNING_LEVEL_COUNT 1u
/* intersectionNumber: uint16: the intersection's number, named in the messages */
#define GYROCAP_INTERSECTION_NUMBER_OFFSET 261u
#define GYROCAP_INTERSECTION_NUMBER_WIDTH 2u
#define GYROCAP_INTERSECTION_NUMBER_COUNT 1u
/* laneCounts: per approach, 6 bytes: lanes by lane type (GYROCAP_LANE_*) */
#define GYROCAP_LANE_COUNTS_OFFSET 588u
#define GYROCAP_LANE_COUNTS_WIDTH 24u
#define GYROCAP_LANE_COUNTS_COUNT 4u
/* vehicleMix: per approach, 36 bytes: the truck shares (GYROCAP_USE_VEHICLE_MIX, ...) */
#define GYROCAP_VEHICLE_MIX_OFFSET 1938u
#define GYROCAP_VEHICLE_MIX_WIDTH 144u
#define GYROCAP_VEHICLE_MIX_COUNT 4u
/* periodHours: double, h: the analysis period T */
#define GYROCAP_PERIOD_HOURS_OFFSET 2578u
#define GYROCAP_PERIOD_HOURS_WIDTH 8u
#define GYROCAP_PERIOD_HOURS_COUNT 1u
/* pedestrianVolume: double per approach, pedestrians/h crossing the entry */
#define GYROCAP_PEDESTRIAN_VOLUME_OFFSET 2669u
#define GYROCAP_PEDESTRIAN_VOLUME_WIDTH 32u
#define GYROCAP_PEDESTRIAN_VOLUME_COUNT 4u
/* bicycleVolume: double per slot, bicycles/h */
#define GYROCAP_BICYCLE_VOLUME_OFFSET 2701u
#define GYROCAP_BICYCLE_VOLUME_WIDTH 96u
#define GYROCAP_BICYCLE_VOLUME_COUNT 12u

/* ScenarioBlock: offsets from the scenario base, the record start + GYROCAP_SCENARIO_STRIDE x
 * scenario. */
/* intersectionDelay: double, s/veh: the flow-weighted average control delay; undefined when no
 * approach is evaluated */
#define GYROCAP_INTERSECTION_DELAY_OFFSET 3049u
#define GYROCAP_INTERSECTION_DELAY_WIDTH 8u
#define GYROCAP_INTERSECTION_DELAY_COUNT 1u
/* intersectionDelayCopy: double, s/veh: the same value once more */
#define GYROCAP_INTERSECTION_DELAY_COPY_OFFSET 3057u
#define GYROCAP_INTERSECTION_DELAY_COPY_WIDTH 8u
#define GYROCAP_INTERSECTION_DELAY_COPY_COUNT 1u
/* intersectionLos: 2 bytes: the level-of-service letter "A" to "F" and a NUL */
#define GYROCAP_INTERSECTION_LOS_OFFSET 3073u
#define GYROCAP_INTERSECTION_LOS_WIDTH 2u
#define GYROCAP_INTERSECTION_LOS_COUNT 1u
/* movementVolume: double per slot, veh/h: the scenario's movement volumes */
#define GYROCAP_MOVEMENT_VOLUME_OFFSET 4761u
#define GYROCAP_MOVEMENT_VOLUME_WIDTH 96u
#define GYROCAP_MOVEMENT_VOLUME_COUNT 12u
/* movementDelaySlots: double per slot, s/veh: in slot 3 x approach the approach's control delay;
 * the other slots are the host's */
#define GYROCAP_MOVEMENT_DELAY_SLOTS_OFFSET 5606u
#define GYROCAP_MOVEMENT_DELAY_SLOTS_WIDTH 96u
#define GYROCAP_MOVEMENT_DELAY_SLOTS_COUNT 12u
/* movementQueueSlotsA: double per slot, veh: in slot 3 x approach the 95th-percentile queue */
#define GYROCAP_MOVEMENT_QUEUE_SLOTS_A_OFFSET 5894u
#define GYROCAP_MOVEMENT_QUEUE_SLOTS_A_WIDTH 96u
#define GYROCAP_MOVEMENT_QUEUE_SLOTS_A_COUNT 12u
/* movementQueueSlotsB: the same queue, second copy */
#define GYROCAP_MOVEMENT_QUEUE_SLOTS_B_OFFSET 6086u
#define GYROCAP_MOVEMENT_QUEUE_SLOTS_B_WIDTH 96u
#define GYROCAP_MOVEMENT_QUEUE_SLOTS_B_COUNT 12u
/* movementQueueSlotsC: the same queue, third copy */
#define GYROCAP_MOVEMENT_QUEUE_SLOTS_C_OFFSET 6182u
#define GYROCAP_MOVEMENT_QUEUE_SLOTS_C_WIDTH 96u
#define GYROCAP_MOVEMENT_QUEUE_SLOTS_C_COUNT 12u
/* movementQueueSlotsD: the same queue, fourth copy */
#define GYROCAP_MOVEMENT_QUEUE_SLOTS_D_OFFSET 6278u
#define GYROCAP_MOVEMENT_QUEUE_SLOTS_D_WIDTH 96u
#define GYROCAP_MOVEMENT_QUEUE_SLOTS_D_COUNT 12u
/* movementPce: double per slot, PCE/h: the movement flow in passenger-car equivalents */
#define GYROCAP_MOVEMENT_PCE_OFFSET 11766u
#define GYROCAP_MOVEMENT_PCE_WIDTH 96u
#define GYROCAP_MOVEMENT_PCE_COUNT 12u
/* approachDelay: double per approach, s/veh: the control delay */
#define GYROCAP_APPROACH_DELAY_OFFSET 13302u
#define GYROCAP_APPROACH_DELAY_WIDTH 32u
#define GYROCAP_APPROACH_DELAY_COUNT 4u
/* circulatingFlow: double per approach, PCE/h: the flow circulating in front of the entry */
#define GYROCAP_CIRCULATING_FLOW_OFFSET 13764u
#define GYROCAP_CIRCULATING_FLOW_WIDTH 32u
#define GYROCAP_CIRCULATING_FLOW_COUNT 4u
/* entryCapacityBase: double per approach, PCE/h: the entry capacity before the pedestrian impedance
 */
#define GYROCAP_ENTRY_CAPACITY_BASE_OFFSET 13796u
#define GYROCAP_ENTRY_CAPACITY_BASE_WIDTH 32u
#define GYROCAP_ENTRY_CAPACITY_BASE_COUNT 4u
/* entryCapacity: double per approach, PCE/h: the entry capacity after it */
#define GYROCAP_ENTRY_CAPACITY_OFFSET 13828u
#define GYROCAP_ENTRY_CAPACITY_WIDTH 32u
#define GYROCAP_ENTRY_CAPACITY_COUNT 4u
/* entryFlow: double per approach, PCE/h: the entry flow, the sum of its three movements */
#define GYROCAP_ENTRY_FLOW_OFFSET 13860u
#define GYROCAP_ENTRY_FLOW_WIDTH 32u
#define GYROCAP_ENTRY_FLOW_COUNT 4u
/* movementCarVolume: double per slot, veh/h: the car part of the volume */
#define GYROCAP_MOVEMENT_CAR_VOLUME_OFFSET 13892u
#define GYROCAP_MOVEMENT_CAR_VOLUME_WIDTH 96u
#define GYROCAP_MOVEMENT_CAR_VOLUME_COUNT 12u
/* movementBicyclePce: double per slot, PCE/h: the bicycles' part of the flow */
#define GYROCAP_MOVEMENT_BICYCLE_PCE_OFFSET 13988u
#define GYROCAP_MOVEMENT_BICYCLE_PCE_WIDTH 96u
#define GYROCAP_MOVEMENT_BICYCLE_PCE_COUNT 12u
/* movementSingleUnitPce: double per slot, PCE/h: the single-unit trucks' and buses' part */
#define GYROCAP_MOVEMENT_SINGLE_UNIT_PCE_OFFSET 14084u
#define GYROCAP_MOVEMENT_SINGLE_UNIT_PCE_WIDTH 96u
#define GYROCAP_MOVEMENT_SINGLE_UNIT_PCE_COUNT 12u
/* movementTrailerPce: double per slot, PCE/h: the trailer trucks' part */
#define GYROCAP_MOVEMENT_TRAILER_PCE_OFFSET 14180u
#define GYROCAP_MOVEMENT_TRAILER_PCE_WIDTH 96u
#define GYROCAP_MOVEMENT_TRAILER_PCE_COUNT 12u

/* EvaluateOptions: offsets from the start of the options. */
/* optionsVersion: int32, the layout stamp GYROCAP_OPTIONS_VERSION */
#define GYROCAP_OPTIONS_VERSION_OFFSET 0u
#define GYROCAP_OPTIONS_VERSION_WIDTH 4u
#define GYROCAP_OPTIONS_VERSION_COUNT 1u
/* writeReport: int32: non-zero hands the records to the report writer */
#define GYROCAP_WRITE_REPORT_OFFSET 503u
#define GYROCAP_WRITE_REPORT_WIDTH 4u
#define GYROCAP_WRITE_REPORT_COUNT 1u
/* leftHandTraffic: int32: non-zero for left-hand traffic, circulating clockwise */
#define GYROCAP_LEFT_HAND_TRAFFIC_OFFSET 635u
#define GYROCAP_LEFT_HAND_TRAFFIC_WIDTH 4u
#define GYROCAP_LEFT_HAND_TRAFFIC_COUNT 1u

/* LaneCounts, offsets from the element: byte k holds the lanes of lane type k + 1. */
/* uint8: exclusive left-turn lanes */
#define GYROCAP_LANE_LEFT_OFFSET 0u
#define GYROCAP_LANE_LEFT_WIDTH 1u
/* uint8: shared left and through lanes */
#define GYROCAP_LANE_LEFT_THRU_OFFSET 1u
#define GYROCAP_LANE_LEFT_THRU_WIDTH 1u
/* uint8: exclusive through lanes */
#define GYROCAP_LANE_THRU_OFFSET 2u
#define GYROCAP_LANE_THRU_WIDTH 1u
/* uint8: shared through and right lanes */
#define GYROCAP_LANE_RITE_THRU_OFFSET 3u
#define GYROCAP_LANE_RITE_THRU_WIDTH 1u
/* uint8: exclusive right-turn lanes */
#define GYROCAP_LANE_RITE_OFFSET 4u
#define GYROCAP_LANE_RITE_WIDTH 1u
/* uint8: lanes shared by all three movements */
#define GYROCAP_LANE_LEFT_THRU_RITE_OFFSET 5u
#define GYROCAP_LANE_LEFT_THRU_RITE_WIDTH 1u

/* VehicleMix, offsets from the element; bytes 4 to 19 are the host's. */
/* int32: non-zero applies the truck shares */
#define GYROCAP_USE_VEHICLE_MIX_OFFSET 0u
#define GYROCAP_USE_VEHICLE_MIX_WIDTH 4u
/* double: single-unit trucks and buses, a fraction of the volume */
#define GYROCAP_SINGLE_UNIT_SHARE_OFFSET 20u
#define GYROCAP_SINGLE_UNIT_SHARE_WIDTH 8u
/* double: trailer trucks, a fraction of the volume */
#define GYROCAP_TRAILER_TRUCK_SHARE_OFFSET 28u
#define GYROCAP_TRAILER_TRUCK_SHARE_WIDTH 8u

/* The three constants of a field, for GyrocapFieldAddress:
 * GyrocapFieldAddress(scenarioBase, GYROCAP_FIELD(ENTRY_CAPACITY), approach). */
#define GYROCAP_FIELD(NAME) GYROCAP_##NAME##_OFFSET, GYROCAP_##NAME##_WIDTH, GYROCAP_##NAME##_COUNT

/* The start of scenario `scenario`'s block: what scenario fields count from. */
static inline unsigned char* GyrocapScenarioBase(unsigned char* record, uint8_t scenario) {
  return record + GYROCAP_SCENARIO_STRIDE * scenario;
}

/* The address of element `index` of a field: `base` is what the field's
 * offset counts from (the record, the scenario base or the options). */
static inline unsigned char* GyrocapFieldAddress(unsigned char* base, uint32_t offset,
                                                 uint32_t width, uint32_t count, uint32_t index) {
  return base + offset + index * (width / count);
}

#ifdef __cplusplus
}
#endif

#endif
