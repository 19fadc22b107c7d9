// The object-evaluate harness's input format, read by the harness and
// written by the seed writer through one walk over the call: a few header
// bytes (scenario, log, stamps, status window, tally), then every field the
// library reads, in the layout table's order.
//
// A double is a selector byte and its value: below 0xE0 a whole number of
// hundredths in four bytes (so 0.25 h, 0.04 and 450 veh/h are short and exact),
// 0xE0..0xEF one of the values at the edges below, from 0xF0 on eight raw
// bytes. Other fields are their raw bytes. Once the input runs out, the
// remaining fields keep the host's bytes.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "fuzz_host.h"
#include "gyrocap/record_layout.h"

namespace gyrocap::fuzzing {

inline constexpr std::uint8_t kFirstSpecial = 0xE0;
inline constexpr std::uint8_t kFirstRaw = 0xF0;
inline constexpr double kSpecialValues[kFirstRaw - kFirstSpecial] = {
    std::numeric_limits<double>::quiet_NaN(),
    std::numeric_limits<double>::infinity(),
    -std::numeric_limits<double>::infinity(),
    -0.0,
    std::numeric_limits<double>::max(),
    std::numeric_limits<double>::lowest(),
    std::numeric_limits<double>::denorm_min(),
    std::numeric_limits<double>::min(),
    GYROCAP_UNDEFINED_RESULT,
    1e308,
    -1e308,
    1200.0 / 0.54,  // where the one-lane capacity reaches 0
    2424.0 / 0.72,  // where the two-lane capacity reaches 0
    900.0,
    75.0,
    125.0,
};

// Where the log of a call goes.
enum class LogChoice : std::uint8_t { None, File, Unterminated, Folder, MissingFolder, Count };

// One call of ObjectEvaluate: the records and the header's raw bytes, with
// what they mean.
struct Call {
  testing::Records records{2};
  std::uint8_t scenarioByte = 0;
  std::int32_t indexBits = 0;  // the scenario index but its low byte
  std::uint8_t logByte = 0;
  std::uint8_t stampsByte = 0;  // non-zero: the version stamps are set right
  std::uint8_t windowByte = 0;  // bit 7: a status window; its mood below
  std::int64_t garbage = 0;     // a garbage window's line count
  std::uint8_t tally = 0;

  Call() { records.FillPattern(); }

  [[nodiscard]] int scenario() const { return scenarioByte & 1; }
  [[nodiscard]] std::int32_t scenarioIndex() const {
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(indexBits) & ~0xFFu) |
                                     static_cast<std::uint32_t>(scenario()));
  }
  [[nodiscard]] LogChoice log() const {
    return static_cast<LogChoice>(logByte % static_cast<int>(LogChoice::Count));
  }
  [[nodiscard]] bool rightStamps() const { return stampsByte != 0; }
  [[nodiscard]] bool hasWindow() const { return (windowByte & 0x80) != 0; }
  [[nodiscard]] WindowMood mood() const {
    return static_cast<WindowMood>((windowByte & 0x7F) % static_cast<int>(WindowMood::Count));
  }
};

// Visits every byte of the call that the input sets, in input order.
template <typename Codec>
void WalkCall(Codec& codec, Call& call) {
  codec.Raw(&call.scenarioByte, 1);
  codec.Raw(&call.indexBits, sizeof call.indexBits);
  codec.Raw(&call.logByte, 1);
  codec.Raw(&call.stampsByte, 1);
  codec.Raw(&call.windowByte, 1);
  codec.Raw(&call.garbage, sizeof call.garbage);
  codec.Raw(&call.tally, 1);
  for (const layout::Field& field : layout::kAllFields) {
    if (field.direction != layout::Direction::In) continue;
    if (field.type == layout::FieldType::Text) continue;  // the log path follows the header
    for (std::uint32_t index = 0; index < field.count; ++index) {
      unsigned char* at = call.records.At(field, index, call.scenario());
      switch (field.type) {
        case layout::FieldType::Double:
          codec.Double(at);
          break;
        case layout::FieldType::VehicleMix:
          codec.Raw(at + layout::useVehicleMix.offset, layout::useVehicleMix.width);
          codec.Double(at + layout::singleUnitShare.offset);
          codec.Double(at + layout::trailerTruckShare.offset);
          break;
        default:  // integers and lane counts
          codec.Raw(at, field.elementWidth());
          break;
      }
    }
  }
}

// Reads a call from the fuzzer's bytes.
class InputReader {
 public:
  InputReader(const std::uint8_t* bytes, std::size_t size) : at_(bytes), end_(bytes + size) {}

  void Raw(void* target, std::size_t width) {
    if (static_cast<std::size_t>(end_ - at_) < width) {
      at_ = end_;
      return;
    }
    std::memcpy(target, at_, width);
    at_ += width;
  }

  void Double(unsigned char* target) {
    std::uint8_t selector = 0;
    if (at_ == end_) return;
    Raw(&selector, 1);
    double value;
    if (selector < kFirstSpecial) {
      std::int32_t hundredths = 0;
      if (static_cast<std::size_t>(end_ - at_) < sizeof hundredths) return;
      Raw(&hundredths, sizeof hundredths);
      value = hundredths / 100.0;
    } else if (selector < kFirstRaw) {
      value = kSpecialValues[selector - kFirstSpecial];
    } else {
      if (static_cast<std::size_t>(end_ - at_) < sizeof value) return;
      Raw(&value, sizeof value);
    }
    std::memcpy(target, &value, sizeof value);
  }

 private:
  const std::uint8_t* at_;
  const std::uint8_t* end_;
};

// Writes a call as the bytes the reader reads back into the same call.
class InputWriter {
 public:
  void Raw(const void* source, std::size_t width) {
    const auto* bytes = static_cast<const std::uint8_t*>(source);
    out_.insert(out_.end(), bytes, bytes + width);
  }

  void Double(const unsigned char* source) {
    double value;
    std::memcpy(&value, source, sizeof value);
    const double scaled = value * 100.0;
    if (std::isfinite(scaled) && std::fabs(scaled) < 2147483647.0) {
      const auto hundredths = static_cast<std::int32_t>(std::llround(scaled));
      const double back = hundredths / 100.0;
      if (std::memcmp(&back, &value, sizeof value) == 0) {
        out_.push_back(0);
        Raw(&hundredths, sizeof hundredths);
        return;
      }
    }
    for (std::uint8_t k = 0; k < kFirstRaw - kFirstSpecial; ++k) {
      if (std::memcmp(&kSpecialValues[k], &value, sizeof value) == 0) {
        out_.push_back(static_cast<std::uint8_t>(kFirstSpecial + k));
        return;
      }
    }
    out_.push_back(kFirstRaw);
    Raw(&value, sizeof value);
  }

  [[nodiscard]] const std::vector<std::uint8_t>& bytes() const { return out_; }

 private:
  std::vector<std::uint8_t> out_;
};

}  // namespace gyrocap::fuzzing
