// The intersection description the engineer writes: one JSON file with the
// intersection's geometry and traffic shared by all scenarios, and one or
// more named scenarios with their movement volumes.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "gyrocap/method_rules.h"
#include "gyrocap/record_layout.h"

namespace gyrocap::tool {

inline constexpr int kApproaches = layout::kApproachCount;
inline constexpr int kMovements = layout::kMovementCount;
inline constexpr int kLaneTypeCount = GYROCAP_LANE_TYPE_COUNT;
// The host record holds at most 256 scenario blocks: the scenario index is one byte.
inline constexpr std::size_t kMaxScenarios = 256;

using layout::kApproachNames;
using layout::kMovementNames;

struct ApproachInput {
  // Lanes by lane type, in the order of the layout's lane types.
  std::array<std::uint8_t, kLaneTypeCount> lanes{};
  bool vehicleMixOn = false;
  double singleUnitShare = 0.0;               // fraction of the volume
  double trailerTruckShare = 0.0;             // fraction of the volume
  double pedestrians = 0.0;                   // conflicting pedestrians per hour
  std::array<double, kMovements> bicycles{};  // bicycles per hour, left / through / right
};

struct ScenarioInput {
  std::string name;
  // Vehicles per hour, [approach][left / through / right].
  std::array<std::array<double, kMovements>, kApproaches> volumes{};
};

struct IntersectionInput {
  std::string name;
  std::uint16_t number = 1;
  double periodHours = 0.25;
  bool leftHandTraffic = false;
  std::array<ApproachInput, kApproaches> approaches{};
  std::vector<ScenarioInput> scenarios;
};

// A file that cannot be read or does not describe an intersection; the
// message names the file, the JSON path and what was expected.
class InputError : public std::runtime_error {
 public:
  // A fault of the file as a whole (missing, unreadable): no path.
  using std::runtime_error::runtime_error;
  // "<file>: <path>: <detail>"; the path as in JavaScript, "(top level)" for
  // the outermost object.
  InputError(const std::string& fileName, const std::string& path, const std::string& detail)
      : std::runtime_error(fileName + ": " + path + ": " + detail), path_(path), detail_(detail) {}

  // The JSON path of the value at fault; empty for a fault of the whole file.
  [[nodiscard]] const std::string& path() const { return path_; }
  // What was found and what was expected; the whole message without a path.
  [[nodiscard]] std::string detail() const { return path_.empty() ? what() : detail_; }

 private:
  std::string path_;
  std::string detail_;
};

// The file name that stands for standard input, and how messages name it.
inline constexpr char kStandardInput[] = "-";
inline constexpr char kStandardInputName[] = "(standard input)";

// Reads and checks the file, or standard input for kStandardInput; throws InputError.
IntersectionInput ReadIntersectionFile(const std::string& fileName);
// The same for a text already in memory; `fileName` names it in messages.
IntersectionInput ParseIntersection(const std::string& text, const std::string& fileName);

}  // namespace gyrocap::tool
