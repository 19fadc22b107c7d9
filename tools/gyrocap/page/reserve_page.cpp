/*
 * Builds the HTML page that tells, scenario by scenario, by what factor g the traffic can grow
 * before a saturation (v/c) or level-of-service limit is reached. The limits arrive already solved
 * in the reports. HtmlReserveReport collects pointers to the present results, hands them to
 * EvaluationPage and supplies a callback through which WriteReserve adds a scenario's part. That
 * part runs from the saturation table, by lanes or by approaches, over the level-of-service limits
 * and the notes to the plot. Both saturation tables take their columns from ReserveHead and
 * LimitCells, so header and rows have to change together.
 */
#include <array>
#include <optional>
#include <sstream>

#include "gyrocap/method_rules.h"
#include "messages/texts.h"
#include "methods/method_table.h"
#include "page/evaluation_page.h"
#include "page/html_report.h"
#include "pictures/reserve_plot_svg.h"
#include "results/result_fields.h"
#include "text/reserve_text.h"
#include "text/text.h"

namespace gyrocap::tool::html {
namespace {

// A limit without a growth prints as kUndefinedMark, the mark that WriteReserve also hands to its
// introductory text.
std::string LimitText(const GrowthLimit& limit) {
  return limit.growth ? GrowthText(*limit.growth) : kUndefinedMark;
}

// The cells follow the order of kSaturationLimits, in which ReserveHead writes its headers too;
// the array's size ties the two counts together.
std::string LimitCells(const std::array<GrowthLimit, kSaturationLimits.size()>& limits) {
  std::string cells;
  for (const GrowthLimit& limit : limits) cells += Cell(LimitText(limit));
  return cells;
}

// The lead goes in as finished markup, unescaped, so callers pass HeaderCell output: one cell for
// the approach table, two for the lane table. After it come the present v/c, one column per limit
// and the remarks, and the body rows must keep that sequence.
std::string ReserveHead(const std::string& lead) {
  std::string head = "<thead><tr>" + lead + HeaderCell(Say(Text::kHtmlVcNow));
  for (std::size_t l = 0; l < kSaturationLimits.size(); ++l) {
    head += HeaderCell(Say(Text::kHtmlGrowthAt, {SaturationLimitName(l)}));
  }
  return head + HeaderCell(Say(Text::kHtmlRemarks)) + "</tr></thead>";
}

// The FHWA method's limits, one row per approach.
void WriteApproachReserveTable(Page& page, const ScenarioReserveReport& report) {
  page.Line("<div class=\"table-wrap\" tabindex=\"0\"><table class=\"reserve\">");
  page.Element("caption", Say(Text::kHtmlReserveCaption, {report.now.name}));
  page.Line(ReserveHead(HeaderCell(Say(Text::kHtmlApproach))));
  page.Line("<tbody>");
  // Growth 1.0 stands for the scenario as given. As a GrowthPoint it offers its saturations by
  // approach index, just as the plot's grid points do.
  const GrowthPoint now = ToGrowthPoint(report.now, 1.0);
  for (int a = 0; a < kApproaches; ++a) {
    std::string row = "<tr><th scope=\"row\">" + Escape(ApproachName(a)) + "</th>" +
                      Cell(ResultText(now.saturation[a], FieldOf(FieldId::kSaturation).decimals)) +
                      LimitCells(report.reserve.approaches[a].saturationLimits);
    row += "<td class=\"remarks\">" + RemarksOf(report.now.approaches[a]) + "</td>";
    page.Line(row + "</tr>");
  }
  page.Line("</tbody></table></div>");
}

// The HCM method's limits lane by lane, as its results table groups them:
// one tbody per approach, its lanes, then the approach, which reaches each
// limit with the first of its lanes.
void WriteLaneReserveTable(Page& page, const ScenarioReserveReport& report) {
  page.Line("<div class=\"table-wrap\" tabindex=\"0\"><table class=\"reserve lanes\">");
  page.Element("caption", Say(Text::kHtmlLaneReserveCaption, {report.now.name}));
  page.Line(ReserveHead(HeaderCell(Say(Text::kHtmlApproach)) + HeaderCell(Say(Text::kHtmlLane))));
  const GrowthPoint now = ToGrowthPoint(report.now, 1.0);
  for (int a = 0; a < kApproaches; ++a) {
    const ApproachResult& approach = report.now.approaches[a];
    const ApproachReserve& reserve = report.reserve.approaches[a];
    // Used in both branches below: in the single row of an approach without lanes, or in the
    // closing row under its lanes.
    const std::string vc = ResultText(now.saturation[a], FieldOf(FieldId::kSaturation).decimals);
    page.Line("<tbody>");
    // Without lanes one row stands for the whole approach. The mark fills the lane column so that
    // the later cells stay under their headers, and the approach's own remarks go here, as no lane
    // row can carry any.
    if (reserve.lanes.empty()) {
      page.Line("<tr><th scope=\"row\">" + Escape(ApproachName(a)) + "</th>" +
                Cell(kUndefinedMark, "lane") + Cell(vc) + LimitCells(reserve.saturationLimits) +
                "<td class=\"remarks\">" + RemarksOf(approach) + "</td></tr>");
      page.Line("</tbody>");
      continue;
    }
    // The approach's header cell spans its lanes and the approach row after them: two lanes give a
    // rowspan of 3. Only the first lane's row writes that cell; the others start with the lane
    // column.
    const std::string rows = std::to_string(reserve.lanes.size() + 1);
    for (std::size_t k = 0; k < reserve.lanes.size(); ++k) {
      std::string row = "<tr>";
      if (k == 0) {
        row +=
            "<th scope=\"rowgroup\" rowspan=\"" + rows + "\">" + Escape(ApproachName(a)) + "</th>";
      }
      // The lanes of the reserve and those of the present results are separate vectors, so the
      // length is checked before indexing; a lane without a present v/c becomes an empty optional.
      // Both arms need the explicit optional to share a type.
      const std::optional<double> laneVc = k < now.laneSaturation[a].size()
                                               ? std::optional<double>(now.laneSaturation[a][k])
                                               : std::nullopt;
      row += Cell(LaneName(reserve.lanes[k].lane), "lane") +
             Cell(ResultText(laneVc, FieldOf(FieldId::kLaneSaturation).decimals)) +
             LimitCells(reserve.lanes[k].saturationLimits) + "<td class=\"remarks\">" +
             (k < approach.lanes.size() ? LaneRemarks(approach.lanes[k]) : "") + "</td>";
      page.Line(row + "</tr>");
    }
    page.Line("<tr class=\"approach-row\">" + Cell(Say(Text::kHtmlLaneApproach), "lane") +
              Cell(vc) + LimitCells(reserve.saturationLimits) + "<td class=\"remarks\"></td></tr>");
    page.Line("</tbody>");
  }
  page.Line("</table></div>");
  page.Element("p", Say(Text::kHtmlLaneReserveNote), "class=\"legend\"");
}

void WriteReserve(Page& page, const IntersectionInput& intersection, const GrowthSettings& settings,
                  const ScenarioReserveReport& report, std::size_t scenario) {
  page.Line("<div class=\"reserve-part\">");
  page.Element("h3", Say(Text::kHtmlReserve));
  page.Element(
      "p", Say(settings.scaleAll ? Text::kHtmlReserveIntroAll : Text::kHtmlReserveIntroVehicles,
               {ShortNumber(settings.maxGrowth), kUndefinedMark, ShortNumber(settings.maxGrowth)}));
  if (ByLanes(report.now)) {
    WriteLaneReserveTable(page, report);
  } else {
    WriteApproachReserveTable(page, report);
  }

  page.Line("<div class=\"table-wrap\" tabindex=\"0\"><table class=\"reserve\">");
  page.Line("<thead><tr>" + HeaderCell(Say(Text::kHtmlLimit)) + HeaderCell("g") + "</tr></thead>");
  page.Line("<tbody>");
  // The delay beside each letter comes from the grading of the method behind report.now, so one
  // letter can show different delays under different methods. losLimits is indexed in step with
  // kLosLimits.
  for (std::size_t l = 0; l < kLosLimits.size(); ++l) {
    page.Line(
        "<tr><th scope=\"row\">" +
        SayHtml(Text::kHtmlLosWorseThan,
                {Say(Text::kLevelOfServiceLimit, {LosLimitName(l)}),
                 ShortNumber(
                     MethodOf(report.now.method).grading.levelOfServiceMaxDelay(kLosLimits[l]))}) +
        "</th>" + Cell(LimitText(report.reserve.losLimits[l])) + "</tr>");
  }
  page.Line("</tbody></table></div>");
  const std::vector<std::string> notes = ReserveNotes(report);
  if (!notes.empty()) {
    page.Line("<ul class=\"notes\">");
    for (const std::string& note : notes) page.Element("li", Say(Text::kReserveNote, {note}));
    page.Line("</ul>");
  }
  // A document can hold several plots, and ids must be unique within it, so the prefix carries the
  // scenario's number from one: index 0 gives "reserve-1".
  WriteFigure(
      page,
      ReservePlotSvg(intersection, settings, report, "reserve-" + std::to_string(scenario + 1)),
      Say(Text::kHtmlPlot, {report.now.name}));
  page.Line("</div>");
}

}  // namespace
}  // namespace gyrocap::tool::html

namespace gyrocap::tool {

std::string HtmlReserveReport(const IntersectionInput& intersection, const GrowthSettings& settings,
                              const std::vector<ScenarioReserveReport>& reports,
                              const HtmlReportRun& run) {
  std::vector<const ScenarioResult*> scenarios;
  // These are pointers into the caller's reports, which must stay in place until EvaluationPage
  // returns. The order is kept, so a scenario's index also finds its report.
  for (const ScenarioReserveReport& report : reports) scenarios.push_back(&report.now);
  return html::EvaluationPage(intersection, scenarios, run, Say(Text::kHtmlReserveTitle),
                              [&](html::Page& page, std::size_t scenario) {
                                html::WriteReserve(page, intersection, settings, reports[scenario],
                                                   scenario);
                              });
}

}  // namespace gyrocap::tool
