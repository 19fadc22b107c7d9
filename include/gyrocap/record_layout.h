// The host's byte-packed records, as one table for C++: every field the
// library reads or writes, with its byte offset, width and type. The offsets,
// widths, units and meanings are record_fields.h's constants; nothing else in
// the project spells an offset, and readers and writers go through these
// entries.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "gyrocap/host_contract.h"
#include "gyrocap/record_fields.h"

namespace gyrocap::layout {

inline constexpr std::int32_t kRecordVersion = GYROCAP_RECORD_VERSION;
inline constexpr std::int32_t kOptionsVersion = GYROCAP_OPTIONS_VERSION;

inline constexpr std::uint32_t kScenarioStride = GYROCAP_SCENARIO_STRIDE;
inline constexpr std::uint32_t kScenarioFieldsEnd = GYROCAP_SCENARIO_FIELDS_END;
inline constexpr std::uint32_t kOptionsSize = GYROCAP_OPTIONS_SIZE;

inline constexpr int kApproachCount = GYROCAP_APPROACH_COUNT;
inline constexpr int kMovementCount = GYROCAP_MOVEMENT_COUNT;
inline constexpr int kSlotCount = GYROCAP_SLOT_COUNT;

// The value of a result that cannot be computed.
inline constexpr double kUndefinedResult = GYROCAP_UNDEFINED_RESULT;

// Named by direction of travel: northbound traffic enters at the south leg.
inline constexpr std::array<const char*, kApproachCount> kApproachNames = {
    GYROCAP_NORTHBOUND_NAME, GYROCAP_EASTBOUND_NAME, GYROCAP_SOUTHBOUND_NAME,
    GYROCAP_WESTBOUND_NAME};
inline constexpr std::array<const char*, kMovementCount> kMovementNames = {
    GYROCAP_LEFT_NAME, GYROCAP_THROUGH_NAME, GYROCAP_RIGHT_NAME};

enum class FieldType : std::uint8_t { Int32, UInt8, UInt16, Double, Text, LaneCounts, VehicleMix };

// Where a field's offset counts from.
enum class Base : std::uint8_t {
  Record,    // start of the IntersectionRecord (its fixed part)
  Scenario,  // the selected scenario's base
  Options,   // start of the EvaluateOptions
};

enum class Direction : std::uint8_t { In, Out };

struct Field {
  std::string_view name;
  std::uint32_t offset;  // bytes from the field's base
  std::uint32_t width;   // bytes of the whole field
  std::uint32_t count;   // elements: 1, 4 (per approach) or 12 (per movement slot)
  FieldType type;
  Base base;
  Direction direction;

