#include "output/json.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>

#include "methods/method_table.h"
#include "text/compare_figures.h"
#include "text/text.h"

namespace gyrocap::tool {
namespace {

using Json = nlohmann::ordered_json;

// An approach's keys in JSON, by each method, and how HCM's differ: its
// v/c (where the method goes lane by lane its critical lane's, and which
// lane that is), its letter with the marks beside it.
constexpr FieldId kMethodApproachJson[] = {
    FieldId::kCapacity,     FieldId::kSaturation, FieldId::kControlDelay, FieldId::kLevelOfService,
    FieldId::kOverCapacity, FieldId::kNoCapacity, FieldId::kQueue95,      FieldId::kUndefinedReason,
};
constexpr FieldId kLaneMethodApproachJson[] = {
    FieldId::kCapacity,        FieldId::kCriticalLaneSaturation,
    FieldId::kCriticalLane,    FieldId::kControlDelay,
    FieldId::kLevelOfService,  FieldId::kOverCapacity,
    FieldId::kNoCapacity,      FieldId::kQueue95,
    FieldId::kUndefinedReason,
};
struct ContrastedFigure {
  FieldId id;
  Contrast contrast;
};
constexpr ContrastedFigure kApproachDifferenceJson[] = {
    {FieldId::kCapacity, Contrast::kDifference},   {FieldId::kCapacity, Contrast::kPercent},
    {FieldId::kSaturation, Contrast::kDifference}, {FieldId::kControlDelay, Contrast::kDifference},
    {FieldId::kQueue95, Contrast::kDifference},
};
constexpr FieldId kIntersectionJson[] = {FieldId::kIntersectionDelay,
                                         FieldId::kIntersectionLevelOfService};

// The key of a figure's contrast: its own, or the percent figure's.
const char* ContrastKey(const ContrastedFigure& contrasted) {
  return contrasted.contrast == Contrast::kPercent ? FieldOf(FieldId::kCapacityPercent).key
                                                   : FieldOf(contrasted.id).key;
}

const auto kNoList = [](FieldId) { return Json(); };

Json MethodApproach(const ApproachResult& approach, bool byLanes) {
  Json item;
  if (byLanes) {
    AddFieldsJson(item, kLaneMethodApproachJson, approach, kNoList);
  } else {
    AddFieldsJson(item, kMethodApproachJson, approach, kNoList);
  }
  return item;
}

Json ApproachDifference(const ApproachResult& fhwa, const ApproachResult& hcm7) {
  Json item;
  for (const ContrastedFigure& contrasted : kApproachDifferenceJson) {
    item[ContrastKey(contrasted)] =
        JsonNumber(Contrasted(contrasted.contrast, ValueOf(contrasted.id, fhwa).number,
                              ValueOf(contrasted.id, hcm7).number));
  }
  return item;
}

Json Intersection(const ScenarioResult& result) {
  Json item;
  AddFieldsJson(item, kIntersectionJson, result, kNoList);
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
    for (int a = 0; a < kApproachCount; ++a) {
      const ApproachResult& f = fhwa[s].approaches[a];
      const ApproachResult& h = hcm7[s].approaches[a];
      Json item;
      item[first.name] = MethodApproach(f, first.lanes);
      item[second.name] = MethodApproach(h, second.lanes);
      item["difference"] = ApproachDifference(f, h);
      approaches[kApproachNames[a]] = std::move(item);
    }
    scenario["approaches"] = std::move(approaches);
    Json whole;
    whole[first.name] = Intersection(fhwa[s]);
    whole[second.name] = Intersection(hcm7[s]);
    whole["difference"] = {
        {FieldOf(FieldId::kIntersectionDelay).key,
         JsonNumber(Difference(fhwa[s].intersectionDelay, hcm7[s].intersectionDelay))}};
    scenario["intersection"] = std::move(whole);
    scenario["warnings"] = WarningsJson(WarnedResult(fhwa[s], hcm7[s]));
    document["scenarios"].push_back(std::move(scenario));
  }
  return document;
}

}  // namespace gyrocap::tool
