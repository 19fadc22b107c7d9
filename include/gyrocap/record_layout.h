// The host's byte-packed records, as one table: every field the library reads
// or writes, with its byte offset, width and type. Nothing else in the project
// spells an offset; readers and writers go through these entries.
//
// Both records are little-endian and unaligned: multi-byte fields sit at odd
// offsets (intersectionNumber at 261, pedestrianVolume at 2669), so every
// access is a memcpy at the field's exact offset, never a cast.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace gyrocap::layout {

inline constexpr std::int32_t kRecordVersion = 25523;
inline constexpr std::int32_t kOptionsVersion = 645;

// Scenario s's fields lie 11247 × s bytes after scenario 0's.
inline constexpr std::uint32_t kScenarioStride = 11247;
// Every scenario field lies below this offset from its scenario base.
inline constexpr std::uint32_t kScenarioFieldsEnd = 14276;
// The library reads nothing of the options beyond this size.
inline constexpr std::uint32_t kOptionsSize = 639;

inline constexpr int kApproachCount = 4;
inline constexpr int kMovementCount = 3;
inline constexpr int kSlotCount = kApproachCount * kMovementCount;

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
  FieldType type;
  Base base;
  Direction direction;
  std::uint32_t count;  // elements: 1, 4 (per approach) or 12 (per movement slot)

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
inline constexpr Field recordVersion     {"recordVersion",      0,   4, FieldType::Int32,      Base::Record, Direction::In, 1};
inline constexpr Field logPath           {"logPath",            4, 256, FieldType::Text,       Base::Record, Direction::In, 1};
inline constexpr Field warningLevel      {"warningLevel",     260,   1, FieldType::UInt8,      Base::Record, Direction::In, 1};
inline constexpr Field intersectionNumber{"intersectionNumber",261,  2, FieldType::UInt16,     Base::Record, Direction::In, 1};
inline constexpr Field laneCounts        {"laneCounts",       588,  24, FieldType::LaneCounts, Base::Record, Direction::In, 4};
inline constexpr Field vehicleMix        {"vehicleMix",      1938, 144, FieldType::VehicleMix, Base::Record, Direction::In, 4};
inline constexpr Field periodHours       {"periodHours",     2578,   8, FieldType::Double,     Base::Record, Direction::In, 1};
inline constexpr Field pedestrianVolume  {"pedestrianVolume",2669,  32, FieldType::Double,     Base::Record, Direction::In, 4};
inline constexpr Field bicycleVolume     {"bicycleVolume",   2701,  96, FieldType::Double,     Base::Record, Direction::In, 12};

// LaneCounts: byte k holds the lanes of lane type k + 1.
inline constexpr SubField laneLeft        {"left",         0, 1, FieldType::UInt8};
inline constexpr SubField laneLeftThru    {"leftthru",     1, 1, FieldType::UInt8};
inline constexpr SubField laneThru        {"thru",         2, 1, FieldType::UInt8};
inline constexpr SubField laneRiteThru    {"ritethru",     3, 1, FieldType::UInt8};
inline constexpr SubField laneRite        {"rite",         4, 1, FieldType::UInt8};
inline constexpr SubField laneLeftThruRite{"leftthrurite", 5, 1, FieldType::UInt8};

// VehicleMix: bytes 4..19 are the host's.
inline constexpr SubField useVehicleMix    {"useVehicleMix",      0, 4, FieldType::Int32};
inline constexpr SubField singleUnitShare  {"singleUnitShare",   20, 8, FieldType::Double};
inline constexpr SubField trailerTruckShare{"trailerTruckShare", 28, 8, FieldType::Double};

// ScenarioBlock, offsets from the scenario base.
inline constexpr Field intersectionDelay    {"intersectionDelay",      3049,  8, FieldType::Double, Base::Scenario, Direction::Out, 1};
inline constexpr Field intersectionDelayCopy{"intersectionDelayCopy",  3057,  8, FieldType::Double, Base::Scenario, Direction::Out, 1};
inline constexpr Field intersectionLos      {"intersectionLos",        3073,  2, FieldType::Text,   Base::Scenario, Direction::Out, 1};
inline constexpr Field movementVolume       {"movementVolume",         4761, 96, FieldType::Double, Base::Scenario, Direction::In, 12};
inline constexpr Field movementDelaySlots   {"movementDelaySlots",     5606, 96, FieldType::Double, Base::Scenario, Direction::Out, 12};
inline constexpr Field movementQueueSlotsA  {"movementQueueSlotsA",    5894, 96, FieldType::Double, Base::Scenario, Direction::Out, 12};
inline constexpr Field movementQueueSlotsB  {"movementQueueSlotsB",    6086, 96, FieldType::Double, Base::Scenario, Direction::Out, 12};
inline constexpr Field movementQueueSlotsC  {"movementQueueSlotsC",    6182, 96, FieldType::Double, Base::Scenario, Direction::Out, 12};
inline constexpr Field movementQueueSlotsD  {"movementQueueSlotsD",    6278, 96, FieldType::Double, Base::Scenario, Direction::Out, 12};
inline constexpr Field movementPce          {"movementPce",           11766, 96, FieldType::Double, Base::Scenario, Direction::Out, 12};
inline constexpr Field approachDelay        {"approachDelay",         13302, 32, FieldType::Double, Base::Scenario, Direction::Out, 4};
inline constexpr Field circulatingFlow      {"circulatingFlow",       13764, 32, FieldType::Double, Base::Scenario, Direction::Out, 4};
inline constexpr Field entryCapacityBase    {"entryCapacityBase",     13796, 32, FieldType::Double, Base::Scenario, Direction::Out, 4};
inline constexpr Field entryCapacity        {"entryCapacity",         13828, 32, FieldType::Double, Base::Scenario, Direction::Out, 4};
inline constexpr Field entryFlow            {"entryFlow",             13860, 32, FieldType::Double, Base::Scenario, Direction::Out, 4};
inline constexpr Field movementCarVolume    {"movementCarVolume",     13892, 96, FieldType::Double, Base::Scenario, Direction::Out, 12};
inline constexpr Field movementBicyclePce   {"movementBicyclePce",    13988, 96, FieldType::Double, Base::Scenario, Direction::Out, 12};
inline constexpr Field movementSingleUnitPce{"movementSingleUnitPce", 14084, 96, FieldType::Double, Base::Scenario, Direction::Out, 12};
inline constexpr Field movementTrailerPce   {"movementTrailerPce",    14180, 96, FieldType::Double, Base::Scenario, Direction::Out, 12};

// EvaluateOptions.
inline constexpr Field optionsVersion {"optionsVersion",    0, 4, FieldType::Int32, Base::Options, Direction::In, 1};
inline constexpr Field writeReport    {"writeReport",     503, 4, FieldType::Int32, Base::Options, Direction::In, 1};
inline constexpr Field leftHandTraffic{"leftHandTraffic", 635, 4, FieldType::Int32, Base::Options, Direction::In, 1};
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
    switch (field.base) {
      case Base::Record:
        return record_ + field.elementOffset(index);
      case Base::Scenario:
        return scenario_ + field.elementOffset(index);
      case Base::Options:
        break;
    }
    return options_ + field.elementOffset(index);
  }
  // Only record fields are ever written; the options are read-only.
  [[nodiscard]] unsigned char* MutableAt(const Field& field, std::uint32_t index) const {
    return (field.base == Base::Scenario ? scenario_ : record_) + field.elementOffset(index);
  }

  unsigned char* record_;
  unsigned char* scenario_;
  const unsigned char* options_;
};

}  // namespace gyrocap::layout
