// The intersection description the engineer writes: one JSON file with the
// intersection's geometry and traffic shared by all scenarios, and one or
// more named scenarios with their movement volumes.
#pragma once

#include <any>
#include <array>
#include <cstdint>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "gyrocap/method_rules.h"
#include "gyrocap/record_layout.h"
#include "messages/shown_text.h"

namespace gyrocap::tool {

// The host contract's counts, by the contract's own names.
using layout::kApproachCount;
using layout::kMovementCount;
inline constexpr int kLaneTypeCount = GYROCAP_LANE_TYPE_COUNT;
// The host record holds at most 256 scenario blocks: the scenario index is one byte.
inline constexpr std::size_t kMaxScenarios = 256;

using layout::kApproachNames;
using layout::kMovementNames;

struct ApproachInput {
  // Lanes by lane type, in the order of the layout's lane types.
  std::array<std::uint8_t, kLaneTypeCount> lanes{};
  bool vehicleMixOn = false;
  double singleUnitShare = 0.0;                   // fraction of the volume
  double trailerTruckShare = 0.0;                 // fraction of the volume
  double pedestrians = 0.0;                       // conflicting pedestrians per hour
  std::array<double, kMovementCount> bicycles{};  // bicycles per hour, left / through / right
  // The length of the entry's storage, in the intersection's length unit;
  // none where the file gives none.
  std::optional<double> storageLength;
};

struct ScenarioInput {
  std::string name;
  // Vehicles per hour, [approach][left / through / right].
  std::array<std::array<double, kMovementCount>, kApproachCount> volumes{};
  // U-turns per hour, by approach; only the HCM method represents them.
  std::array<double, kApproachCount> uTurns{};
};

// The unit of the lengths a file gives and the tool writes: feet or metres.
enum class LengthUnit { kFeet, kMetres };
// "us" and "metric", as the file writes them; "ft" and "m".
const char* LengthUnitName(LengthUnit unit);
const char* LengthUnitSymbol(LengthUnit unit);
// The length a queued vehicle takes where the file gives none: 25 ft, 7.6 m.
double DefaultQueueSpacing(LengthUnit unit);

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
  std::array<ApproachInput, kApproachCount> approaches{};
  std::vector<ScenarioInput> scenarios;
  // The length unit ("units"), US feet where the file names none; the
  // length of a queued vehicle ("queue_spacing") in it.
  std::optional<LengthUnit> units;
  std::optional<double> queueSpacing;

  [[nodiscard]] LengthUnit lengthUnit() const { return units.value_or(LengthUnit::kFeet); }
  [[nodiscard]] double spacing() const {
    return queueSpacing.value_or(DefaultQueueSpacing(lengthUnit()));
  }
  // Whether the outputs give queues as lengths: where the file names a
  // unit, a spacing or a storage length. A file with none of them keeps the
  // outputs it has always had.
  [[nodiscard]] bool QueueLengthsShown() const;
  // What a method reads of the file beyond what every method reads, in the
  // method's own type, under the key of its section (InputSection); the
  // reader keeps it without knowing it.
  std::map<std::string, std::any, std::less<>> methodInputs;
  // Empty when the file has no "project".
  std::optional<ProjectInput> project;
};

// The lane coding in words for a message: "leftthru 1, ritethru 1".
std::string LaneCodingText(const std::array<std::uint8_t, kLaneTypeCount>& lanes);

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

class InputNode;  // input/input_node.h

// A method's own key of the file, at the top level and in each approach
// ("hcm"), whose values the method reads itself: the reader hands them over
// in the file's order (an approach's after its lanes) and refuses any other
// key. A method keeps what it reads in IntersectionInput::methodInputs.
struct InputSection {
  const char* key;
  void (*readIntersection)(const InputNode& node, IntersectionInput& intersection);
  // `lanesPath` names the approach's lanes in messages.
  void (*readApproach)(const InputNode& node, int approach, IntersectionInput& intersection,
                       const std::string& lanesPath);
};
// The sections of every method: the reader's one hook, filled by the method
// table (methods/method_table.cpp).
std::span<const InputSection> MethodInputSections();

// Reads and checks the file, or standard input for kStandardInput; throws InputError.
IntersectionInput ReadIntersectionFile(const std::string& fileName);
// The same for a text already in memory; `fileName` names it in messages.
IntersectionInput ParseIntersection(const std::string& text, const std::string& fileName);
// The same for a document already built (by a host that holds the file's
// values, not its text): what ParseIntersection checks once the text is
// read. Keys given twice, the nesting and the file's size are the text's to
// refuse, so a document that did not come from a text must hold no more than
// the text reader's nesting, kDeepestNesting.
IntersectionInput ReadIntersection(const nlohmann::json& document, const std::string& fileName);
// Objects and arrays in one another that the reader takes: an intersection
// file needs five.
inline constexpr std::size_t kDeepestNesting = 64;

}  // namespace gyrocap::tool
