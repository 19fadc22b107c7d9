// The intersection description the engineer writes: one JSON file with the
// intersection's geometry and traffic shared by all scenarios, and one or
// more named scenarios with their movement volumes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "gyrocap/hcm7/roundabout.h"
#include "gyrocap/method_rules.h"
#include "gyrocap/record_layout.h"
#include "messages/shown_text.h"

namespace gyrocap::tool {

inline constexpr int kApproaches = layout::kApproachCount;
inline constexpr int kMovements = layout::kMovementCount;
inline constexpr int kLaneTypeCount = GYROCAP_LANE_TYPE_COUNT;
// The host record holds at most 256 scenario blocks: the scenario index is one byte.
inline constexpr std::size_t kMaxScenarios = 256;

using layout::kApproachNames;
using layout::kMovementNames;

// What the HCM method reads of an approach beyond what both methods read;
// each value empty where the file leaves it out (see the Hcm* functions for
// the defaults).
struct HcmApproachInput {
  std::optional<int> circulatingLanes;  // 1 or 2, in front of the entry
  std::optional<int> exitingLanes;      // 1 or 2, the exit a yielding bypass merges with
  std::optional<hcm7::LaneAssignment> laneAssignment;  // of a two-lane entry
  std::optional<double> leftLaneShare;                 // of the entry flow, 0 to 1
  std::optional<hcm7::Bypass> bypass;
  std::optional<double> heavyVehicleShare;  // fraction of the volume, 0 to 1
};

// The settings of the HCM method for the whole intersection.
struct HcmInput {
  std::optional<double> peakHourFactor;  // (0, 1]
  // A = intercept (PCE/h), B = slope (per PCE/h), from the file or from its
  // critical and follow-up headways; replaces every entry lane's model.
  std::optional<hcm7::CapacityModel> calibration;
};

struct ApproachInput {
  // Lanes by lane type, in the order of the layout's lane types.
  std::array<std::uint8_t, kLaneTypeCount> lanes{};
  bool vehicleMixOn = false;
  double singleUnitShare = 0.0;               // fraction of the volume
  double trailerTruckShare = 0.0;             // fraction of the volume
  double pedestrians = 0.0;                   // conflicting pedestrians per hour
  std::array<double, kMovements> bicycles{};  // bicycles per hour, left / through / right
  HcmApproachInput hcm;
};

struct ScenarioInput {
  std::string name;
  // Vehicles per hour, [approach][left / through / right].
  std::array<std::array<double, kMovements>, kApproaches> volumes{};
  // U-turns per hour, by approach; only the HCM method represents them.
  std::array<double, kApproaches> uTurns{};
};

// Whose study the file belongs to, for the page's title block and the
// outputs' heads; every text as the file gives it, empty where left out.
struct ProjectInput {
  std::string title;
  std::string number;
  std::string agency;
  std::string analyst;
  std::string alternative;
  std::string date;
  std::string notes;
};

// The characters the project's notes may hold; its other texts are names.
inline constexpr std::size_t kLongestNotes = 4000;

struct IntersectionInput {
  std::string name;
  std::uint16_t number = 1;
  double periodHours = 0.25;
  bool leftHandTraffic = false;
  std::array<ApproachInput, kApproaches> approaches{};
  std::vector<ScenarioInput> scenarios;
  HcmInput hcm;
  // Empty when the file has no "project".
  std::optional<ProjectInput> project;
};

// The HCM method's defaults where the file says nothing.
// The lane assignment of a two-lane entry that the lane coding says, if it
// says one: leftthru + ritethru LT,TR; left + ritethru L,TR; leftthru + rite
// LT,R; left + leftthrurite L,LTR; leftthrurite + rite LTR,R; thru 2 LT,TR.
std::optional<hcm7::LaneAssignment> LaneCodingAssignment(
    const std::array<std::uint8_t, GYROCAP_LANE_TYPE_COUNT>& lanes);
// The given lane assignment, else the lane coding's, else LT,TR.
hcm7::LaneAssignment HcmLaneAssignment(const ApproachInput& approach);
// The given heavy-vehicle share, else the vehicle mix's single-unit and
// trailer-truck shares together (0 when the mix is off).
double HcmHeavyVehicleShare(const ApproachInput& approach);

// A file that cannot be read or does not describe an intersection; the
// message names the file, the JSON path and what was expected.
class InputError : public std::runtime_error {
 public:
  // A fault of the file as a whole (missing, unreadable): no path.
  using std::runtime_error::runtime_error;
  // "<file>: <path>: <detail>"; the path as in JavaScript, "(top level)" for
  // the outermost object. A key or a text of the file that the path or the
  // detail quotes is shown with its control characters escaped.
  InputError(const std::string& fileName, const std::string& path, const std::string& detail)
      : std::runtime_error(fileName + ": " + EscapeHidden(path) + ": " + EscapeHidden(detail)),
        path_(EscapeHidden(path)),
        detail_(EscapeHidden(detail)) {}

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

// The `$id` of docs/intersection.schema.json, which a file's `$schema` names.
inline constexpr char kSchemaId[] = "intersection.schema.json";

// The largest intersection file the reader takes, in bytes: many times the
// largest that 256 scenarios need, small enough that reading a device that
// never ends stops soon.
inline constexpr std::size_t kLargestFile = 4u << 20;
inline constexpr char kLargestFileText[] = "4 MB";

// Reads and checks the file, or standard input for kStandardInput; throws InputError.
IntersectionInput ReadIntersectionFile(const std::string& fileName);
// The same for a text already in memory; `fileName` names it in messages.
IntersectionInput ParseIntersection(const std::string& text, const std::string& fileName);

}  // namespace gyrocap::tool
