/*
 * Holds one constant table of result figures and answers questions about it. An entry ties an id
 * to a scope, a kind, a JSON key, its labels and format and, for most kinds, a getter that reads
 * the figure off a result struct. ValueOf finds the entry by id and runs the getter that fits the
 * type of result it was handed; small builders wrap what the getter reads as a FieldValue. CSV
 * headers and the page's script of titles and decimals come from the same entries, so a label is
 * changed in one place. The table is the only shared state, and its entries must stand in the
 * order of FieldId, because the id is used as the index.
 */
#include "results/result_fields.h"

#include <cmath>
#include <cstdio>
#include <iterator>
#include <set>

namespace gyrocap::tool {
namespace {

// Passes an absent number through as an absent number, so a result that was not worked out stays
// distinct from one that is 0. Getters hand in a plain double or an optional one; both convert to
// the parameter. The final true marks the value as known even when the number is empty.
FieldValue Number(const std::optional<double>& value) { return {value, false, {}, {}, true}; }
// The count travels in the same slot as a measure, so 2 lanes become 2.0. What tells a reader to
// treat it as a whole number is the entry's kind, kCount, not the value.
FieldValue Count(int value) { return {static_cast<double>(value), false, {}, {}, true}; }
// Leaves the number empty, so a false flag is not mistaken for a measured 0. The value comes out
// as known; OverStorage takes that back where there was nothing to compare.
FieldValue Flag(bool value) { return {std::nullopt, value, {}, {}, true}; }
// Takes the text by value and moves it in, so a temporary name from a getter is not copied a
// second time.
FieldValue TextValue(std::string text) { return {std::nullopt, false, std::move(text), {}, true}; }
// Carries the grade twice, as the letter to print and as the LevelOfService itself, so code that
// needs the grade does not have to read it back from the text. It serves approach, lane and
// scenario alike.
FieldValue Letter(LevelOfService level) {
  return {std::nullopt, false, LevelLetter(level), level, true};
}

// A queue's length, or its storage, where it is in `unit`.
FieldValue LengthIn(const std::optional<QueueLength>& queue, LengthUnit unit, bool storage) {
  // Nothing is converted between units: a queue held in metres has no value in feet. With a queue
  // of 42 m against a storage of 60 m, the metre entries give 42 and 60 and both feet entries give
  // an empty number. The test for an absent queue must come first, since the unit can only be read
  // from a queue that is there.
  if (!queue || queue->unit != unit) return Number(std::nullopt);
  // Length and storage belong to the same queue and share its unit, so the one test above covers
  // both choices.
  return Number(storage ? queue->storage : queue->length);
}
// Serves the approach entry and the lane entry, so both treat a missing queue length alike.
FieldValue OverStorage(const std::optional<QueueLength>& queue) {
  // The && stops at an absent queue before its member is read, which leaves the flag false in that
  // case.
  FieldValue value = Flag(queue && queue->overStorage);
  // A false flag alone would read as "fits in the storage". Clearing known separates the cases: a
  // queue over its storage gives true and known, one within it gives false and known, and no queue
  // length gives false and not known.
  value.known = queue.has_value();
  return value;
}

// The step is optional, so it is tested before it is dereferenced. Without one the fallback text
// is used and the value still counts as known, unlike the flag from OverStorage.
FieldValue StepText(const std::optional<PedestrianStep>& step) {
  return TextValue(step ? PedestrianStepName(*step) : "");
}
// Follows the same pattern as StepText, for the origin of the lane assignment on the worksheet:
// the name is looked up only when a source is present.
FieldValue SourceText(const std::optional<LaneAssignmentSource>& source) {
  return TextValue(source ? LaneAssignmentSourceName(*source) : "");
}

using K = FieldKind;
using S = FieldScope;

// clang-format off
const ResultField kFields[] = {
    // An approach, by either method
    {.id = FieldId::kEntryLanes, .scope = S::kApproach, .kind = K::kCount,
     .key = "entry_lanes", .csvName = "entry lanes", .title = Text::kFieldEntryLanes,
     .columnTitle = Text::kColumnEntry, .columnSubtitle = Text::kColumnLanes,
     .reportTitle = Text::kHtmlEntryLanes,
     .width = 6,
     .ofApproach = [](const ApproachResult& a) { return Count(a.entryLanes); }},
    {.id = FieldId::kLaneAssignment, .scope = S::kApproach, .kind = K::kText,
     .key = "lane_assignment", .title = Text::kFieldLaneAssignment,
     .ofApproach = [](const ApproachResult& a) { return TextValue(a.laneAssignment); }},
    {.id = FieldId::kCirculatingFlow, .scope = S::kApproach, .kind = K::kNumber,
     .key = "circulating_flow", .csvName = "circulating flow", .csvUnit = "PCE/h",
     .title = Text::kFieldCirculatingFlow, .unit = Text::kUnitPcePerHour,
     .columnTitle = Text::kColumnCirculating, .columnSubtitle = Text::kColumnFlow,
     .reportTitle = Text::kHtmlCirculatingFlow,
     .decimals = 1, .width = 12,
     .ofApproach = [](const ApproachResult& a) { return Number(a.circulatingFlow); }},
    {.id = FieldId::kCapacityBase, .scope = S::kApproach, .kind = K::kNumber,
     .key = "capacity_base", .csvName = "capacity without pedestrians", .csvUnit = "PCE/h",
     .title = Text::kFieldCapacityBase, .unit = Text::kUnitPcePerHour,
     .columnTitle = Text::kColumnCapacity, .columnSubtitle = Text::kColumnNoPeds,
     .reportTitle = Text::kHtmlCapacityNoPeds,
     .decimals = 1, .width = 10,
     .ofApproach = [](const ApproachResult& a) { return Number(a.capacityBase); }},
    {.id = FieldId::kCapacity, .scope = S::kApproach, .kind = K::kNumber,
     .key = "capacity", .csvName = "capacity", .csvUnit = "PCE/h",
     .title = Text::kFieldCapacity, .unit = Text::kUnitPcePerHour,
     .columnTitle = Text::kColumnCapacity, .columnSubtitle = Text::kColumnWithPeds,
     .groupTitle = Text::kCompareCapacity,
     .reportTitle = Text::kHtmlCapacityWithPeds,
     .decimals = 1, .width = 10,
     .ofApproach = [](const ApproachResult& a) { return Number(a.capacity); }},
    {.id = FieldId::kEntryFlow, .scope = S::kApproach, .kind = K::kNumber,
     .key = "entry_flow", .csvName = "entry flow", .csvUnit = "PCE/h",
     .title = Text::kFieldEntryFlow, .unit = Text::kUnitPcePerHour,
     .columnTitle = Text::kColumnEntryFlow, .columnSubtitle = Text::kColumnEntryFlowSecond,
     .reportTitle = Text::kHtmlEntryFlow,
     .decimals = 1, .width = 9,
     .ofApproach = [](const ApproachResult& a) { return Number(a.entryFlow); }},
    {.id = FieldId::kSaturation, .scope = S::kApproach, .kind = K::kNumber,
     .key = "v_c", .csvName = "v/c", .title = Text::kFieldSaturation,
     .columnTitle = Text::kColumnDegreeOf, .columnSubtitle = Text::kColumnSaturation,
     .groupTitle = Text::kCompareSaturation,
     .reportTitle = Text::kHtmlSaturation,
     .decimals = 3, .width = 10,
     .ofApproach = [](const ApproachResult& a) { return Number(a.saturation); }},
    {.id = FieldId::kControlDelay, .scope = S::kApproach, .kind = K::kNumber,
     .key = "control_delay", .csvName = "control delay", .csvUnit = "s/veh",
     .title = Text::kFieldControlDelay, .unit = Text::kUnitSecondsPerVehicle,
     .columnTitle = Text::kColumnControl, .columnSubtitle = Text::kColumnDelay,
     .groupTitle = Text::kCompareDelay,
     .reportTitle = Text::kHtmlControlDelay,
     .decimals = 1, .width = 9,
     .ofApproach = [](const ApproachResult& a) { return Number(a.controlDelay); }},
    {.id = FieldId::kQueue95, .scope = S::kApproach, .kind = K::kNumber,
     .key = "queue_95", .csvName = "95th-percentile queue", .csvUnit = "veh",
     .title = Text::kFieldQueue95, .unit = Text::kUnitVehicles,
     .columnTitle = Text::kColumn95thPercentile, .columnSubtitle = Text::kColumnQueue,
     .groupTitle = Text::kCompareQueue,
     .reportTitle = Text::kHtmlQueue,
     .decimals = 1, .width = 9,
     .ofApproach = [](const ApproachResult& a) { return Number(a.queue95); }},
    {.id = FieldId::kLevelOfService, .scope = S::kApproach, .kind = K::kText,
     .key = "level_of_service", .csvName = "level of service",
     .title = Text::kFieldLevelOfService,
     .columnTitle = Text::kColumnLevelOf, .columnSubtitle = Text::kColumnService,
     .groupTitle = Text::kCompareLos,
     .reportTitle = Text::kHtmlLevelOfService,
     .width = 9,
     .ofApproach = [](const ApproachResult& a) { return Letter(a.levelOfService); }},
    {.id = FieldId::kOverCapacity, .scope = S::kApproach, .kind = K::kFlag,
     .key = "over_capacity", .csvName = "over capacity", .title = Text::kFieldOverCapacity,
     .ofApproach = [](const ApproachResult& a) { return Flag(a.overCapacity); }},
    {.id = FieldId::kNoCapacity, .scope = S::kApproach, .kind = K::kFlag,
     .key = "no_capacity", .csvName = "no capacity", .title = Text::kFieldNoCapacity,
     .ofApproach = [](const ApproachResult& a) { return Flag(a.noCapacity); }},
    {.id = FieldId::kTraffic, .scope = S::kApproach, .kind = K::kNumber,
     .key = "traffic", 
     .title = Text::kFieldTraffic, .unit = Text::kUnitPcePerHour, .decimals = 1,
     .ofApproach = [](const ApproachResult& a) { return Number(a.traffic); }},
    {.id = FieldId::kMissingCirculatingFlow, .scope = S::kApproach, .kind = K::kNumber,
     .key = "missing_circulating_flow", 
     .title = Text::kFieldMissingCirculatingFlow, .unit = Text::kUnitPcePerHour, .decimals = 1,
     .ofApproach = [](const ApproachResult& a) { return Number(a.missingCirculatingFlow); }},
    {.id = FieldId::kUndefinedReason, .scope = S::kApproach, .kind = K::kText,
     .key = "undefined_reason", .csvName = "not evaluated because",
     .title = Text::kFieldUndefinedReason,
     .ofApproach = [](const ApproachResult& a) { return TextValue(ApproachStateText(a.state)); }},
    {.id = FieldId::kLanes, .scope = S::kApproach, .kind = K::kList,
     .key = "lanes", .title = Text::kFieldLanes},
    // The queue as a length, in the unit the file chose, against the storage.
    {.id = FieldId::kQueueLengthFeet, .scope = S::kApproach, .kind = K::kNumber,
     .key = "queue_95_ft", .csvName = "95th-percentile queue", .csvUnit = "ft",
     .title = Text::kFieldQueueLength, .unit = Text::kUnitFeet,
     .columnTitle = Text::kColumn95thPercentile, .columnSubtitle = Text::kColumnQueueLength,
     .reportTitle = Text::kHtmlQueueLength,
     .decimals = 0, .width = 10,
     .ofApproach = [](const ApproachResult& a) { return LengthIn(a.queueLength, LengthUnit::kFeet, false); }},
    {.id = FieldId::kQueueLengthMetres, .scope = S::kApproach, .kind = K::kNumber,
     .key = "queue_95_m", .csvName = "95th-percentile queue", .csvUnit = "m",
     .title = Text::kFieldQueueLength, .unit = Text::kUnitMetres,
     .columnTitle = Text::kColumn95thPercentile, .columnSubtitle = Text::kColumnQueueLength,
     .reportTitle = Text::kHtmlQueueLength,
     .decimals = 1, .width = 10,
     .ofApproach = [](const ApproachResult& a) { return LengthIn(a.queueLength, LengthUnit::kMetres, false); }},
    {.id = FieldId::kStorageLengthFeet, .scope = S::kApproach, .kind = K::kNumber,
     .key = "storage_length_ft", .csvName = "storage length", .csvUnit = "ft",
     .title = Text::kFieldStorageLength, .unit = Text::kUnitFeet,
     .columnTitle = Text::kColumnStorage, .columnSubtitle = Text::kColumnLength,
     .reportTitle = Text::kHtmlStorageLength,
     .decimals = 0, .width = 9,
     .ofApproach = [](const ApproachResult& a) { return LengthIn(a.queueLength, LengthUnit::kFeet, true); }},
    {.id = FieldId::kStorageLengthMetres, .scope = S::kApproach, .kind = K::kNumber,
     .key = "storage_length_m", .csvName = "storage length", .csvUnit = "m",
     .title = Text::kFieldStorageLength, .unit = Text::kUnitMetres,
     .columnTitle = Text::kColumnStorage, .columnSubtitle = Text::kColumnLength,
     .reportTitle = Text::kHtmlStorageLength,
     .decimals = 1, .width = 9,
     .ofApproach = [](const ApproachResult& a) { return LengthIn(a.queueLength, LengthUnit::kMetres, true); }},
    {.id = FieldId::kOverStorage, .scope = S::kApproach, .kind = K::kFlag,
     .key = "over_storage", .csvName = "over storage", .title = Text::kFieldOverStorage,
     .ofApproach = [](const ApproachResult& a) { return OverStorage(a.queueLength); }},
    // An approach's worksheet, in the method's order
    {.id = FieldId::kHeavyVehicleFactor, .scope = S::kApproach, .kind = K::kNumber,
     .key = "heavy_vehicle_factor", .csvName = "heavy-vehicle factor",
     .title = Text::kFieldHeavyVehicleFactor, .decimals = 3,
     .ofApproach = [](const ApproachResult& a) { return Number(a.worksheet.heavyVehicleFactor); }},
    {.id = FieldId::kHeavyVehicleEquivalent, .scope = S::kApproach, .kind = K::kNumber,
     .key = "heavy_vehicle_equivalent", .csvName = "PCE per heavy vehicle",
     .title = Text::kFieldHeavyVehicleEquivalent, .decimals = 1,
     .ofApproach = [](const ApproachResult& a) { return Number(a.worksheet.heavyVehicleEquivalent); }},
    {.id = FieldId::kMovements, .scope = S::kApproach, .kind = K::kList,
     .key = "movements", .title = Text::kFieldMovements},
    {.id = FieldId::kCirculatingFlowParts, .scope = S::kApproach, .kind = K::kList,
     .key = "circulating_flow_parts", .title = Text::kFieldCirculatingFlowParts},
    {.id = FieldId::kExitingFlow, .scope = S::kApproach, .kind = K::kNumber,
     .key = "exiting_flow", .csvName = "exiting flow", .csvUnit = "PCE/h",
     .title = Text::kFieldExitingFlow, .unit = Text::kUnitPcePerHour, .decimals = 1,
     .ofApproach = [](const ApproachResult& a) { return Number(a.worksheet.exitingFlow); }},
    {.id = FieldId::kExitingFlowParts, .scope = S::kApproach, .kind = K::kList,
     .key = "exiting_flow_parts", .title = Text::kFieldExitingFlowParts},
    {.id = FieldId::kLaneAssignmentMarked, .scope = S::kApproach, .kind = K::kText,
     .key = "lane_assignment_marked", .csvName = "lane assignment as marked",
     .title = Text::kFieldLaneAssignmentMarked,
     .ofApproach = [](const ApproachResult& a) { return TextValue(a.worksheet.designatedLaneAssignment); }},
    {.id = FieldId::kLaneAssignmentSource, .scope = S::kApproach, .kind = K::kText,
     .key = "lane_assignment_source", .csvName = "lane assignment from",
     .title = Text::kFieldLaneAssignmentSource,
     .ofApproach = [](const ApproachResult& a) { return SourceText(a.worksheet.laneAssignmentSource); }},
    {.id = FieldId::kPedestrians, .scope = S::kApproach, .kind = K::kNumber,
     .key = "pedestrians", .csvName = "pedestrians", .csvUnit = "p/h",
     .title = Text::kFieldPedestrians, .unit = Text::kUnitPedestriansPerHour, .decimals = 0,
     .ofApproach = [](const ApproachResult& a) { return Number(a.worksheet.pedestrians); }},
    {.id = FieldId::kPedestrianFactor, .scope = S::kApproach, .kind = K::kNumber,
     .key = "pedestrian_factor", .csvName = "pedestrian factor",
     .title = Text::kFieldPedestrianFactor, .decimals = 3,
     .ofApproach = [](const ApproachResult& a) { return Number(a.worksheet.pedestrianFactor); }},
    {.id = FieldId::kPedestrianStep, .scope = S::kApproach, .kind = K::kText,
     .key = "pedestrian_step", .csvName = "pedestrian impedance by",
     .title = Text::kFieldPedestrianStep,
     .ofApproach = [](const ApproachResult& a) { return StepText(a.worksheet.pedestrianStep); }},
    // A lane, by the HCM method
    {.id = FieldId::kLaneKind, .scope = S::kLane, .kind = K::kName,
     .key = "lane", .csvName = "lane", .title = Text::kFieldLane,
     .ofLane = [](const LaneResult& l) { return TextValue(LaneKindName(l.lane)); }},
    {.id = FieldId::kLaneFlowPce, .scope = S::kLane, .kind = K::kNumber,
     .key = "flow_pce", 
     .title = Text::kFieldEntryFlow, .unit = Text::kUnitPcePerHour,
     .columnTitle = Text::kLaneColumnFlow, .columnSubtitle = Text::kLaneColumnFlowSecond,
     .reportTitle = Text::kHtmlFlowRate,
     .decimals = 1, .width = 9,
     .ofLane = [](const LaneResult& l) { return Number(l.flowPce); }},
    {.id = FieldId::kLaneFlowVeh, .scope = S::kLane, .kind = K::kNumber,
     .key = "flow_veh", .csvName = "flow", .csvUnit = "veh/h",
     .title = Text::kFieldEntryFlow, .unit = Text::kUnitVehiclesPerHour,
     .columnTitle = Text::kLaneColumnFlow, .columnSubtitle = Text::kLaneColumnFlowSecond,
     .reportTitle = Text::kHtmlFlowRate,
     .decimals = 1, .width = 9,
     .ofLane = [](const LaneResult& l) { return Number(l.flowVeh); }},
    {.id = FieldId::kLaneCapacityPce, .scope = S::kLane, .kind = K::kNumber,
     .key = "capacity_pce", 
     .title = Text::kFieldCapacity, .unit = Text::kUnitPcePerHour,
     .columnTitle = Text::kColumnCapacity,
     .reportTitle = Text::kHtmlCapacityNoPeds,
     .decimals = 1, .width = 10,
     .ofLane = [](const LaneResult& l) { return Number(l.capacityPce); }},
    {.id = FieldId::kLaneCapacityVeh, .scope = S::kLane, .kind = K::kNumber,
     .key = "capacity_veh", .csvName = "capacity", .csvUnit = "veh/h",
     .title = Text::kFieldCapacity, .unit = Text::kUnitVehiclesPerHour,
     .columnTitle = Text::kColumnCapacity,
     .reportTitle = Text::kHtmlCapacityVeh,
     .decimals = 1, .width = 10,
     .ofLane = [](const LaneResult& l) { return Number(l.capacityVeh); }},
    {.id = FieldId::kLaneSaturation, .scope = S::kLane, .kind = K::kNumber,
     .key = "v_c", .title = Text::kFieldSaturation,
     .columnTitle = Text::kColumnDegreeOf, .columnSubtitle = Text::kColumnSaturation,
     .reportTitle = Text::kHtmlSaturation,
     .decimals = 3, .width = 10,
     .ofLane = [](const LaneResult& l) { return Number(l.saturation); }},
    {.id = FieldId::kLaneControlDelay, .scope = S::kLane, .kind = K::kNumber,
     .key = "control_delay", 
     .title = Text::kFieldControlDelay, .unit = Text::kUnitSecondsPerVehicle,
     .columnTitle = Text::kColumnControl, .columnSubtitle = Text::kColumnDelay,
     .reportTitle = Text::kHtmlControlDelay,
     .decimals = 1, .width = 9,
     .ofLane = [](const LaneResult& l) { return Number(l.controlDelay); }},
    {.id = FieldId::kLaneLevelOfService, .scope = S::kLane, .kind = K::kName,
     .key = "level_of_service", .title = Text::kFieldLevelOfService,
     .columnSubtitle = Text::kLaneColumnLos,
     .reportTitle = Text::kHtmlLevelOfService,
     .width = 5,
     .ofLane = [](const LaneResult& l) { return Letter(l.levelOfService); }},
    {.id = FieldId::kLaneQueue95, .scope = S::kLane, .kind = K::kNumber,
     .key = "queue_95", 
     .title = Text::kFieldQueue95, .unit = Text::kUnitVehicles,
     .columnTitle = Text::kColumn95thPercentile, .columnSubtitle = Text::kColumnQueue,
     .reportTitle = Text::kHtmlQueue,
     .decimals = 1, .width = 9,
     .ofLane = [](const LaneResult& l) { return Number(l.queue95); }},
    {.id = FieldId::kLaneQueueLengthFeet, .scope = S::kLane, .kind = K::kNumber,
     .key = "queue_95_ft",
     .title = Text::kFieldQueueLength, .unit = Text::kUnitFeet,
     .columnTitle = Text::kColumn95thPercentile, .columnSubtitle = Text::kColumnQueueLength,
     .reportTitle = Text::kHtmlQueueLength,
     .decimals = 0, .width = 10,
     .ofLane = [](const LaneResult& l) { return LengthIn(l.queueLength, LengthUnit::kFeet, false); }},
    {.id = FieldId::kLaneQueueLengthMetres, .scope = S::kLane, .kind = K::kNumber,
     .key = "queue_95_m",
     .title = Text::kFieldQueueLength, .unit = Text::kUnitMetres,
     .columnTitle = Text::kColumn95thPercentile, .columnSubtitle = Text::kColumnQueueLength,
     .reportTitle = Text::kHtmlQueueLength,
     .decimals = 1, .width = 10,
     .ofLane = [](const LaneResult& l) { return LengthIn(l.queueLength, LengthUnit::kMetres, false); }},
    {.id = FieldId::kLaneOverStorage, .scope = S::kLane, .kind = K::kFlag,
     .key = "over_storage", .title = Text::kFieldOverStorage,
     .ofLane = [](const LaneResult& l) { return OverStorage(l.queueLength); }},
    {.id = FieldId::kLanePedestrianFactor, .scope = S::kLane, .kind = K::kNumber,
     .key = "pedestrian_factor", .title = Text::kFieldPedestrianFactor, .decimals = 3,
     .ofLane = [](const LaneResult& l) { return Number(l.pedestrianFactor); }},
    {.id = FieldId::kLaneCapacityWithPedestrians, .scope = S::kLane, .kind = K::kNumber,
     .key = "capacity_with_pedestrians_pce", .csvName = "capacity with pedestrians",
     .csvUnit = "PCE/h",
     .title = Text::kFieldCapacityWithPedestrians, .unit = Text::kUnitPcePerHour,
     .reportTitle = Text::kHtmlCapacityWithPeds, .decimals = 1,
     .ofLane = [](const LaneResult& l) { return Number(l.capacityWithPedestriansPce); }},
    {.id = FieldId::kLaneHeavyVehicleFactor, .scope = S::kLane, .kind = K::kNumber,
     .key = "heavy_vehicle_factor", .title = Text::kFieldHeavyVehicleFactor, .decimals = 3,
     .ofLane = [](const LaneResult& l) { return Number(l.heavyVehicleFactor); }},
    // A movement of an approach, on the worksheet
    {.id = FieldId::kMovementName, .scope = S::kMovement, .kind = K::kName,
     .key = "movement", .csvName = "movement", .title = Text::kFieldMovement,
     .ofMovement = [](const MovementResult& m) { return TextValue(MovementName(m.movement)); }},
    {.id = FieldId::kMovementDemand, .scope = S::kMovement, .kind = K::kNumber,
     .key = "demand", .csvName = "demand", .csvUnit = "veh/h",
     .title = Text::kFieldDemand, .unit = Text::kUnitVehiclesPerHour, .decimals = 1,
     .ofMovement = [](const MovementResult& m) { return Number(m.demand); }},
    {.id = FieldId::kMovementFlowRate, .scope = S::kMovement, .kind = K::kNumber,
     .key = "flow_rate", .csvName = "flow rate", .csvUnit = "veh/h",
     .title = Text::kFieldFlowRate, .unit = Text::kUnitVehiclesPerHour, .decimals = 1,
     .ofMovement = [](const MovementResult& m) { return Number(m.flowRate); }},
    {.id = FieldId::kMovementCarPce, .scope = S::kMovement, .kind = K::kNumber,
     .key = "car_pce", .csvName = "passenger cars", .csvUnit = "PCE/h",
     .title = Text::kFieldCarPce, .unit = Text::kUnitPcePerHour, .decimals = 1,
     .ofMovement = [](const MovementResult& m) { return Number(m.carPce); }},
    {.id = FieldId::kMovementSingleUnitPce, .scope = S::kMovement, .kind = K::kNumber,
     .key = "single_unit_pce", .csvName = "single-unit trucks and buses", .csvUnit = "PCE/h",
     .title = Text::kFieldSingleUnitPce, .unit = Text::kUnitPcePerHour, .decimals = 1,
     .ofMovement = [](const MovementResult& m) { return Number(m.singleUnitPce); }},
    {.id = FieldId::kMovementTrailerPce, .scope = S::kMovement, .kind = K::kNumber,
     .key = "trailer_pce", .csvName = "trucks with trailers", .csvUnit = "PCE/h",
     .title = Text::kFieldTrailerPce, .unit = Text::kUnitPcePerHour, .decimals = 1,
     .ofMovement = [](const MovementResult& m) { return Number(m.trailerPce); }},
    {.id = FieldId::kMovementBicyclePce, .scope = S::kMovement, .kind = K::kNumber,
     .key = "bicycle_pce", .csvName = "bicycles", .csvUnit = "PCE/h",
     .title = Text::kFieldBicyclePce, .unit = Text::kUnitPcePerHour, .decimals = 1,
     .ofMovement = [](const MovementResult& m) { return Number(m.bicyclePce); }},
    {.id = FieldId::kMovementPce, .scope = S::kMovement, .kind = K::kNumber,
     .key = "movement_pce", .csvName = "movement flow", .csvUnit = "PCE/h",
     .title = Text::kFieldMovementPce, .unit = Text::kUnitPcePerHour, .decimals = 1,
     .ofMovement = [](const MovementResult& m) { return Number(m.flowPce); }},
    // One movement's flow in a conflicting flow
    {.id = FieldId::kPartApproach, .scope = S::kFlowPart, .kind = K::kName,
     .key = "approach", .csvName = "of approach", .title = Text::kFieldFromApproach,
     .ofFlowPart = [](const FlowPartResult& p) { return TextValue(kApproachNames[p.approach]); }},
    {.id = FieldId::kPartMovement, .scope = S::kFlowPart, .kind = K::kName,
     .key = "movement", .title = Text::kFieldMovement,
     .ofFlowPart = [](const FlowPartResult& p) { return TextValue(MovementName(p.movement)); }},
    {.id = FieldId::kPartPce, .scope = S::kFlowPart, .kind = K::kNumber,
     .key = "movement_pce", .title = Text::kFieldMovementPce, .unit = Text::kUnitPcePerHour,
     .decimals = 1,
     .ofFlowPart = [](const FlowPartResult& p) { return Number(p.flowPce); }},
    // A scenario
    {.id = FieldId::kMethod, .scope = S::kScenario, .kind = K::kName,
     .key = "method", .csvName = "method", .title = Text::kFieldMethod,
     .ofScenario = [](const ScenarioResult& r) { return TextValue(MethodName(r.method)); }},
    {.id = FieldId::kIntersectionDelay, .scope = S::kScenario, .kind = K::kNumber,
     .key = "intersection_delay", .csvName = "intersection control delay", .csvUnit = "s/veh",
     .title = Text::kFieldIntersectionDelay, .unit = Text::kUnitSecondsPerVehicle,
     .reportTitle = Text::kHtmlControlDelay,
     .decimals = 1,
     .ofScenario = [](const ScenarioResult& r) { return Number(r.intersectionDelay); }},
    {.id = FieldId::kIntersectionLevelOfService, .scope = S::kScenario, .kind = K::kName,
     .key = "level_of_service", .csvName = "intersection level of service",
     .title = Text::kFieldLevelOfService,
     .reportTitle = Text::kHtmlLevelOfService,
     .ofScenario = [](const ScenarioResult& r) { return Letter(r.levelOfService); }},
    {.id = FieldId::kNoApproachEvaluated, .scope = S::kScenario, .kind = K::kFlag,
     .key = "no_approach_evaluated", 
     .title = Text::kFieldNoApproachEvaluated,
     .ofScenario = [](const ScenarioResult& r) { return Flag(r.NoApproachEvaluated()); }},
    {.id = FieldId::kNotEvaluated, .scope = S::kScenario, .kind = K::kList,
     .key = "not_evaluated", .title = Text::kFieldNotEvaluated},
    {.id = FieldId::kTrafficLeftOut, .scope = S::kScenario, .kind = K::kNumber,
     .key = "traffic_left_out", 
     .title = Text::kFieldTrafficLeftOut, .unit = Text::kUnitPcePerHour, .decimals = 1,
     .ofScenario = [](const ScenarioResult& r) { return Number(r.ExcludedTraffic()); }},
    {.id = FieldId::kOptimistic, .scope = S::kScenario, .kind = K::kList,
     .key = "optimistic", .title = Text::kFieldOptimistic},
    // The sentence of output/text.h's NotEvaluatedText, which its writers build.
    {.id = FieldId::kNote, .scope = S::kScenario, .kind = K::kList,
     .key = "note", .title = Text::kFieldNote},
    {.id = FieldId::kWarnings, .scope = S::kScenario, .kind = K::kList,
     .key = "warnings", .title = Text::kFieldWarnings},
    {.id = FieldId::kWarningLines, .scope = S::kScenario, .kind = K::kList,
     .key = "warning_lines", .title = Text::kFieldWarningLines},
    {.id = FieldId::kPeakHourFactor, .scope = S::kScenario, .kind = K::kNumber,
     .key = "peak_hour_factor", .csvName = "peak hour factor",
     .title = Text::kFieldPeakHourFactor, .decimals = 2,
     .ofScenario = [](const ScenarioResult& r) { return Number(r.peakHourFactor); }},
    // Both methods side by side: HCM's capacity against FHWA's, in percent.
    {.id = FieldId::kCapacityPercent, .scope = S::kComparison, .kind = K::kNumber,
     .key = "capacity_percent", .csvName = "capacity", .csvUnit = "%",
     .title = Text::kFieldCapacity, .unit = Text::kHtmlUnitPercent, .decimals = 1},
    {.id = FieldId::kCriticalLaneSaturation, .scope = S::kApproach, .kind = K::kNumber,
     .key = "v_c_critical_lane", .csvName = "v/c of critical lane",
     .title = Text::kFieldCriticalLaneSaturation,
     .decimals = 3,
     .ofApproach = [](const ApproachResult& a) {
       // The number is the approach's own saturation, not one read from the lane; CriticalLane
       // only decides whether it is shown under this id. An approach at 0.85 with a critical lane
       // gives 0.85 here and under kSaturation, while one without a critical lane gives an empty
       // number here and still 0.85 under kSaturation.
       return CriticalLane(a) != nullptr ? Number(a.saturation) : Number(std::nullopt);
     }},
    {.id = FieldId::kCriticalLane, .scope = S::kApproach, .kind = K::kText,
     .key = "critical_lane", .csvName = "critical lane", .title = Text::kFieldCriticalLane,
     .ofApproach = [](const ApproachResult& a) {
       // The pointer is null when the approach has no critical lane, so it is kept and tested
       // before its lane kind is read. Only the name goes into the value; the pointer is not held
       // beyond the getter.
       const LaneResult* lane = CriticalLane(a);
       // Uses the same null test as the saturation of the critical lane, so the name and the
       // number are given or left out for the same approaches.
       return TextValue(lane != nullptr ? LaneKindName(lane->lane) : "");
     }},
    {.id = FieldId::kNotEvaluatedMark, .scope = S::kApproach, .kind = K::kFlag,
     .key = "approach_not_evaluated", .csvName = "not evaluated", .title = Text::kFieldUndefinedReason,
     .ofApproach = [](const ApproachResult& a) { return Flag(!a.evaluated()); }},
};
// clang-format on

// A JavaScript string literal of UTF-8 text.
std::string Quoted(const std::string& text) {
  // Only the quote and the backslash are escaped. A line break would be copied as it is and would
  // end a single-quoted literal early, so the titles and units passed in must each be a single
  // line.
  std::string quoted = "'";
  // Going byte by byte is sound for UTF-8: each byte of a multi-byte character is 0x80 or above,
  // so none can be taken for the quote (0x27) or the backslash (0x5C), and such characters come
  // through whole.
  for (const char c : text) {
    // The backslash goes in ahead of the character, which is then added as usual: driver's becomes
    // 'driver\'s', and one backslash becomes two. Without this a quote in a title would close the
    // literal and break the whole script.
    if (c == '\'' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "'";
}

}  // namespace

// The span views the table itself and copies nothing, and the table lasts as long as the program,
// so a caller may keep it. Entries come in catalogue order, with approach figures first, though a
// few approach entries also stand at the end.
std::span<const ResultField> ResultFields() { return kFields; }

// Joins the name, the qualifier and the unit in that order: kCapacity with the qualifier "north"
// gives "capacity north (PCE/h)", and kSaturation with none gives "v/c". The unit matters for more
// than reading: the queue in vehicles, in feet and in metres share one csvName, and only the unit
// tells their headers apart.
std::string CsvHeader(const ResultField& field, const std::string& qualifier) {
  // Entries such as kLaneAssignment and kLanes set no csvName, which leaves the pointer null. It
  // has to be tested, because building a std::string from a null pointer is undefined.
  std::string header = field.csvName != nullptr ? field.csvName : "";
  // The blank is added together with the qualifier, so a header without one does not end up with
  // two blanks before its unit.
  if (!qualifier.empty()) header += " " + qualifier;
  // The first piece is made a std::string because two C strings cannot be joined with +. A figure
  // without a unit, such as v/c, gets no brackets at all.
  if (field.csvUnit != nullptr) header += std::string(" (") + field.csvUnit + ")";
  return header;
}

// Keeps the choice between the feet and metre entries in one place. It must agree with the unit
// the queues are held in, because LengthIn gives an empty number for the other unit: asking for
// the feet entries of queues held in metres would leave those figures blank.
LengthFields LengthFieldsOf(LengthUnit unit) {
  if (unit == LengthUnit::kMetres) {
    // The ids are matched by position: queue length of the approach, its storage length, then
    // queue length of the lane. All three have the same type, so the compiler would not notice two
    // of them swapped. The lane has no storage entry of its own in the catalogue.
    return {FieldId::kQueueLengthMetres, FieldId::kStorageLengthMetres,
            FieldId::kLaneQueueLengthMetres};
  }
  // Feet is the fallback for whatever is not metres, so a further unit added to LengthUnit would
  // land here until it gets a branch of its own.
  return {FieldId::kQueueLengthFeet, FieldId::kStorageLengthFeet, FieldId::kLaneQueueLengthFeet};
}

// Both ids read the approach's saturation, but their entries differ in key and CSV name, "v/c of
// critical lane" against "v/c". The critical-lane entry also sets no column titles or width, and
// it gives an empty number for an approach without a critical lane.
FieldId SaturationFieldOf(bool byLanes) {
  return byLanes ? FieldId::kCriticalLaneSaturation : FieldId::kSaturation;
}

// The id's numeric value is the index, so the table needs one entry for each FieldId, in the order
// of the enum and counted from 0: kEntryLanes stands first and must be 0, kCirculatingFlow stands
// third and must be 2. An entry inserted at a different place than its enumerator would shift
// those after it, and callers would get another figure's labels and getter. The index is not
// checked, so the id must name a real entry.
const ResultField& FieldOf(FieldId id) { return kFields[static_cast<std::size_t>(id)]; }

// A figure asked of a result of another scope (or a list) has no value.
FieldValue ValueOf(FieldId id, const ApproachResult& approach) {
  // Getters an entry does not name are left null by the designated initializers. That is how
  // kLanes, a list, and kLaneFlowPce, a lane's figure, are recognised here without looking at kind
  // or scope.
  const ApproachGetter getter = FieldOf(id).ofApproach;
  // The null test allows a caller to walk the whole catalogue with one result: entries that do not
  // apply come back as a default FieldValue instead of calling through a null getter.
  return getter != nullptr ? getter(approach) : FieldValue{};
}

// The id, not the JSON key, decides what is read. kSaturation and kLaneSaturation share the key
// "v_c", yet asking a lane for kSaturation gives a default value, because that entry has only an
// approach getter.
FieldValue ValueOf(FieldId id, const LaneResult& lane) {
  const LaneGetter getter = FieldOf(id).ofLane;
  return getter != nullptr ? getter(lane) : FieldValue{};
}

// Covers the worksheet's movement rows. A movement's flow inside a conflicting flow is a separate
// type with its own ids and goes through the next overload, even where the keys are the same, as
// with "movement" and "movement_pce".
FieldValue ValueOf(FieldId id, const MovementResult& movement) {
  const MovementGetter getter = FieldOf(id).ofMovement;
  return getter != nullptr ? getter(movement) : FieldValue{};
}

// The getter for kPartApproach uses the part's approach as an index into kApproachNames, so that
// number must lie within the list of names before a part is passed here.
FieldValue ValueOf(FieldId id, const FlowPartResult& part) {
  const FlowPartGetter getter = FieldOf(id).ofFlowPart;
  return getter != nullptr ? getter(part) : FieldValue{};
}

// Some scenario figures are worked out on each call, as kNoApproachEvaluated and kTrafficLeftOut
// call methods of the result rather than read a member. kCapacityPercent belongs to the comparison
// of two methods and names no getter, so this and the other overloads give a default value for it.
FieldValue ValueOf(FieldId id, const ScenarioResult& result) {
  const ScenarioGetter getter = FieldOf(id).ofScenario;
  return getter != nullptr ? getter(result) : FieldValue{};
}

// Goes through the catalogue once, fills two lists of JavaScript properties side by side and sets
// them into a fixed frame. Titles and units are always taken in English, as there is no language
// parameter.
std::string PageResultTitlesScript() {
  std::string titles;
  std::string decimals;
  // Keys repeat across scopes, for instance "v_c" and "control_delay" for approach and lane, but
  // the script has one flat object per list. This set remembers the keys already written.
  std::set<std::string> written;
  // The order of the table decides which entry speaks for a shared key: for "v_c" it is
  // kSaturation, and kLaneSaturation is passed over.
  for (const ResultField& field : kFields) {
    // insert reports in second whether the key was new. The key is stored as a std::string, so
    // keys are compared by their characters and not by pointer. The first entry supplies title,
    // unit and decimals for all that share its key, so those entries have to agree on them; a
    // difference in a later one would not show on the page.
    if (!written.insert(field.key).second) continue;
    // Writes one property, a pair of title and unit, such as control_delay: ['title', 'unit'],
    // with a comma that JavaScript also accepts after the last one. The key goes in without
    // quotes, so it must be a valid identifier: queue_95 is, but a key that begins with a digit or
    // holds a hyphen would break the script. A missing unit still fills the second place, so the
    // pair has two elements either way.
    titles += std::string("  ") + field.key + ": [" + Quoted(Say(Language::kEnglish, field.title)) +
              ", " + Quoted(field.unit ? Say(Language::kEnglish, *field.unit) : "") + "],\n";
    // Only measures get decimals. A count such as entry_lanes, a flag, a text or a list appears
    // among the titles but has no property in the second object, so a reader of it must expect
    // missing keys.
    if (field.kind == FieldKind::kNumber) {
      // For kSaturation this adds the property v_c with the value 3, a bare number that needs no
      // quoting.
      decimals += std::string("  ") + field.key + ": " + std::to_string(field.decimals) + ",\n";
    }
  }
  // The neighbouring literals are joined by the compiler, and the two lists are then added between
  // the braces. The strict directive must stay ahead of the first statement to take effect;
  // comments may precede it. The typeof test lets a browser, where module is not declared, skip
  // the last block without an error. Under node the decimals are attached with defineProperty,
  // which makes them non-enumerable, so code that loops over the exported titles does not meet
  // "decimals" as if it were a result key.
  return "// Generated at build time from the tool's catalogue of result fields\n"
         "// (tools/gyrocap/results/result_fields.cpp); edit the catalogue, not this file.\n"
         "// GyrocapResultTitles: the title and unit each result shows under, by JSON\n"
         "// key; a key not listed is shown under its own name. GyrocapResultDecimals:\n"
         "// the decimals of each measure. The page reads this file as a script; node\n"
         "// reads it as a module (the titles).\n"
         "'use strict';\n\n"
         "var GyrocapResultTitles = {\n" +
         titles +
         "};\n\n"
         "var GyrocapResultDecimals = {\n" +
         decimals +
         "};\n\n"
         "if (typeof module === 'object' && module.exports) {\n"
         "  module.exports = GyrocapResultTitles;\n"
         "  Object.defineProperty(module.exports, 'decimals', { value: GyrocapResultDecimals });\n"
         "}\n";
}

}  // namespace gyrocap::tool
