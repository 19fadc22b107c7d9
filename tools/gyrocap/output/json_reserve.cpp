/*
 * Walks the reserve reports of an intersection's scenarios into a JsonSink, giving each scenario
 * an object with its approaches, the intersection as a whole, notes and warnings. One walk,
 * WriteReserveJsonResults, serves both the printed text and the document in memory, so the two
 * have the same keys in the same order. The helpers write exactly one value each, which is why
 * they can follow a Key directly.
 */
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "methods/method_table.h"
#include "output/json.h"
#include "text/reserve_text.h"
#include "text/text.h"

namespace gyrocap::tool {
namespace {

// Both keys are written whatever the limit holds, so a reader finds the same shape for each
// threshold.
void JsonLimit(JsonSink& out, const GrowthLimit& limit) {
  out.BeginObject();
  out.Key("growth");
  WriteJsonNumber(out, limit.growth);
  out.Key("not_held_at");
  WriteJsonNumber(out, limit.notHeldAt);
  out.EndObject();
}

// A fall from 1.2 to 1.3 becomes the pair [1.2, 1.3]. Without one, null still has to be written,
// because the caller has already written the key.
void JsonFall(JsonSink& out, const std::optional<Fall>& fall) {
  if (!fall) {
    out.Null();
    return;
  }
  out.BeginArray();
  out.Number(fall->from);
  out.Number(fall->to);
  out.EndArray();
}

// The point `now` must be made from report.now: the present saturations come from it and the
// limits from report.reserve, both picked by the same index.
void ApproachReserveJson(JsonSink& out, const ScenarioReserveReport& report, const GrowthPoint& now,
                         int a) {
  const ApproachReserve& reserve = report.reserve.approaches[a];
  out.BeginObject();
  out.Key("v_c");
  WriteJsonNumber(out, now.saturation[a]);
  out.Key("v_c_0_85");
  // Index 0 holds the limits for 0.85 and index 1 those for 1.00, for the approach here and for
  // its lanes below.
  JsonLimit(out, reserve.saturationLimits[0]);
  out.Key("v_c_1_00");
  JsonLimit(out, reserve.saturationLimits[1]);
  out.Key("v_c_falls_between");
  JsonFall(out, reserve.saturationFalls);
  // The key is absent, not null or empty, when the result is not by lanes.
  if (ByLanes(report.now)) {
    out.Key("lanes");
    out.BeginArray();
    const auto& saturation = now.laneSaturation[a];
    for (std::size_t k = 0; k < reserve.lanes.size(); ++k) {
      out.BeginObject();
      out.Key("lane");
      out.Text(LaneKindName(reserve.lanes[k].lane));
      out.Key("v_c");
      // The lanes come from the reserve, their saturations from the growth point. If that list is
      // shorter, say one saturation for two lanes, the second lane gets no number instead of a
      // read past the end.
      WriteJsonNumber(out,
                      k < saturation.size() ? std::optional<double>(saturation[k]) : std::nullopt);
      out.Key("v_c_0_85");
      JsonLimit(out, reserve.lanes[k].saturationLimits[0]);
      out.Key("v_c_1_00");
      JsonLimit(out, reserve.lanes[k].saturationLimits[1]);
      out.EndObject();
    }
    out.EndArray();
  }
  out.Key("undefined_reason");
  WriteJsonText(out, ApproachStateText(report.now.approaches[a].state));
  out.EndObject();
}

}  // namespace

void WriteReserveJson(std::ostream& out, const IntersectionInput& intersection,
                      const GrowthSettings& settings,
                      const std::vector<ScenarioReserveReport>& reports) {
  PrintJson(
      out, [&](JsonSink& sink) { WriteReserveJsonResults(sink, intersection, settings, reports); });
}

nlohmann::ordered_json ReserveJsonDocument(const IntersectionInput& intersection,
                                           const GrowthSettings& settings,
                                           const std::vector<ScenarioReserveReport>& reports) {
  return JsonDocumentOf(
      [&](JsonSink& sink) { WriteReserveJsonResults(sink, intersection, settings, reports); });
}

void WriteReserveJsonResults(JsonSink& out, const IntersectionInput& intersection,
                             const GrowthSettings& settings,
                             const std::vector<ScenarioReserveReport>& reports) {
  out.BeginObject();
  WriteIntersectionJson(out, intersection);
  out.Key("max_growth");
  out.Number(settings.maxGrowth);
  out.Key("scale_all");
  out.Bool(settings.scaleAll);
  out.Key("relative_tolerance");
  out.Number(settings.relativeTolerance);
  out.Key("left_out");
  // Without reports there is no scenario to take the method from, so the default one decides which
  // inputs count as left out.
  WriteLeftOutJson(out, intersection, reports.empty() ? DefaultMethod().id : reports[0].now.method);
  out.Key("scenarios");
  out.BeginArray();
  for (const ScenarioReserveReport& report : reports) {
    // The state at growth 1.0, made once per scenario and shared by its approaches.
    const GrowthPoint now = ToGrowthPoint(report.now, 1.0);
    out.BeginObject();
    out.Key("name");
    out.Text(report.now.name);
    out.Key("method");
    out.Text(MethodName(report.now.method));
    out.Key("approaches");
    out.BeginObject();
    for (int a = 0; a < kApproachCount; ++a) {
      out.Key(kApproachNames[a]);
      ApproachReserveJson(out, report, now, a);
    }
    out.EndObject();
    out.Key("intersection");
    out.BeginObject();
    out.Key("control_delay");
    WriteJsonNumber(out, report.now.intersectionDelay);
    out.Key("level_of_service");
    out.Text(LevelText(report.now.levelOfService));
    out.Key("worse_than_d");
    JsonLimit(out, report.reserve.losLimits[0]);
    out.Key("worse_than_e");
    JsonLimit(out, report.reserve.losLimits[1]);
    out.Key("delay_falls_between");
    JsonFall(out, report.reserve.delayFalls);
    out.EndObject();
    out.Key("notes");
    out.BeginArray();
    // English whatever language is chosen, so the document does not change with the user's
    // language.
    for (const std::string& note : ReserveNotes(report, Language::kEnglish)) out.Text(note);
    out.EndArray();
    out.Key("warnings");
    WriteWarningsJson(out, report.now);
    out.EndObject();
  }
  out.EndArray();
  out.EndObject();
}

}  // namespace gyrocap::tool
