#include "page/evaluation_page.h"

#include <sstream>

#include "messages/texts.h"
#include "methods/method_table.h"
#include "page/page_frame.h"
#include "pictures/roundabout_svg.h"
#include "text/text.h"

namespace gyrocap::tool::html {
namespace {

void WriteResultsTable(Page& page, const ScenarioResult& result) {
  page.Line("<div class=\"table-wrap\" tabindex=\"0\"><table class=\"results\">");
  page.Element("caption", Say(Text::kHtmlResultsCaption, {result.name}));
  page.Line("<thead><tr>" + HeaderCell(Say(Text::kHtmlApproach)) +
            HeaderCell(Say(Text::kHtmlEntryLanes)) +
            HeaderCell(Say(Text::kHtmlCirculatingFlow), Say(Text::kUnitPcePerHour)) +
            HeaderCell(Say(Text::kHtmlCapacityNoPeds), Say(Text::kUnitPcePerHour)) +
            HeaderCell(Say(Text::kHtmlCapacityWithPeds), Say(Text::kUnitPcePerHour)) +
            HeaderCell(Say(Text::kHtmlEntryFlow), Say(Text::kUnitPcePerHour)) +
            HeaderCell(Say(Text::kHtmlSaturation)) +
            HeaderCell(Say(Text::kHtmlControlDelay), Say(Text::kUnitSecondsPerVehicle)) +
            HeaderCell(Say(Text::kHtmlLevelOfService)) +
            HeaderCell(Say(Text::kHtmlQueue), Say(Text::kUnitVehicles)) +
            HeaderCell(Say(Text::kHtmlRemarks)) + "</tr></thead>");
  page.Line("<tbody>");
  for (int a = 0; a < kApproaches; ++a) {
    const ApproachResult& approach = result.approaches[a];
    std::string row =
        "<tr><th scope=\"row\">" + Escape(ApproachName(a)) + "</th>" +
        Cell(std::to_string(approach.entryLanes)) + Cell(ResultText(approach.circulatingFlow, 1)) +
        Cell(ResultText(approach.capacityBase, 1)) + Cell(ResultText(approach.capacity, 1)) +
        Cell(ResultText(approach.entryFlow, 1)) + Cell(ResultText(approach.saturation, 3)) +
        Cell(ResultText(approach.controlDelay, 1));
    row += LevelCell(approach.levelOfService) + Cell(ResultText(approach.queue95, 1)) +
           "<td class=\"remarks\">" + RemarksOf(approach) + "</td>";
    page.Line(row + "</tr>");
  }
  page.Line("</tbody>");
  std::string foot = "<tfoot><tr><th scope=\"row\">" + SayHtml(Text::kHtmlIntersectionRow) +
                     "</th><td colspan=\"6\"></td>" + Cell(ResultText(result.intersectionDelay, 1));
  page.Line(foot + LevelCell(result.levelOfService) + "<td colspan=\"2\"></td></tr></tfoot>");
  page.Line("</table></div>");
}

// The intersection's result, the approaches it leaves out and those over
// capacity, for either method.
void WriteSummary(Page& page, const ScenarioResult& result) {
  const std::string los = result.levelOfService.empty() ? kUndefinedMark : result.levelOfService;
  if (result.intersectionDelay) {
    page.Element("p",
                 Say(Text::kHtmlIntersectionResult, {ResultText(result.intersectionDelay, 1), los}),
                 "class=\"summary\"");
  } else {
    page.Element("p", Say(Text::kHtmlNoApproachEvaluated, {los}), "class=\"summary\"");
  }
  // The approaches whose traffic the other entries' circulating flows miss;
  // one without traffic misses nothing.
  std::vector<std::string> notEvaluated;
  for (const int a : result.ExcludedApproaches()) {
    const ApproachResult& approach = result.approaches[a];
    std::string item = ApproachName(a) + " (" + ReasonText(approach.undefinedReason);
    if (approach.traffic != 0.0) {
      item += ", " + ResultText(approach.traffic, 1) + " " + Say(Text::kUnitPcePerHour);
    }
    notEvaluated.push_back(item + ")");
  }
  std::vector<std::string> overCapacity;
  for (int a = 0; a < kApproaches; ++a) {
    if (IsOverCapacity(result.approaches[a])) overCapacity.push_back(ApproachName(a));
  }
  if (!notEvaluated.empty() && result.intersectionDelay) {
    page.Element("p", Say(Text::kHtmlOptimisticNote, {JoinNames(notEvaluated)}));
  }
  // Each method says in its own words how it grades and what over capacity means.
  const MethodPageTexts& method = MethodOf(result.method).page;
  if (!overCapacity.empty()) {
    page.Element("p", Say(method.overCapacityNote, {JoinNames(overCapacity)}));
  }
  page.Element(
      "p", Say(method.levelOfServiceNote) + " " + Say(Text::kHtmlUndefinedLegend, {kUndefinedMark}),
      "class=\"legend\"");
}

// One tbody per approach: its lanes, then the approach as a whole.
void WriteLaneResultsTable(Page& page, const ScenarioResult& result) {
  page.Line("<div class=\"table-wrap\" tabindex=\"0\"><table class=\"results lanes\">");
  page.Element("caption", Say(Text::kHtmlLaneResultsCaption, {result.name}));
  page.Line("<thead><tr>" + HeaderCell(Say(Text::kHtmlApproach)) +
            HeaderCell(Say(Text::kHtmlLane)) +
            HeaderCell(Say(Text::kHtmlCirculatingFlow), Say(Text::kUnitPcePerHour)) +
            HeaderCell(Say(Text::kHtmlFlowRate), Say(Text::kUnitPcePerHour)) +
            HeaderCell(Say(Text::kHtmlFlowRate), Say(Text::kUnitVehiclesPerHour)) +
            HeaderCell(Say(Text::kHtmlCapacityNoPeds), Say(Text::kUnitPcePerHour)) +
            HeaderCell(Say(Text::kHtmlCapacityWithPeds), Say(Text::kUnitVehiclesPerHour)) +
            HeaderCell(Say(Text::kHtmlSaturation)) +
            HeaderCell(Say(Text::kHtmlControlDelay), Say(Text::kUnitSecondsPerVehicle)) +
            HeaderCell(Say(Text::kHtmlLevelOfService)) +
            HeaderCell(Say(Text::kHtmlQueue), Say(Text::kUnitVehicles)) +
            HeaderCell(Say(Text::kHtmlRemarks)) + "</tr></thead>");
  for (int a = 0; a < kApproaches; ++a) {
    const ApproachResult& approach = result.approaches[a];
    page.Line("<tbody>");
    const std::string circulating = ResultText(approach.circulatingFlow, 1);
    if (!Evaluated(approach) || approach.lanes.empty()) {
      const std::string remarks =
          approach.undefinedReason.empty() ? "" : NotEvaluatedRemark(approach);
      std::string row = "<tr><th scope=\"row\">" + Escape(ApproachName(a)) + "</th>" +
                        Cell(kUndefinedMark, "lane") + Cell(circulating);
      // Why there are no lanes, across the lanes' columns.
      row += "<td colspan=\"9\" class=\"remarks\">" + remarks + "</td>";
      page.Line(row + "</tr>");
      page.Line("</tbody>");
      continue;
    }
    const std::string rows = std::to_string(approach.lanes.size() + 1);
    for (std::size_t k = 0; k < approach.lanes.size(); ++k) {
      const LaneResult& lane = approach.lanes[k];
      std::string row = "<tr>";
      if (k == 0) {
        row +=
            "<th scope=\"rowgroup\" rowspan=\"" + rows + "\">" + Escape(ApproachName(a)) + "</th>";
      }
      row += Cell(LaneName(lane.lane), "lane");
      if (k == 0) {
        row += "<td class=\"number\" rowspan=\"" + rows + "\">" + Escape(circulating) + "</td>";
      }
      row += Cell(ResultText(lane.flowPce, 1)) + Cell(ResultText(lane.flowVeh, 1)) +
             Cell(ResultText(lane.capacityPce, 1)) + Cell(ResultText(lane.capacityVeh, 1)) +
             Cell(ResultText(lane.saturation, 3)) + Cell(ResultText(lane.controlDelay, 1)) +
             LevelCell(lane.levelOfService) + Cell(ResultText(lane.queue95, 1)) +
             "<td class=\"remarks\">" + LaneRemarks(lane) + "</td>";
      page.Line(row + "</tr>");
    }
    // The approach as the method grades it: its flow-weighted delay.
    std::string whole = "<tr class=\"approach-row\">" + Cell(Say(Text::kHtmlLaneApproach), "lane") +
                        "<td colspan=\"5\"></td>" + Cell(ResultText(approach.controlDelay, 1)) +
                        LevelCell(approach.levelOfService) + "<td></td><td class=\"remarks\">";
    if (!approach.laneAssignment.empty()) {
      whole += SayHtml(Text::kHtmlLaneAssignmentInEffect, {approach.laneAssignment});
    }
    page.Line(whole + "</td></tr>");
    page.Line("</tbody>");
  }
  std::string foot = "<tfoot><tr><th scope=\"row\" colspan=\"2\">" +
                     SayHtml(Text::kHtmlIntersectionRow) + "</th><td colspan=\"6\"></td>" +
                     Cell(ResultText(result.intersectionDelay, 1)) +
                     LevelCell(result.levelOfService);
  page.Line(foot + "<td colspan=\"2\"></td></tr></tfoot>");
  page.Line("</table></div>");
}

}  // namespace

std::string EvaluationPage(const IntersectionInput& intersection,
                           const std::vector<const ScenarioResult*>& results,
                           const HtmlReportRun& run, const std::string& title,
                           const std::function<void(Page& page, std::size_t scenario)>& part) {
  std::ostringstream out;
  Page page(out);
  const MethodAdapter& method = results.empty() ? DefaultMethod() : MethodOf(results[0]->method);
  const PageMethods methods = {&method};
  WriteHead(page, intersection, results, run, title, methods);
  for (std::size_t s = 0; s < results.size(); ++s) {
    const ScenarioResult& result = *results[s];
    page.Line("<section class=\"scenario\" id=\"" + AnchorOf(s) + "\">");
    page.Element("h2", Say(Text::kHtmlScenarioHeading, {result.name}));
    if (method.lanes) {
      WriteLaneResultsTable(page, result);
    } else {
      WriteResultsTable(page, result);
    }
    WriteSummary(page, result);
    WriteFigure(page, RoundaboutSvg(intersection, result, "roundabout-" + std::to_string(s + 1)),
                Say(Text::kHtmlDiagram, {result.name}));
    // Only the host library warns.
    if (method.hostLibrary) WriteWarnings(page, result);
    if (part) part(page, s);
    page.Line("</section>");
  }
  WriteTail(page, intersection, run, methods);
  return out.str();
}

}  // namespace gyrocap::tool::html

namespace gyrocap::tool {

std::string HtmlReport(const IntersectionInput& intersection,
                       const std::vector<ScenarioResult>& results, const HtmlReportRun& run) {
  std::vector<const ScenarioResult*> scenarios;
  for (const ScenarioResult& result : results) scenarios.push_back(&result);
  return html::EvaluationPage(intersection, scenarios, run, Say(Text::kHtmlPageTitle), nullptr);
}

}  // namespace gyrocap::tool
