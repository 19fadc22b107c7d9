/*
 * Writes two evaluations of one intersection side by side as JSON. For each scenario, every
 * approach stands under both methods' names with a difference beside them, then the intersection's
 * figures in the same layout, then one warning count. WriteCompareJsonResults is the walk, and the
 * two functions before it print it or build a document from it. Scenarios are paired by their
 * index alone, so both vectors have to hold the same ones in the same order.
 */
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
// Capacity stands here twice, once as a difference and once as a percentage; ContrastKey keeps the
// two under separate keys.
constexpr ContrastedFigure kApproachDifferenceJson[] = {
    {FieldId::kCapacity, Contrast::kDifference},   {FieldId::kCapacity, Contrast::kPercent},
    {FieldId::kSaturation, Contrast::kDifference}, {FieldId::kControlDelay, Contrast::kDifference},
    {FieldId::kQueue95, Contrast::kDifference},
};
constexpr FieldId kIntersectionJson[] = {FieldId::kIntersectionDelay,
                                         FieldId::kIntersectionLevelOfService};

// The key of a figure's contrast: its own, or the percent figure's.
const char* ContrastKey(const ContrastedFigure& contrasted) {
  // Every percentage gets the capacity percent key, so the table can hold only one such entry. A
  // second would write the same key again in the same object.
  return contrasted.contrast == Contrast::kPercent ? FieldOf(FieldId::kCapacityPercent).key
                                                   : FieldOf(contrasted.id).key;
}

// Writes nothing, not even null, so the tables used with it must hold no list: its key would be
// left without a value.
const auto kNoList = [](FieldId) {};

void MethodApproach(JsonSink& out, const ApproachResult& approach, bool byLanes) {
  out.BeginObject();
  if (byLanes) {
    WriteFieldsJson(out, kLaneMethodApproachJson, approach, kNoList);
  } else {
    WriteFieldsJson(out, kMethodApproachJson, approach, kNoList);
  }
  out.EndObject();
}

void ApproachDifference(JsonSink& out, const ApproachResult& fhwa, const ApproachResult& hcm7) {
  out.BeginObject();
  for (const ContrastedFigure& contrasted : kApproachDifferenceJson) {
    out.Key(ContrastKey(contrasted));
    // An undefined contrast becomes null, so each approach has the same keys. The order of the
    // arguments, fhwa before hcm7, matches the call of Difference for the intersection below; the
    // two should change together.
    WriteJsonNumber(out, Contrasted(contrasted.contrast, ValueOf(contrasted.id, fhwa).number,
                                    ValueOf(contrasted.id, hcm7).number));
  }
  out.EndObject();
}

void Intersection(JsonSink& out, const ScenarioResult& result) {
  out.BeginObject();
  WriteFieldsJson(out, kIntersectionJson, result, kNoList);
  out.EndObject();
}

}  // namespace

void WriteCompareJson(std::ostream& out, const IntersectionInput& intersection,
                      const std::vector<ScenarioResult>& fhwa,
                      const std::vector<ScenarioResult>& hcm7) {
  PrintJson(out, [&](JsonSink& sink) { WriteCompareJsonResults(sink, intersection, fhwa, hcm7); });
}

Json CompareJsonDocument(const IntersectionInput& intersection,
                         const std::vector<ScenarioResult>& fhwa,
                         const std::vector<ScenarioResult>& hcm7) {
  return JsonDocumentOf(
      [&](JsonSink& sink) { WriteCompareJsonResults(sink, intersection, fhwa, hcm7); });
}

void WriteCompareJsonResults(JsonSink& out, const IntersectionInput& intersection,
                             const std::vector<ScenarioResult>& fhwa,
                             const std::vector<ScenarioResult>& hcm7) {
  out.BeginObject();
  WriteIntersectionJson(out, intersection);
  // The parameters' names only mark first and second place. The methods are taken from the results
  // themselves, and their names become the keys further down.
  const MethodAdapter& first = MethodOfResults(fhwa);
  const MethodAdapter& second = MethodOfResults(hcm7);
  const MethodAdapter* const methods[] = {&first, &second};
  out.Key("methods");
  out.BeginArray();
  for (const MethodAdapter* entry : methods) out.Text(MethodName(entry->id));
  out.EndArray();
  out.Key("left_out");
  out.BeginObject();
  // Each method may leave out other inputs, so this is an object with one array per method, where
  // the plain evaluation has a single array.
  for (const MethodAdapter* entry : methods) {
    out.Key(MethodName(entry->id));
    WriteLeftOutJson(out, intersection, entry->id);
  }
  out.EndObject();
  out.Key("scenarios");
  out.BeginArray();
  // The loop ends with the shorter vector: with 3 and 2 scenarios, 2 are written and nothing is
  // read past the end.
  for (std::size_t s = 0; s < fhwa.size() && s < hcm7.size(); ++s) {
    out.BeginObject();
    out.Key("name");
    out.Text(fhwa[s].name);
    out.Key("approaches");
    out.BeginObject();
    for (int a = 0; a < kApproachCount; ++a) {
      const ApproachResult& f = fhwa[s].approaches[a];
      const ApproachResult& h = hcm7[s].approaches[a];
      out.Key(kApproachNames[a]);
      out.BeginObject();
      out.Key(first.name);
      // The lanes flag has to come from the method that produced the result, since it picks the
      // table of figures read from it. Keep f with first and h with second.
      MethodApproach(out, f, first.lanes);
      out.Key(second.name);
      MethodApproach(out, h, second.lanes);
      out.Key("difference");
      ApproachDifference(out, f, h);
      out.EndObject();
    }
    out.EndObject();
    out.Key("intersection");
    out.BeginObject();
    out.Key(first.name);
    Intersection(out, fhwa[s]);
    out.Key(second.name);
    Intersection(out, hcm7[s]);
    out.Key("difference");
    out.BeginObject();
    // Of the intersection's two figures only the delay is a number; the level of service is a
    // letter and has no difference.
    out.Key(FieldOf(FieldId::kIntersectionDelay).key);
    WriteJsonNumber(out, Difference(fhwa[s].intersectionDelay, hcm7[s].intersectionDelay));
    out.EndObject();
    out.EndObject();
    out.Key("warnings");
    // A scenario has one count here, not one per method: WarnedResult is given both results and
    // yields the one whose count is written.
    WriteWarningsJson(out, WarnedResult(fhwa[s], hcm7[s]));
    out.EndObject();
  }
  out.EndArray();
  out.EndObject();
}

}  // namespace gyrocap::tool
