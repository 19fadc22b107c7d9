#include <nlohmann/json.hpp>
#include <utility>

#include "methods/method_table.h"
#include "output/json.h"
#include "text/reserve_text.h"
#include "text/text.h"

namespace gyrocap::tool {
namespace {

using nlohmann::ordered_json;

ordered_json JsonLimit(const GrowthLimit& limit) {
  return {{"growth", JsonNumber(limit.growth)}, {"not_held_at", JsonNumber(limit.notHeldAt)}};
}

ordered_json JsonFall(const std::optional<Fall>& fall) {
  if (!fall) return nullptr;
  return ordered_json::array({fall->from, fall->to});
}

}  // namespace

void WriteReserveJson(std::ostream& out, const IntersectionInput& intersection,
                      const GrowthSettings& settings,
                      const std::vector<ScenarioReserveReport>& reports) {
  ordered_json document = IntersectionJson(intersection);
  document["max_growth"] = settings.maxGrowth;
  document["scale_all"] = settings.scaleAll;
  document["relative_tolerance"] = settings.relativeTolerance;
  document["left_out"] =
      LeftOutJson(intersection, reports.empty() ? DefaultMethod().id : reports[0].now.method);
  document["scenarios"] = ordered_json::array();
  for (const ScenarioReserveReport& report : reports) {
    const GrowthPoint now = ToGrowthPoint(report.now, 1.0);
    ordered_json scenario;
    scenario["name"] = report.now.name;
    scenario["method"] = MethodName(report.now.method);
    ordered_json approaches = ordered_json::object();
    for (int a = 0; a < kApproachCount; ++a) {
      const ApproachReserve& reserve = report.reserve.approaches[a];
      ordered_json item;
      item["v_c"] = JsonNumber(now.saturation[a]);
      item["v_c_0_85"] = JsonLimit(reserve.saturationLimits[0]);
      item["v_c_1_00"] = JsonLimit(reserve.saturationLimits[1]);
      item["v_c_falls_between"] = JsonFall(reserve.saturationFalls);
      if (ByLanes(report.now)) {
        item["lanes"] = ordered_json::array();
        for (std::size_t k = 0; k < reserve.lanes.size(); ++k) {
          const auto& saturation = now.laneSaturation[a];
          item["lanes"].push_back(
              {{"lane", LaneKindName(reserve.lanes[k].lane)},
               {"v_c", JsonNumber(k < saturation.size() ? std::optional<double>(saturation[k])
                                                        : std::nullopt)},
               {"v_c_0_85", JsonLimit(reserve.lanes[k].saturationLimits[0])},
               {"v_c_1_00", JsonLimit(reserve.lanes[k].saturationLimits[1])}});
        }
      }
      item["undefined_reason"] = JsonText(ApproachStateText(report.now.approaches[a].state));
      approaches[kApproachNames[a]] = std::move(item);
    }
    scenario["approaches"] = std::move(approaches);
    ordered_json whole;
    whole["control_delay"] = JsonNumber(report.now.intersectionDelay);
    whole["level_of_service"] = LevelText(report.now.levelOfService);
    whole["worse_than_d"] = JsonLimit(report.reserve.losLimits[0]);
    whole["worse_than_e"] = JsonLimit(report.reserve.losLimits[1]);
    whole["delay_falls_between"] = JsonFall(report.reserve.delayFalls);
    scenario["intersection"] = std::move(whole);
    scenario["notes"] = ReserveNotes(report, Language::kEnglish);
    scenario["warnings"] = WarningsJson(report.now);
    document["scenarios"].push_back(std::move(scenario));
  }
  out << document.dump(2) << '\n';
}

}  // namespace gyrocap::tool
