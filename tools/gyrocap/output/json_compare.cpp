#include "output/json.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "methods/method_table.h"
#include "text/compare_figures.h"
#include "text/text.h"

namespace gyrocap::tool {
namespace {

using Json = nlohmann::ordered_json;

Json Number(const std::optional<double>& value) { return JsonNumber(value); }

Json MethodApproach(const ApproachResult& approach) {
  Json item;
  item["capacity"] = Number(approach.capacity);
  item["v_c"] = Number(approach.saturation);
  item["control_delay"] = Number(approach.controlDelay);
  item["level_of_service"] = JsonText(LevelText(approach.levelOfService));
  item["queue_95"] = Number(approach.queue95);
  item["undefined_reason"] = JsonText(approach.undefinedReason);
  return item;
}

Json ApproachDifference(const ApproachResult& fhwa, const ApproachResult& hcm7) {
  Json item;
  item["capacity"] = Number(Difference(fhwa.capacity, hcm7.capacity));
  item["capacity_percent"] = Number(RelativeDifference(fhwa.capacity, hcm7.capacity));
  item["v_c"] = Number(Difference(fhwa.saturation, hcm7.saturation));
  item["control_delay"] = Number(Difference(fhwa.controlDelay, hcm7.controlDelay));
  item["queue_95"] = Number(Difference(fhwa.queue95, hcm7.queue95));
  return item;
}

Json Intersection(const ScenarioResult& result) {
  Json item;
  item["intersection_delay"] = Number(result.intersectionDelay);
  item["level_of_service"] = result.levelOfService;
  return item;
}

}  // namespace

void WriteCompareJson(std::ostream& out, const IntersectionInput& intersection,
                      const std::vector<ScenarioResult>& fhwa,
                      const std::vector<ScenarioResult>& hcm7) {
  out << CompareJsonDocument(intersection, fhwa, hcm7).dump(2) << '\n';
}

Json CompareJsonDocument(const IntersectionInput& intersection,
                         const std::vector<ScenarioResult>& fhwa,
                         const std::vector<ScenarioResult>& hcm7) {
  Json document = IntersectionJson(intersection);
  document["methods"] = Json::array();
  Json leftOut = Json::object();
  const MethodAdapter& first = MethodOfResults(fhwa);
  const MethodAdapter& second = MethodOfResults(hcm7);
  for (const MethodAdapter* entry : {&first, &second}) {
    const Method method = entry->id;
    document["methods"].push_back(MethodName(method));
    leftOut[MethodName(method)] = LeftOutJson(intersection, method);
  }
  document["left_out"] = leftOut;
  document["scenarios"] = Json::array();
  for (std::size_t s = 0; s < fhwa.size() && s < hcm7.size(); ++s) {
    Json scenario;
    scenario["name"] = fhwa[s].name;
    Json approaches = Json::object();
    for (int a = 0; a < kApproaches; ++a) {
      const ApproachResult& f = fhwa[s].approaches[a];
      const ApproachResult& h = hcm7[s].approaches[a];
      Json item;
      item[first.name] = MethodApproach(f);
      item[second.name] = MethodApproach(h);
      item["difference"] = ApproachDifference(f, h);
      approaches[kApproachNames[a]] = item;
    }
    scenario["approaches"] = approaches;
    Json whole;
    whole[first.name] = Intersection(fhwa[s]);
    whole[second.name] = Intersection(hcm7[s]);
    whole["difference"] = {{"intersection_delay", Number(Difference(fhwa[s].intersectionDelay,
                                                                    hcm7[s].intersectionDelay))}};
    scenario["intersection"] = whole;
    scenario["warnings"] = WarningsJson(WarnedResult(fhwa[s], hcm7[s]));
    document["scenarios"].push_back(scenario);
  }
  return document;
}

}  // namespace gyrocap::tool
