#include <string>

#include "messages/texts.h"
#include "methods/method_table.h"
#include "output/table.h"
#include "results/result_fields.h"
#include "text/headings.h"
#include "text/reserve_text.h"
#include "text/text.h"

namespace gyrocap::tool {
namespace {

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
         (ByLanes(now) ? Say(Text::kReserveLaneByLane) : std::string()) + "\n" +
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
    std::string line =
        AlignLeft(ApproachName(a), approachWidth) +
        AlignRight(ResultText(now.saturation[a], FieldOf(FieldId::kSaturation).decimals),
                   kColumnWidth);
    for (const GrowthLimit& limit : report.reserve.approaches[a].saturationLimits) {
      line += AlignRight(LimitText(limit), kColumnWidth);
    }
    const ApproachResult& approach = report.now.approaches[a];
    if (!approach.evaluated()) line += "   " + ReasonText(approach.state);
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
             {report.now.intersectionDelay ? Fixed(*report.now.intersectionDelay,
                                                   FieldOf(FieldId::kIntersectionDelay).decimals)
                                           : kNotReached,
              LevelText(report.now.levelOfService)})
      << '\n';
  if (report.now.NoApproachEvaluated()) out << Say(Text::kNoApproachEvaluated) << '\n';
  if (const std::string notEvaluated = NotEvaluatedText(report.now); !notEvaluated.empty()) {
    out << notEvaluated << Say(Text::kReserveAtGivenTraffic) << '\n';
  }
  for (std::size_t l = 0; l < kLosLimits.size(); ++l) {
    out << Say(Text::kReserveLosLimit,
               {LosLimitName(l),
                ShortNumber(
                    MethodOf(report.now.method).grading.levelOfServiceMaxDelay(kLosLimits[l])),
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

}  // namespace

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

}  // namespace gyrocap::tool
