#include "output/reserve_output.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "messages/texts.h"
#include "methods/method_table.h"
#include "output/output.h"
#include "output/text.h"

namespace gyrocap::tool {
namespace {

using nlohmann::ordered_json;

constexpr const char* kNotReached = kUndefinedMark;
constexpr int kApproachWidth = 11;
constexpr int kColumnWidth = 10;

std::string LimitText(const GrowthLimit& limit) {
  return limit.growth ? GrowthText(*limit.growth) : kNotReached;
}

std::string Heading(const IntersectionInput& intersection, const GrowthSettings& settings,
                    const ScenarioResult& now) {
  return MethodText(now.method) + ": " +
         Say(Text::kReserveHeading,
             {IntersectionHeading(intersection), now.name, TrafficSideText(intersection)}) +
         (now.method == Method::kHcm7 ? Say(Text::kReserveLaneByLane) : std::string()) + "\n" +
         Say(settings.scaleAll ? Text::kReserveScopeAll : Text::kReserveScopeVehicles,
             {ShortNumber(settings.maxGrowth), kNotReached});
}

void WriteScenarioTable(std::ostream& out, const ScenarioReserveReport& report) {
  const int approachWidth = ApproachColumnWidth(kApproachWidth);
  out << AlignLeft("", approachWidth) << AlignRight("v/c", kColumnWidth)
      << AlignRight(Say(Text::kReserveColumnGrowthAt), 2 * kColumnWidth) << '\n';
  out << AlignLeft(Say(Text::kColumnApproach), approachWidth)
      << AlignRight(Say(Text::kReserveColumnAtGivenTraffic), kColumnWidth);
  for (std::size_t l = 0; l < kSaturationLimits.size(); ++l) {
    out << AlignRight(SaturationLimitName(l), kColumnWidth);
  }
  out << '\n';
  const GrowthPoint now = ToGrowthPoint(report.now, 1.0);
  for (int a = 0; a < kApproaches; ++a) {
    std::string line = AlignLeft(ApproachName(a), approachWidth) +
                       AlignRight(ResultText(now.saturation[a], 3), kColumnWidth);
    for (const GrowthLimit& limit : report.reserve.approaches[a].saturationLimits) {
      line += AlignRight(LimitText(limit), kColumnWidth);
    }
    const std::string& reason = report.now.approaches[a].undefinedReason;
    if (!reason.empty()) line += "   " + ReasonText(reason);
    out << line << '\n';
    const std::vector<LaneReserve>& lanes = report.reserve.approaches[a].lanes;
    for (std::size_t k = 0; k < lanes.size(); ++k) {
      std::string laneLine = AlignLeft("  " + LaneText(lanes[k].lane), approachWidth);
      const auto& saturation = now.laneSaturation[a];
      laneLine += AlignRight(
          ResultText(k < saturation.size() ? std::optional<double>(saturation[k]) : std::nullopt,
                     3),
          kColumnWidth);
      for (const GrowthLimit& limit : lanes[k].saturationLimits) {
        laneLine += AlignRight(LimitText(limit), kColumnWidth);
      }
      out << laneLine << '\n';
    }
  }
  out << '\n'
      << Say(Text::kReserveIntersection,
             {report.now.intersectionDelay ? Fixed(*report.now.intersectionDelay, 1) : kNotReached,
              report.now.levelOfService})
      << '\n';
  if (report.now.NoApproachEvaluated()) out << Say(Text::kNoApproachEvaluated) << '\n';
  if (const std::string notEvaluated = NotEvaluatedText(report.now); !notEvaluated.empty()) {
    out << notEvaluated << Say(Text::kReserveAtGivenTraffic) << '\n';
  }
  for (std::size_t l = 0; l < kLosLimits.size(); ++l) {
    out << Say(Text::kReserveLosLimit,
               {LosLimitName(l), ShortNumber(GyrocapLevelOfServiceMaxDelay(kLosLimits[l])),
                LimitText(report.reserve.losLimits[l])})
        << '\n';
  }
  for (const std::string& note : ReserveNotes(report)) {
    out << Say(Text::kReserveNote, {note}) << '\n';
  }
  if (!report.now.warningsKnown) {
    out << Say(Text::kWarningsUnknown) << '\n';
  } else if (report.now.warnings > 0) {
    out << Say(report.now.warnings == 1 ? Text::kReserveOneWarning : Text::kReserveWarnings,
               {std::to_string(report.now.warnings)})
        << '\n';
  }
}

ordered_json JsonLimit(const GrowthLimit& limit) {
  return {{"growth", JsonNumber(limit.growth)}, {"not_held_at", JsonNumber(limit.notHeldAt)}};
}

ordered_json JsonFall(const std::optional<Fall>& fall) {
  if (!fall) return nullptr;
  return ordered_json::array({fall->from, fall->to});
}

}  // namespace

std::string GrowthText(double growth) { return Fixed(growth, 3); }

std::string SaturationLimitName(std::size_t limit, Language language) {
  return Say(language, Text::kSaturationLimit, {Fixed(kSaturationLimits[limit], 2)});
}

std::string LosLimitName(std::size_t limit, Language language) {
  return Say(language, Text::kWorseThan, {std::string(1, kLosLimits[limit])});
}

std::vector<std::string> ReserveNotes(const ScenarioReserveReport& report, Language language) {
  std::vector<std::string> notes;
  const auto notHeld = [&notes, language](const std::string& what, const GrowthLimit& limit) {
    if (limit.growth && limit.notHeldAt) {
      notes.push_back(Say(language, Text::kNoteLimitNotHeld,
                          {what, GrowthText(*limit.growth), GrowthText(*limit.notHeldAt)}));
    }
  };
  for (int a = 0; a < kApproaches; ++a) {
    const ApproachReserve& approach = report.reserve.approaches[a];
    const std::string name = ApproachName(a, language);
    if (approach.saturationFalls) {
      notes.push_back(Say(language, Text::kNoteSaturationFalls,
                          {name, GrowthText(approach.saturationFalls->from),
                           GrowthText(approach.saturationFalls->to)}));
    }
    for (std::size_t l = 0; l < kSaturationLimits.size(); ++l) {
      notHeld(Say(language, Text::kNoteApproachLimit, {name, SaturationLimitName(l, language)}),
              approach.saturationLimits[l]);
    }
  }
  if (report.reserve.delayFalls) {
    notes.push_back(Say(
        language, Text::kNoteDelayFalls,
        {GrowthText(report.reserve.delayFalls->from), GrowthText(report.reserve.delayFalls->to)}));
  }
  for (std::size_t l = 0; l < kLosLimits.size(); ++l) {
    notHeld(Say(language, Text::kLevelOfServiceLimit, {LosLimitName(l, language)}),
            report.reserve.losLimits[l]);
  }
  return notes;
}

void WriteReserveTable(std::ostream& out, const IntersectionInput& intersection,
                       const GrowthSettings& settings,
                       const std::vector<ScenarioReserveReport>& reports) {
  for (std::size_t s = 0; s < reports.size(); ++s) {
    if (s > 0) out << '\n';
    out << Heading(intersection, settings, reports[s].now) << "\n\n";
    WriteScenarioTable(out, reports[s]);
  }
  if (reports.empty()) return;
  if (const std::string line = LeftOutLine(intersection, reports[0].now.method); !line.empty()) {
    out << '\n' << line << '\n';
  }
}

void WriteReserveJson(std::ostream& out, const IntersectionInput& intersection,
                      const GrowthSettings& settings,
                      const std::vector<ScenarioReserveReport>& reports) {
  ordered_json document = IntersectionJson(intersection);
  document["max_growth"] = settings.maxGrowth;
  document["scale_all"] = settings.scaleAll;
  document["relative_tolerance"] = settings.relativeTolerance;
  document["left_out"] =
      LeftOutJson(intersection, reports.empty() ? Method::kFhwa : reports[0].now.method);
  document["scenarios"] = ordered_json::array();
  for (const ScenarioReserveReport& report : reports) {
    const GrowthPoint now = ToGrowthPoint(report.now, 1.0);
    ordered_json scenario;
    scenario["name"] = report.now.name;
    scenario["method"] = MethodName(report.now.method);
    ordered_json approaches = ordered_json::object();
    for (int a = 0; a < kApproaches; ++a) {
      const ApproachReserve& reserve = report.reserve.approaches[a];
      ordered_json item;
      item["v_c"] = JsonNumber(now.saturation[a]);
      item["v_c_0_85"] = JsonLimit(reserve.saturationLimits[0]);
      item["v_c_1_00"] = JsonLimit(reserve.saturationLimits[1]);
      item["v_c_falls_between"] = JsonFall(reserve.saturationFalls);
      if (report.now.method == Method::kHcm7) {
        item["lanes"] = ordered_json::array();
        for (std::size_t k = 0; k < reserve.lanes.size(); ++k) {
          const auto& saturation = now.laneSaturation[a];
          item["lanes"].push_back(
              {{"lane", reserve.lanes[k].lane},
               {"v_c", JsonNumber(k < saturation.size() ? std::optional<double>(saturation[k])
                                                        : std::nullopt)},
               {"v_c_0_85", JsonLimit(reserve.lanes[k].saturationLimits[0])},
               {"v_c_1_00", JsonLimit(reserve.lanes[k].saturationLimits[1])}});
        }
      }
      item["undefined_reason"] = JsonText(report.now.approaches[a].undefinedReason);
      approaches[kApproachNames[a]] = item;
    }
    scenario["approaches"] = approaches;
    ordered_json whole;
    whole["control_delay"] = JsonNumber(report.now.intersectionDelay);
    whole["level_of_service"] = report.now.levelOfService;
    whole["worse_than_d"] = JsonLimit(report.reserve.losLimits[0]);
    whole["worse_than_e"] = JsonLimit(report.reserve.losLimits[1]);
    whole["delay_falls_between"] = JsonFall(report.reserve.delayFalls);
    scenario["intersection"] = whole;
    scenario["notes"] = ReserveNotes(report, Language::kEnglish);
    scenario["warnings"] = WarningsJson(report.now);
    document["scenarios"].push_back(scenario);
  }
  out << document.dump(2) << '\n';
}

}  // namespace gyrocap::tool
