#include "output/json.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "messages/texts.h"
#include "methods/left_out.h"
#include "methods/method_table.h"
#include "text/text.h"

namespace gyrocap::tool {
namespace {

// The keys of an approach and of a lane in JSON, by the shape of the
// results: an approach's figures, or its lanes where the method goes lane by
// lane; both close with the marks.
constexpr FieldId kApproachJson[] = {
    FieldId::kEntryLanes,
    FieldId::kCirculatingFlow,
    FieldId::kCapacityBase,
    FieldId::kCapacity,
    FieldId::kEntryFlow,
    FieldId::kSaturation,
    FieldId::kControlDelay,
    FieldId::kQueue95,
    FieldId::kLevelOfService,
    FieldId::kOverCapacity,
    FieldId::kNoCapacity,
    FieldId::kTraffic,
    FieldId::kMissingCirculatingFlow,
    FieldId::kUndefinedReason,
};
constexpr FieldId kLaneApproachJson[] = {
    FieldId::kEntryLanes,      FieldId::kLaneAssignment,
    FieldId::kCirculatingFlow, FieldId::kLanes,
    FieldId::kControlDelay,    FieldId::kLevelOfService,
    FieldId::kOverCapacity,    FieldId::kNoCapacity,
    FieldId::kTraffic,         FieldId::kMissingCirculatingFlow,
    FieldId::kUndefinedReason,
};
constexpr FieldId kLaneJson[] = {
    FieldId::kLaneKind,         FieldId::kLaneFlowPce,        FieldId::kLaneFlowVeh,
    FieldId::kLaneCapacityPce,  FieldId::kLaneCapacityVeh,    FieldId::kLaneSaturation,
    FieldId::kLaneControlDelay, FieldId::kLaneLevelOfService, FieldId::kLaneQueue95,
};

// The worksheet's keys, after every other: an approach's steps from the
// demand to the capacity, by the shape of the results, and a lane's factors.
constexpr FieldId kWorksheetJson[] = {
    FieldId::kPedestrians,      FieldId::kMovements,      FieldId::kCirculatingFlowParts,
    FieldId::kPedestrianFactor, FieldId::kPedestrianStep,
};
constexpr FieldId kLaneWorksheetJson[] = {
    FieldId::kHeavyVehicleFactor, FieldId::kHeavyVehicleEquivalent, FieldId::kPedestrians,
    FieldId::kMovements,          FieldId::kCirculatingFlowParts,   FieldId::kExitingFlow,
    FieldId::kExitingFlowParts,   FieldId::kLaneAssignmentMarked,   FieldId::kLaneAssignmentSource,
};
// A lane's f_HV is its approach's, which the approach gives.
constexpr FieldId kLaneFactorsJson[] = {
    FieldId::kLanePedestrianFactor,
    FieldId::kLaneCapacityWithPedestrians,
};
constexpr FieldId kMovementJson[] = {
    FieldId::kMovementName,       FieldId::kMovementDemand,        FieldId::kMovementFlowRate,
    FieldId::kMovementCarPce,     FieldId::kMovementSingleUnitPce, FieldId::kMovementTrailerPce,
    FieldId::kMovementBicyclePce, FieldId::kMovementPce,
};
constexpr FieldId kPartJson[] = {FieldId::kPartApproach, FieldId::kPartMovement, FieldId::kPartPce};

nlohmann::ordered_json PartsJson(const std::vector<FlowPartResult>& parts) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  const auto none = [](FieldId) { return nlohmann::ordered_json(); };
  for (const FlowPartResult& part : parts) {
    nlohmann::ordered_json item;
    AddFieldsJson(item, kPartJson, part, none);
    list.push_back(item);
  }
  return list;
}

// A movement's steps that its method takes: the others are left out.
nlohmann::ordered_json MovementJson(const MovementResult& movement) {
  nlohmann::ordered_json item;
  for (const FieldId id : kMovementJson) {
    const FieldValue value = ValueOf(id, movement);
    if (FieldOf(id).kind == FieldKind::kNumber && !value.number) continue;
    item[FieldOf(id).key] = FieldJson(id, value);
  }
  return item;
}

void AddWorksheetJson(nlohmann::ordered_json& item, const ApproachResult& approach, bool byLanes) {
  const Worksheet& worksheet = approach.worksheet;
  const auto lists = [&worksheet](FieldId id) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    switch (id) {
      case FieldId::kMovements:
        for (const MovementResult& movement : worksheet.movements) {
          list.push_back(MovementJson(movement));
        }
        return list;
      case FieldId::kCirculatingFlowParts:
        return PartsJson(worksheet.circulatingFlowParts);
      case FieldId::kExitingFlowParts:
        return PartsJson(worksheet.exitingFlowParts);
      default:
        return list;
    }
  };
  if (byLanes) {
    AddFieldsJson(item, kLaneWorksheetJson, approach, lists);
  } else {
    AddFieldsJson(item, kWorksheetJson, approach, lists);
  }
}