  [[nodiscard]] constexpr std::uint32_t elementWidth() const { return width / count; }
  [[nodiscard]] constexpr std::uint32_t elementOffset(std::uint32_t index) const {
    return offset + index * elementWidth();
  }
  [[nodiscard]] constexpr std::uint32_t end() const { return offset + width; }
};

// Sub-fields of the elements of laneCounts and vehicleMix, offsets from the element.
struct SubField {
  std::string_view name;
  std::uint32_t offset;
  std::uint32_t width;
  FieldType type;
};

// clang-format off
// IntersectionRecord, fixed part.
inline constexpr Field recordVersion{"recordVersion", GYROCAP_FIELD(RECORD_VERSION), FieldType::Int32, Base::Record, Direction::In};
inline constexpr Field logPath{"logPath", GYROCAP_FIELD(LOG_PATH), FieldType::Text, Base::Record, Direction::In};
inline constexpr Field warningLevel{"warningLevel", GYROCAP_FIELD(WARNING_LEVEL), FieldType::UInt8, Base::Record, Direction::In};
inline constexpr Field intersectionNumber{"intersectionNumber", GYROCAP_FIELD(INTERSECTION_NUMBER), FieldType::UInt16, Base::Record, Direction::In};
inline constexpr Field laneCounts{"laneCounts", GYROCAP_FIELD(LANE_COUNTS), FieldType::LaneCounts, Base::Record, Direction::In};
inline constexpr Field vehicleMix{"vehicleMix", GYROCAP_FIELD(VEHICLE_MIX), FieldType::VehicleMix, Base::Record, Direction::In};
inline constexpr Field periodHours{"periodHours", GYROCAP_FIELD(PERIOD_HOURS), FieldType::Double, Base::Record, Direction::In};
inline constexpr Field pedestrianVolume{"pedestrianVolume", GYROCAP_FIELD(PEDESTRIAN_VOLUME), FieldType::Double, Base::Record, Direction::In};
inline constexpr Field bicycleVolume{"bicycleVolume", GYROCAP_FIELD(BICYCLE_VOLUME), FieldType::Double, Base::Record, Direction::In};

// LaneCounts: byte k holds the lanes of lane type k + 1.
inline constexpr SubField laneLeft{"left", GYROCAP_LANE_LEFT_OFFSET, GYROCAP_LANE_LEFT_WIDTH, FieldType::UInt8};
inline constexpr SubField laneLeftThru{"leftthru", GYROCAP_LANE_LEFT_THRU_OFFSET, GYROCAP_LANE_LEFT_THRU_WIDTH, FieldType::UInt8};
inline constexpr SubField laneThru{"thru", GYROCAP_LANE_THRU_OFFSET, GYROCAP_LANE_THRU_WIDTH, FieldType::UInt8};
inline constexpr SubField laneRiteThru{"ritethru", GYROCAP_LANE_RITE_THRU_OFFSET, GYROCAP_LANE_RITE_THRU_WIDTH, FieldType::UInt8};
inline constexpr SubField laneRite{"rite", GYROCAP_LANE_RITE_OFFSET, GYROCAP_LANE_RITE_WIDTH, FieldType::UInt8};
inline constexpr SubField laneLeftThruRite{"leftthrurite", GYROCAP_LANE_LEFT_THRU_RITE_OFFSET, GYROCAP_LANE_LEFT_THRU_RITE_WIDTH, FieldType::UInt8};

// VehicleMix: bytes 4..19 are the host's.
inline constexpr SubField useVehicleMix{"useVehicleMix", GYROCAP_USE_VEHICLE_MIX_OFFSET, GYROCAP_USE_VEHICLE_MIX_WIDTH, FieldType::Int32};
inline constexpr SubField singleUnitShare{"singleUnitShare", GYROCAP_SINGLE_UNIT_SHARE_OFFSET, GYROCAP_SINGLE_UNIT_SHARE_WIDTH, FieldType::Double};
inline constexpr SubField trailerTruckShare{"trailerTruckShare", GYROCAP_TRAILER_TRUCK_SHARE_OFFSET, GYROCAP_TRAILER_TRUCK_SHARE_WIDTH, FieldType::Double};

// ScenarioBlock, offsets from the scenario base.
inline constexpr Field intersectionDelay{"intersectionDelay", GYROCAP_FIELD(INTERSECTION_DELAY), FieldType::Double, Base::Scenario, Direction::Out};
inline constexpr Field intersectionDelayCopy{"intersectionDelayCopy", GYROCAP_FIELD(INTERSECTION_DELAY_COPY), FieldType::Double, Base::Scenario, Direction::Out};
inline constexpr Field intersectionLos{"intersectionLos", GYROCAP_FIELD(INTERSECTION_LOS), FieldType::Text, Base::Scenario, Direction::Out};
inline constexpr Field movementVolume{"movementVolume", GYROCAP_FIELD(MOVEMENT_VOLUME), FieldType::Double, Base::Scenario, Direction::In};
inline constexpr Field movementDelaySlots{"movementDelaySlots", GYROCAP_FIELD(MOVEMENT_DELAY_SLOTS), FieldType::Double, Base::Scenario, Direction::Out};
inline constexpr Field movementQueueSlotsA{"movementQueueSlotsA", GYROCAP_FIELD(MOVEMENT_QUEUE_SLOTS_A), FieldType::Double, Base::Scenario, Direction::Out};
inline constexpr Field movementQueueSlotsB{"movementQueueSlotsB", GYROCAP_FIELD(MOVEMENT_QUEUE_SLOTS_B), FieldType::Double, Base::Scenario, Direction::Out};
inline constexpr Field movementQueueSlotsC{"movementQueueSlotsC", GYROCAP_FIELD(MOVEMENT_QUEUE_SLOTS_C), FieldType::Double, Base::Scenario, Direction::Out};
inline constexpr Field movementQueueSlotsD{"movementQueueSlotsD", GYROCAP_FIELD(MOVEMENT_QUEUE_SLOTS_D), FieldType::Double, Base::Scenario, Direction::Out};
inline constexpr Field movementPce{"movementPce", GYROCAP_FIELD(MOVEMENT_PCE), FieldType::Double, Base::Scenario, Direction::Out};
inline constexpr Field approachDelay{"approachDelay", GYROCAP_FIELD(APPROACH_DELAY), FieldType::Double, Base::Scenario, Direction::Out};
inline constexpr Field circulatingFlow{"circulatingFlow", GYROCAP_FIELD(CIRCULATING_FLOW), FieldType::Double, Base::Scenario, Direction::Out};
inline constexpr Field entryCapacityBase{"entryCapacityBase", GYROCAP_FIELD(ENTRY_CAPACITY_BASE), FieldType::Double, Base::Scenario, Direction::Out};
inline constexpr Field entryCapacity{"entryCapacity", GYROCAP_FIELD(ENTRY_CAPACITY), FieldType::Double, Base::Scenario, Direction::Out};
inline constexpr Field entryFlow{"entryFlow", GYROCAP_FIELD(ENTRY_FLOW), FieldType::Double, Base::Scenario, Direction::Out};
inline constexpr Field movementCarVolume{"movementCarVolume", GYROCAP_FIELD(MOVEMENT_CAR_VOLUME), FieldType::Double, Base::Scenario, Direction::Out};
inline constexpr Field movementBicyclePce{"movementBicyclePce", GYROCAP_FIELD(MOVEMENT_BICYCLE_PCE), FieldType::Double, Base::Scenario, Direction::Out};
inline constexpr Field movementSingleUnitPce{"movementSingleUnitPce", GYROCAP_FIELD(MOVEMENT_SINGLE_UNIT_PCE), FieldType::Double, Base::Scenario, Direction::Out};
inline constexpr Field movementTrailerPce{"movementTrailerPce", GYROCAP_FIELD(MOVEMENT_TRAILER_PCE), FieldType::Double, Base::Scenario, Direction::Out};

// EvaluateOptions.
inline constexpr Field optionsVersion{"optionsVersion", GYROCAP_FIELD(OPTIONS_VERSION), FieldType::Int32, Base::Options, Direction::In};
inline constexpr Field writeReport{"writeReport", GYROCAP_FIELD(WRITE_REPORT), FieldType::Int32, Base::Options, Direction::In};
inline constexpr Field leftHandTraffic{"leftHandTraffic", GYROCAP_FIELD(LEFT_HAND_TRAFFIC), FieldType::Int32, Base::Options, Direction::In};
// clang-format on

inline constexpr std::array kAllFields = {
    recordVersion,
    logPath,
    warningLevel,
    intersectionNumber,
    laneCounts,
    vehicleMix,
    periodHours,
    pedestrianVolume,
    bicycleVolume,
    intersectionDelay,
    intersectionDelayCopy,
    intersectionLos,
    movementVolume,
    movementDelaySlots,
    movementQueueSlotsA,
    movementQueueSlotsB,
    movementQueueSlotsC,
    movementQueueSlotsD,
    movementPce,
    approachDelay,
    circulatingFlow,
    entryCapacityBase,
    entryCapacity,
    entryFlow,
    movementCarVolume,
    movementBicyclePce,
    movementSingleUnitPce,
    movementTrailerPce,
    optionsVersion,
    writeReport,
    leftHandTraffic,
};

inline constexpr std::array kLaneTypes = {laneLeft,     laneLeftThru, laneThru,
                                          laneRiteThru, laneRite,     laneLeftThruRite};

// Of each twelve-slot delay and queue array only the approach's first slot,
// 3 × approach, is the library's; the other eight slots belong to the host.
[[nodiscard]] constexpr bool IsApproachSlotArray(const Field& field) {
  return field.offset == movementDelaySlots.offset || field.offset == movementQueueSlotsA.offset ||
         field.offset == movementQueueSlotsB.offset || field.offset == movementQueueSlotsC.offset ||
         field.offset == movementQueueSlotsD.offset;
}

// ---- Byte access ----------------------------------------------------------
// The targets are little-endian, so a native memcpy reads the host's bytes.

template <typename T>
[[nodiscard]] inline T LoadAt(const unsigned char* address) {
  T value;
  std::memcpy(&value, address, sizeof value);
  return value;
}

template <typename T>
inline void StoreAt(unsigned char* address, T value) {
  std::memcpy(address, &value, sizeof value);
}

// The address of element `index` of `field`, in the records whose start,
// selected scenario base and options are given: the one place that turns a
// field into an address.
template <typename Byte>
[[nodiscard]] constexpr Byte* FieldAddress(Byte* record, Byte* scenarioBase, Byte* options,
                                           const Field& field, std::uint32_t index) {
  Byte* base = field.base == Base::Record     ? record
               : field.base == Base::Scenario ? scenarioBase
                                              : options;
  return base + field.elementOffset(index);
}

// The byte offset of element `index` of `field` from the start of its record
// (the IntersectionRecord, or the EvaluateOptions for an options field) with
// scenario `scenario` selected.
[[nodiscard]] constexpr std::size_t FieldOffset(const Field& field, std::uint32_t index,
                                                std::uint32_t scenario = 0) {
  const std::size_t base =
      field.base == Base::Scenario ? std::size_t{kScenarioStride} * scenario : 0;
  return base + field.elementOffset(index);
}

// The bytes an IntersectionRecord of `scenarioCount` scenarios (1 or more)
// needs: up to the end of the last scenario's fields.
[[nodiscard]] constexpr std::size_t RecordSize(std::uint32_t scenarioCount) {
  return kScenarioFieldsEnd + std::size_t{kScenarioStride} * (scenarioCount - 1);
}

// The two records of one evaluation: the record start, the selected
// scenario's base and the options. Every field access goes through here.
class RecordView {
 public:
  RecordView(unsigned char* record, std::uint8_t scenario, const unsigned char* options)
      : record_(record), scenario_(record + kScenarioStride * scenario), options_(options) {}

