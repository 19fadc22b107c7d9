#include "output/json.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "messages/texts.h"
#include "methods/left_out.h"
#include "methods/method_table.h"
#include "text/text.h"

namespace gyrocap::tool {
namespace {

// The keys after the level of service that both methods' approaches have.
void AddMarksJson(nlohmann::ordered_json& item, const ApproachResult& approach) {
  item["over_capacity"] = approach.overCapacity;
  item["no_capacity"] = approach.noCapacity;
  item["traffic"] = JsonNumber(approach.traffic);
  item["missing_circulating_flow"] = JsonNumber(approach.missingCirculatingFlow);
  item["undefined_reason"] = JsonText(approach.undefinedReason);
}

nlohmann::ordered_json LaneJson(const LaneResult& lane) {
  nlohmann::ordered_json item;
  item["lane"] = lane.lane;
  item["flow_pce"] = JsonNumber(lane.flowPce);
  item["flow_veh"] = JsonNumber(lane.flowVeh);
  item["capacity_pce"] = JsonNumber(lane.capacityPce);
  item["capacity_veh"] = JsonNumber(lane.capacityVeh);
  item["v_c"] = JsonNumber(lane.saturation);
  item["control_delay"] = JsonNumber(lane.controlDelay);
  item["level_of_service"] = lane.levelOfService;
  item["queue_95"] = JsonNumber(lane.queue95);
  return item;
}

nlohmann::ordered_json Hcm7ApproachJson(const ApproachResult& approach) {
  nlohmann::ordered_json item;
  item["entry_lanes"] = approach.entryLanes;
  item["lane_assignment"] = JsonText(approach.laneAssignment);
  item["circulating_flow"] = JsonNumber(approach.circulatingFlow);
  item["lanes"] = nlohmann::ordered_json::array();
  for (const LaneResult& lane : approach.lanes) item["lanes"].push_back(LaneJson(lane));
  item["control_delay"] = JsonNumber(approach.controlDelay);
  item["level_of_service"] = JsonText(LevelText(approach.levelOfService));
  AddMarksJson(item, approach);
  return item;
}

nlohmann::ordered_json FhwaApproachJson(const ApproachResult& approach) {
  nlohmann::ordered_json item;
  item["entry_lanes"] = approach.entryLanes;
  item["circulating_flow"] = JsonNumber(approach.circulatingFlow);
  item["capacity_base"] = JsonNumber(approach.capacityBase);
  item["capacity"] = JsonNumber(approach.capacity);
  item["entry_flow"] = JsonNumber(approach.entryFlow);
  item["v_c"] = JsonNumber(approach.saturation);
  item["control_delay"] = JsonNumber(approach.controlDelay);
  item["queue_95"] = JsonNumber(approach.queue95);
  item["level_of_service"] = JsonText(LevelText(approach.levelOfService));
  AddMarksJson(item, approach);
  return item;
}

}  // namespace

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
    scenario["method"] = MethodName(result.method);
    nlohmann::ordered_json approaches = nlohmann::ordered_json::object();
    for (int a = 0; a < kApproaches; ++a) {
      approaches[kApproachNames[a]] = ByLanes(result) ? Hcm7ApproachJson(result.approaches[a])
                                                      : FhwaApproachJson(result.approaches[a]);
    }
    scenario["approaches"] = approaches;
    scenario["intersection_delay"] = JsonNumber(result.intersectionDelay);
    scenario["level_of_service"] = result.levelOfService;
    scenario["no_approach_evaluated"] = result.NoApproachEvaluated();
    nlohmann::ordered_json excluded = nlohmann::ordered_json::array();
    for (const int a : result.ExcludedApproaches()) excluded.push_back(kApproachNames[a]);
    scenario["not_evaluated"] = excluded;
    scenario["traffic_left_out"] = JsonNumber(result.ExcludedTraffic());
    nlohmann::ordered_json optimistic = nlohmann::ordered_json::array();
    for (const int a : result.OptimisticApproaches()) optimistic.push_back(kApproachNames[a]);
    scenario["optimistic"] = optimistic;
    scenario["note"] = NotEvaluatedText(result, Language::kEnglish);
    scenario["warnings"] = WarningsJson(result);
    nlohmann::ordered_json lines = nlohmann::ordered_json::array();
    for (const LibraryWarning& warning : result.warningLines) {
      nlohmann::ordered_json line;
      line["text"] = LibraryText(warning.text);
      line["approach"] = warning.approach >= 0
                             ? nlohmann::ordered_json(kApproachNames[warning.approach])
                             : nlohmann::ordered_json(nullptr);
      line["cause"] = JsonText(warning.cause);
      lines.push_back(line);
    }
    scenario["warning_lines"] = result.warningsKnown ? lines : nlohmann::ordered_json(nullptr);
    document["scenarios"].push_back(scenario);
  }
  return document;
}

}  // namespace gyrocap::tool