// Where the file asks for queue lengths, each approach and lane closes with
// its queue as a length, its storage and whether the queue is longer; the
// keys name the unit ("queue_95_m").
void AddQueueLengthJson(nlohmann::ordered_json& item, const ApproachResult& approach,
                        bool byLanes) {
  if (!approach.queueLength) return;
  const LengthFields fields = LengthFieldsOf(approach.queueLength->unit);
  const auto none = [](FieldId) { return nlohmann::ordered_json(); };
  if (byLanes) {
    const FieldId ids[] = {fields.storage, FieldId::kOverStorage};
    AddFieldsJson(item, ids, approach, none);
  } else {
    const FieldId ids[] = {fields.queue, fields.storage, FieldId::kOverStorage};
    AddFieldsJson(item, ids, approach, none);
  }
}

nlohmann::ordered_json LaneJson(const LaneResult& lane) {
  nlohmann::ordered_json item;
  const auto none = [](FieldId) { return nlohmann::ordered_json(); };
  AddFieldsJson(item, kLaneJson, lane, none);
  if (lane.queueLength) {
    const FieldId ids[] = {LengthFieldsOf(lane.queueLength->unit).laneQueue,
                           FieldId::kLaneOverStorage};
    AddFieldsJson(item, ids, lane, none);
  }
  AddFieldsJson(item, kLaneFactorsJson, lane, none);
  return item;
}

nlohmann::ordered_json ApproachJson(bool byLanes, const ApproachResult& approach) {
  nlohmann::ordered_json item;
  const auto lanes = [&approach](FieldId) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const LaneResult& lane : approach.lanes) list.push_back(LaneJson(lane));
    return list;
  };
  if (byLanes) {
    AddFieldsJson(item, kLaneApproachJson, approach, lanes);
  } else {
    AddFieldsJson(item, kApproachJson, approach, lanes);
  }
  AddQueueLengthJson(item, approach, byLanes);
  AddWorksheetJson(item, approach, byLanes);
  return item;
}

// A scenario's keys in JSON: its method before its approaches, the
// intersection's figures after them.
constexpr FieldId kScenarioLeadJson[] = {FieldId::kMethod};
constexpr FieldId kScenarioJson[] = {
    FieldId::kIntersectionDelay,
    FieldId::kIntersectionLevelOfService,
    FieldId::kNoApproachEvaluated,
    FieldId::kNotEvaluated,
    FieldId::kTrafficLeftOut,
    FieldId::kOptimistic,
    FieldId::kNote,
    FieldId::kWarnings,
    FieldId::kWarningLines,
};

nlohmann::ordered_json ApproachNamesJson(const std::vector<int>& approaches) {
  nlohmann::ordered_json names = nlohmann::ordered_json::array();
  for (const int a : approaches) names.push_back(kApproachNames[a]);
  return names;
}

nlohmann::ordered_json WarningLinesJson(const ScenarioResult& result) {
  if (!result.warningsKnown) return nullptr;
  nlohmann::ordered_json lines = nlohmann::ordered_json::array();
  for (const LibraryWarning& warning : result.warningLines) {
    nlohmann::ordered_json line;
    line["text"] = LibraryText(warning.text);
    line["approach"] = warning.approach >= 0
                           ? nlohmann::ordered_json(kApproachNames[warning.approach])
                           : nlohmann::ordered_json(nullptr);
    line["cause"] = JsonText(WarningCauseName(warning.cause));
    lines.push_back(std::move(line));
  }
  return lines;
}