  [[nodiscard]] double Double(const Field& field, std::uint32_t index = 0) const {
    return LoadAt<double>(At(field, index));
  }
  void SetDouble(const Field& field, std::uint32_t index, double value) const {
    StoreAt<double>(MutableAt(field, index), value);
  }
  void SetDouble(const Field& field, double value) const { SetDouble(field, 0, value); }

  [[nodiscard]] std::int32_t Int32(const Field& field) const {
    return LoadAt<std::int32_t>(At(field, 0));
  }
  [[nodiscard]] std::uint8_t UInt8(const Field& field) const { return *At(field, 0); }
  [[nodiscard]] std::uint16_t UInt16(const Field& field) const {
    return LoadAt<std::uint16_t>(At(field, 0));
  }

  // A sub-field of element `index` of laneCounts or vehicleMix.
  template <typename T>
  [[nodiscard]] T Sub(const Field& field, std::uint32_t index, const SubField& sub) const {
    return LoadAt<T>(At(field, index) + sub.offset);
  }

  // The text field's bytes; whether it is terminated is the reader's matter.
  [[nodiscard]] const char* TextBytes(const Field& field) const {
    return reinterpret_cast<const char*>(At(field, 0));
  }
  void SetBytes(const Field& field, const void* bytes, std::uint32_t size) const {
    std::memcpy(MutableAt(field, 0), bytes, size);
  }

  [[nodiscard]] unsigned char* record() const { return record_; }
  [[nodiscard]] unsigned char* scenarioBase() const { return scenario_; }
  [[nodiscard]] const unsigned char* options() const { return options_; }

 private:
  [[nodiscard]] const unsigned char* At(const Field& field, std::uint32_t index) const {
    return FieldAddress<const unsigned char>(record_, scenario_, options_, field, index);
  }
  // Only record fields are ever written; the options are read-only.
  [[nodiscard]] unsigned char* MutableAt(const Field& field, std::uint32_t index) const {
    return FieldAddress<unsigned char>(record_, scenario_, nullptr, field, index);
  }

  unsigned char* record_;
  unsigned char* scenario_;
  const unsigned char* options_;
};

}  // namespace gyrocap::layout
