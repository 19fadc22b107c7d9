// The catalogue of result fields: every figure the tool writes, once, with
// what each output needs of it: its JSON key, its CSV header, its title and
// unit for people (by text key, so translated), its decimals and the least
// width of its table column, and how it is read from a result. The table, the
// JSON, the CSV and the page's titles walk it; an output whose columns are a
// selection or an order of its own holds a list of field ids.
//
// To add a figure: an id here, an entry in result_fields.cpp, its texts in
// messages/tool_texts.h, and the id in the lists of the outputs that show it.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "messages/texts.h"
#include "results/results.h"

namespace gyrocap::tool {

// What a figure is a figure of.
enum class FieldScope {
  kApproach,
  kLane,      // a lane of an approach (the HCM method)
  kMovement,  // a movement of an approach, on the worksheet
  kFlowPart,  // one movement's flow in a conflicting flow, on the worksheet
  kScenario,  // the intersection in one scenario
  kComparison,
};

// What kind of value a figure holds, and so how JSON and the tables write it.
enum class FieldKind {
  kNumber,  // a measure with decimals; undefined when the method gives none
  kCount,   // a whole number
  kFlag,    // yes or no
  kText,    // a text, null in JSON when empty (no level, no reason)
  kName,    // a text that is always written as it is (a lane's kind, a method)
  kList,    // a list the writers build themselves (lanes, approaches, lines)
};

enum class FieldId {
  // An approach, by either method
  kEntryLanes,
  kLaneAssignment,
  kCirculatingFlow,
  kCapacityBase,
  kCapacity,
  kEntryFlow,
  kSaturation,
  kControlDelay,
  kQueue95,
  kLevelOfService,
  kOverCapacity,
  kNoCapacity,
  kTraffic,
  kMissingCirculatingFlow,
  kUndefinedReason,
  kLanes,
  kQueueLengthFeet,
  kQueueLengthMetres,
  kStorageLengthFeet,
  kStorageLengthMetres,
  kOverStorage,
  // An approach's worksheet: the steps from the demand to the capacity
  kHeavyVehicleFactor,
  kHeavyVehicleEquivalent,
  kMovements,
  kCirculatingFlowParts,
  kExitingFlow,
  kExitingFlowParts,
  kLaneAssignmentMarked,
  kLaneAssignmentSource,
  kPedestrians,
  kPedestrianFactor,
  kPedestrianStep,
  // A lane, by the HCM method
  kLaneKind,
  kLaneFlowPce,
  kLaneFlowVeh,
  kLaneCapacityPce,
  kLaneCapacityVeh,
  kLaneSaturation,
  kLaneControlDelay,
  kLaneLevelOfService,
  kLaneQueue95,
  kLaneQueueLengthFeet,
  kLaneQueueLengthMetres,
  kLaneOverStorage,
  kLanePedestrianFactor,
  kLaneCapacityWithPedestrians,
  kLaneHeavyVehicleFactor,
  // A movement of an approach, on the worksheet
  kMovementName,
  kMovementDemand,
  kMovementFlowRate,
  kMovementCarPce,
  kMovementSingleUnitPce,
  kMovementTrailerPce,
  kMovementBicyclePce,
  kMovementPce,
  // One movement's flow in a conflicting flow
  kPartApproach,
  kPartMovement,
  kPartPce,
  // A scenario
  kMethod,
  kIntersectionDelay,
  kIntersectionLevelOfService,
  kNoApproachEvaluated,
  kNotEvaluated,
  kTrafficLeftOut,
  kOptimistic,
  kNote,
  kWarnings,
  kWarningLines,
  kPeakHourFactor,
  // Both methods side by side
  kCapacityPercent,
  // An approach's v/c where the method goes lane by lane: its critical
  // lane's, and which lane that is; whether it was evaluated, as a mark
  // beside over and no capacity.
  kCriticalLaneSaturation,
  kCriticalLane,
  kNotEvaluatedMark,
};

// A figure's value in one result, as its kind holds it.
struct FieldValue {
  std::optional<double> number;  // kNumber, kCount
  bool flag = false;             // kFlag
  std::string text;              // kText, kName
  // A level of service (its letter in `text`), for the outputs that colour it.
  std::optional<LevelOfService> level;
  // False for a flag that says nothing (a queue's storage where the file
  // asks for no queue lengths): null in JSON, empty in the CSV.
  bool known = true;
};

using ApproachGetter = FieldValue (*)(const ApproachResult&);
using LaneGetter = FieldValue (*)(const LaneResult&);
using MovementGetter = FieldValue (*)(const MovementResult&);
using FlowPartGetter = FieldValue (*)(const FlowPartResult&);
using ScenarioGetter = FieldValue (*)(const ScenarioResult&);

struct ResultField {
  FieldId id;
  FieldScope scope;
  FieldKind kind;
  const char* key;  // its JSON key; figures of different scopes may share one
  // Its CSV column's header, "name (unit)", in English as programs read it;
  // no name when no CSV has a column of its own.
  const char* csvName = nullptr;
  const char* csvUnit = nullptr;
  Text title;  // its name for people, as the page shows it
  std::optional<Text> unit = std::nullopt;
  // The table's header lines over its column, where a table shows it.
  std::optional<Text> columnTitle = std::nullopt;
  std::optional<Text> columnSubtitle = std::nullopt;
  // Its name and unit in one line, over a group of columns (the methods side
  // by side), where a table shows it so.
  std::optional<Text> groupTitle = std::nullopt;
  // Its name over the HTML report's column, with the unit below it.
  std::optional<Text> reportTitle = std::nullopt;
  int decimals = 0;  // kNumber
  int width = 0;     // the table column's least width, where a table shows it
  // How it is read, by its scope; null for a list, which its writers build.
  ApproachGetter ofApproach = nullptr;
  LaneGetter ofLane = nullptr;
  MovementGetter ofMovement = nullptr;
  FlowPartGetter ofFlowPart = nullptr;
  ScenarioGetter ofScenario = nullptr;
};

// "capacity (PCE/h)"; `qualifier` after the name: "capacity HCM-FHWA (PCE/h)".
std::string CsvHeader(const ResultField& field, const std::string& qualifier = "");

// The queue-length figures in a length unit: the approach's queue and
// storage, a lane's queue.
struct LengthFields {
  FieldId queue;
  FieldId storage;
  FieldId laneQueue;
};
LengthFields LengthFieldsOf(LengthUnit unit);

// The figure of an approach's v/c as a result of this shape gives it:
// kSaturation, or kCriticalLaneSaturation where the method goes lane by lane.
FieldId SaturationFieldOf(bool byLanes);

// Every figure, in the order of FieldId.
std::span<const ResultField> ResultFields();
const ResultField& FieldOf(FieldId id);

// A figure's value in a result of its scope; none for a list or a result of
// another scope.
FieldValue ValueOf(FieldId id, const ApproachResult& approach);
FieldValue ValueOf(FieldId id, const LaneResult& lane);
FieldValue ValueOf(FieldId id, const MovementResult& movement);
FieldValue ValueOf(FieldId id, const FlowPartResult& part);
FieldValue ValueOf(FieldId id, const ScenarioResult& result);

// The page's titles and decimals as a script the page loads and node reads
// as a module: GyrocapResultTitles, [title, unit] by JSON key, in English as
// the page is; GyrocapResultDecimals, the decimals of every measure.
std::string PageResultTitlesScript();

}  // namespace gyrocap::tool
