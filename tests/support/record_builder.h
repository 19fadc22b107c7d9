// Builds host records for tests: an IntersectionRecord with a given number of
// scenario blocks and an EvaluateOptions, both as plain byte buffers, filled
// through the layout table so that no test spells an offset.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "gyrocap/record_layout.h"

namespace gyrocap::testing {

struct Records {
  std::vector<unsigned char> record;
  std::vector<unsigned char> options;

  // Record bytes for `scenarioCount` scenario blocks, options of the size
  // the library reads; every byte starts as `fill`.
  explicit Records(int scenarioCount = 1, unsigned char fill = 0)
      : record(layout::RecordSize(static_cast<std::uint32_t>(scenarioCount)), fill),
        options(layout::kOptionsSize, fill) {
    SetInt32(layout::recordVersion, layout::kRecordVersion);
    SetInt32(layout::optionsVersion, layout::kOptionsVersion);
    SetDouble(layout::periodHours, 0, 1.0);
    SetText(layout::logPath, "");
  }

  // Fills the whole record and options with a byte pattern that no field
  // holds by chance, keeping the version stamps right.
  void FillPattern() {
    for (std::size_t i = 0; i < record.size(); ++i)
      record[i] = static_cast<unsigned char>(i * 7 + 3);
    for (std::size_t i = 0; i < options.size(); ++i)
      options[i] = static_cast<unsigned char>(i * 5 + 1);
  }

  [[nodiscard]] unsigned char* At(const layout::Field& field, std::uint32_t index = 0,
                                  int scenario = 0) {
    return layout::FieldAddress(
        record.data(), GyrocapScenarioBase(record.data(), static_cast<std::uint8_t>(scenario)),
        options.data(), field, index);
  }

  void SetInt32(const layout::Field& field, std::int32_t value) {
    std::memcpy(At(field), &value, sizeof value);
  }
  void SetUInt8(const layout::Field& field, std::uint8_t value) { *At(field) = value; }
  void SetUInt16(const layout::Field& field, std::uint16_t value) {
    std::memcpy(At(field), &value, sizeof value);
  }
  void SetDouble(const layout::Field& field, std::uint32_t index, double value, int scenario = 0) {
    std::memcpy(At(field, index, scenario), &value, sizeof value);
  }
  [[nodiscard]] double Double(const layout::Field& field, std::uint32_t index = 0,
                              int scenario = 0) {
    double value;
    std::memcpy(&value, At(field, index, scenario), sizeof value);
    return value;
  }
  void SetText(const layout::Field& field, std::string_view text) {
    std::memset(At(field), 0, field.width);
    std::memcpy(At(field), text.data(), text.size());
  }
  [[nodiscard]] std::string_view Text(const layout::Field& field, int scenario = 0) {
    const char* start = reinterpret_cast<const char*>(At(field, 0, scenario));
    return {start, strnlen(start, field.width)};
  }

  // Lane counts of one approach, in the order left, leftthru, thru, ritethru, rite, leftthrurite.
  void SetLanes(int approach, std::initializer_list<std::uint8_t> counts) {
    std::size_t k = 0;
    for (std::uint8_t count : counts) {
      At(layout::laneCounts, static_cast<std::uint32_t>(approach))[layout::kLaneTypes[k++].offset] =
          count;
    }
  }
  void SetVehicleMix(int approach, bool applied, double singleUnit, double trailer) {
    unsigned char* element = At(layout::vehicleMix, static_cast<std::uint32_t>(approach));
    const std::int32_t flag = applied ? 1 : 0;
    std::memcpy(element + layout::useVehicleMix.offset, &flag, sizeof flag);
    std::memcpy(element + layout::singleUnitShare.offset, &singleUnit, sizeof singleUnit);
    std::memcpy(element + layout::trailerTruckShare.offset, &trailer, sizeof trailer);
  }
  // Volumes of one approach, left / through / right, vehicles per hour.
  void SetVolumes(int approach, double left, double through, double right, int scenario = 0) {
    const auto first = static_cast<std::uint32_t>(3 * approach);
    SetDouble(layout::movementVolume, first, left, scenario);
    SetDouble(layout::movementVolume, first + 1, through, scenario);
    SetDouble(layout::movementVolume, first + 2, right, scenario);
  }
  void SetBicycles(int approach, double left, double through, double right) {
    const auto first = static_cast<std::uint32_t>(3 * approach);
    SetDouble(layout::bicycleVolume, first, left);
    SetDouble(layout::bicycleVolume, first + 1, through);
    SetDouble(layout::bicycleVolume, first + 2, right);
  }
};

// The bytes of scenario `scenario` that an evaluation may write: the out
// fields, of the delay and queue arrays only the approaches' first slots, of
// the level of service its two bytes, and of the truck arrays only the slots
// of approaches whose mix is on.
inline std::vector<bool> WritableBytes(Records& records, int scenario) {
  std::vector<bool> writable(records.record.size(), false);
  for (const layout::Field& field : layout::kAllFields) {
    if (field.base != layout::Base::Scenario || field.direction != layout::Direction::Out) continue;
    for (std::uint32_t index = 0; index < field.count; ++index) {
      if (layout::IsApproachSlotArray(field) && index % 3 != 0) continue;
      const bool truckArray = field.offset == layout::movementSingleUnitPce.offset ||
                              field.offset == layout::movementTrailerPce.offset;
      if (truckArray) {
        std::int32_t mixOn;
        std::memcpy(&mixOn,
                    records.At(layout::vehicleMix, index / 3) + layout::useVehicleMix.offset,
                    sizeof mixOn);
        if (mixOn == 0) continue;
      }
      const std::size_t start =
          layout::FieldOffset(field, index, static_cast<std::uint32_t>(scenario));
      for (std::size_t b = 0; b < field.elementWidth(); ++b) writable[start + b] = true;
    }
  }
  return writable;
}

}  // namespace gyrocap::testing