// The scenario's figures that the JSON writer builds itself.
nlohmann::ordered_json ScenarioListJson(FieldId id, const ScenarioResult& result) {
  switch (id) {
    case FieldId::kNotEvaluated:
      return ApproachNamesJson(result.ExcludedApproaches());
    case FieldId::kOptimistic:
      return ApproachNamesJson(result.OptimisticApproaches());
    case FieldId::kNote:
      return NotEvaluatedText(result, Language::kEnglish);
    case FieldId::kWarnings:
      return WarningsJson(result);
    case FieldId::kWarningLines:
      return WarningLinesJson(result);
    default:
      return nullptr;
  }
}

}  // namespace

nlohmann::ordered_json FieldJson(FieldId id, const FieldValue& value) {
  switch (FieldOf(id).kind) {
    case FieldKind::kNumber:
      return JsonNumber(value.number);
    case FieldKind::kCount:
      return value.number ? nlohmann::ordered_json(static_cast<int>(*value.number))
                          : nlohmann::ordered_json(nullptr);
    case FieldKind::kFlag:
      return value.known ? nlohmann::ordered_json(value.flag) : nlohmann::ordered_json(nullptr);
    case FieldKind::kText:
      return JsonText(value.text);
    case FieldKind::kName:
      return value.text;
    case FieldKind::kList:
      break;
  }
  return nullptr;
}

nlohmann::ordered_json WarningsJson(const ScenarioResult& result) {
  return result.warningsKnown ? nlohmann::ordered_json(result.warnings)
                              : nlohmann::ordered_json(nullptr);
}

nlohmann::ordered_json LeftOutJson(const IntersectionInput& intersection, Method method) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const std::string& input : LeftOutInputs(intersection, method)) list.push_back(input);
  return list;
}

nlohmann::ordered_json IntersectionJson(const IntersectionInput& intersection) {
  nlohmann::ordered_json document;
  if (!intersection.name.empty()) document["name"] = intersection.name;
  document["intersection_number"] = intersection.number;
  document["period_hours"] = intersection.periodHours;
  document["traffic_side"] = intersection.leftHandTraffic ? "left" : "right";
  if (intersection.QueueLengthsShown()) {
    document["units"] = LengthUnitName(intersection.lengthUnit());
    document["queue_spacing"] = intersection.spacing();
  }
  if (const std::optional<ProjectInput>& project = intersection.project) {
    nlohmann::ordered_json item;
    item["title"] = JsonText(project->title);
    item["number"] = JsonText(project->number);
    item["agency"] = JsonText(project->agency);
    item["analyst"] = JsonText(project->analyst);
    item["alternative"] = JsonText(project->alternative);
    item["date"] = JsonText(project->date);
    item["notes"] = JsonText(project->notes);
    document["project"] = std::move(item);
  }
  return document;
}

void WriteJson(std::ostream& out, const IntersectionInput& intersection,
               const std::vector<ScenarioResult>& results) {
  out << JsonDocument(intersection, results).dump(2) << '\n';
}

nlohmann::ordered_json JsonDocument(const IntersectionInput& intersection,
                                    const std::vector<ScenarioResult>& results) {
  nlohmann::ordered_json document = IntersectionJson(intersection);
  const Method method = results.empty() ? DefaultMethod().id : results[0].method;
  document["left_out"] = LeftOutJson(intersection, method);
  document["scenarios"] = nlohmann::ordered_json::array();
  for (const ScenarioResult& result : results) {
    nlohmann::ordered_json scenario;
    scenario["name"] = result.name;
    const auto lists = [&result](FieldId id) { return ScenarioListJson(id, result); };
    AddFieldsJson(scenario, kScenarioLeadJson, result, lists);
    nlohmann::ordered_json approaches = nlohmann::ordered_json::object();
    for (int a = 0; a < kApproachCount; ++a) {
      approaches[kApproachNames[a]] = ApproachJson(ByLanes(result), result.approaches[a]);
    }
    scenario["approaches"] = std::move(approaches);
    AddFieldsJson(scenario, kScenarioJson, result, lists);
    if (result.peakHourFactor) {
      const FieldId ids[] = {FieldId::kPeakHourFactor};
      AddFieldsJson(scenario, ids, result, lists);
    }
    document["scenarios"].push_back(std::move(scenario));
  }
  return document;
}

}  // namespace gyrocap::tool
