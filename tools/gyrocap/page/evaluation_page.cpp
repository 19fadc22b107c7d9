/*
 * Writes the HTML page of one method's results: the head, a summary across the scenarios where
 * there are several, a section per scenario and the tail. EvaluationPage drives it and takes the
 * method from the first result; the method decides between the table by approach and the table by
 * lane, and whether warnings are written. A caller's `part` takes the worksheet's place at the end
 * of a section. The optional length columns are a list that may be empty, and the same list feeds
 * a table's head, its rows and its foot's colspan, which keeps the three in step.
 */
#include "page/evaluation_page.h"

#include <algorithm>
#include <sstream>

#include "messages/texts.h"
#include "methods/method_table.h"
#include "page/page_frame.h"
#include "pictures/roundabout_svg.h"
#include "results/result_fields.h"
#include "text/field_text.h"
#include "text/text.h"
#include "text/worksheet.h"

namespace gyrocap::tool::html {
namespace {

// The figures of the results tables by approach and lane by lane, after the
// approach's name (and the lane's); each table's level of service in its
// coloured cell.
constexpr FieldId kResultsColumns[] = {
    FieldId::kEntryLanes,   FieldId::kCirculatingFlow, FieldId::kCapacityBase,
    FieldId::kCapacity,     FieldId::kEntryFlow,       FieldId::kSaturation,
    FieldId::kControlDelay, FieldId::kLevelOfService,  FieldId::kQueue95,
};
// The order matters here as in the list above: the tables' feet skip the first 6 columns and then
// write the delay and the level of service, so these two must stay seventh and eighth. The
// approach's own row in the lane table relies on it as well.
constexpr FieldId kLaneResultsColumns[] = {
    FieldId::kCirculatingFlow,  FieldId::kLaneFlowPce,        FieldId::kLaneFlowVeh,
    FieldId::kLaneCapacityPce,  FieldId::kLaneCapacityVeh,    FieldId::kLaneSaturation,
    FieldId::kLaneControlDelay, FieldId::kLaneLevelOfService, FieldId::kLaneQueue95,
};

// The field must have a report title, which is read without a check; a unit is optional and left
// blank where there is none.
std::string FieldHeaderCell(FieldId id) {
  const ResultField& field = FieldOf(id);
  return HeaderCell(Say(*field.reportTitle), field.unit ? Say(*field.unit) : "");
}

// A figure's cell; a level of service in the colour of its level.
template <typename Result>
std::string FieldCell(FieldId id, const Result& result) {
  // Serves approaches, lanes and whole scenarios alike, through the ValueOf that fits the result's
  // type. A value that carries a level is drawn by LevelCell, so callers need not treat that
  // column apart.
  const FieldValue value = ValueOf(id, result);
  if (value.level) return LevelCell(*value.level);
  return Cell(FieldText(id, value));
}

// Where the file asks for queue lengths, the queue as a length and the
// storage after the queue in vehicles, in the file's unit; a lane's queue.
std::vector<FieldId> LengthColumns(const IntersectionInput& intersection) {
  // An empty list is how the tables learn that no lengths are wanted: their loops over it add
  // nothing and its size adds 0 to the colspans.
  if (!intersection.QueueLengthsShown()) return {};
  const LengthFields fields = LengthFieldsOf(intersection.lengthUnit());
  return {fields.queue, fields.storage};
}
std::vector<FieldId> LaneLengthColumns(const IntersectionInput& intersection) {
  if (!intersection.QueueLengthsShown()) return {};
  return {LengthFieldsOf(intersection.lengthUnit()).laneQueue};
}

// One row per approach, evaluated or not; the remarks at the end of the row say why figures are
// missing. The head and the rows run through the same two lists, so a new column needs a change
// only in the list and, if it comes before the delay, in the foot.
void WriteResultsTable(Page& page, const IntersectionInput& intersection,
                       const ScenarioResult& result) {
  const std::vector<FieldId> lengths = LengthColumns(intersection);
  page.Line("<div class=\"table-wrap\" tabindex=\"0\"><table class=\"results\">");
  page.Element("caption", Say(Text::kHtmlResultsCaption, {result.name}));
  std::string head = "<thead><tr>" + HeaderCell(Say(Text::kHtmlApproach));
  for (const FieldId id : kResultsColumns) head += FieldHeaderCell(id);
  for (const FieldId id : lengths) head += FieldHeaderCell(id);
  page.Line(head + HeaderCell(Say(Text::kHtmlRemarks)) + "</tr></thead>");
  page.Line("<tbody>");
  for (int a = 0; a < kApproachCount; ++a) {
    const ApproachResult& approach = result.approaches[a];
    std::string row = "<tr><th scope=\"row\">" + Escape(ApproachName(a)) + "</th>";
    for (const FieldId id : kResultsColumns) row += FieldCell(id, approach);
    for (const FieldId id : lengths) row += FieldCell(id, approach);
    row += "<td class=\"remarks\">" + RemarksOf(approach) + "</td>";
    page.Line(row + "</tr>");
  }
  page.Line("</tbody>");
  // The foot has to fill the table's width: the name, 6 empty columns, delay, level, then the
  // queue, the lengths and the remarks. With two length columns the last cell spans 2 + 2 = 4, and
  // 1 + 6 + 1 + 1 + 4 = 13 matches the head's 1 + 9 + 2 + 1.
  std::string foot = "<tfoot><tr><th scope=\"row\">" + SayHtml(Text::kHtmlIntersectionRow) +
                     "</th><td colspan=\"6\"></td>" +
                     FieldCell(FieldId::kIntersectionDelay, result);
  page.Line(foot + FieldCell(FieldId::kIntersectionLevelOfService, result) + "<td colspan=\"" +
            std::to_string(2 + lengths.size()) + "\"></td></tr></tfoot>");
  page.Line("</table></div>");
}

// The intersection's result, the approaches it leaves out and those over
// capacity, for either method.
void WriteSummary(Page& page, const IntersectionInput& intersection, const ScenarioResult& result) {
  const std::string los = LevelShown(result.levelOfService);
  // Without an intersection delay there is no average to report, and the sentence that no approach
  // was evaluated takes its place.
  if (result.intersectionDelay) {
    page.Element(
        "p",
        Say(Text::kHtmlIntersectionResult,
            {FieldText(FieldId::kIntersectionDelay, ValueOf(FieldId::kIntersectionDelay, result)),
             los}),
        "class=\"summary\"");
  } else {
    page.Element("p", Say(Text::kHtmlNoApproachEvaluated, {los}), "class=\"summary\"");
  }
  // The approaches whose traffic the other entries' circulating flows miss;
  // one without traffic misses nothing.
  std::vector<std::string> notEvaluated;
  // An item reads like "name (reason, 120 unit)". An excluded approach with zero traffic is still
  // listed, with its reason but no figure. The items stay plain text, as Element escapes the whole
  // sentence.
  for (const int a : result.ExcludedApproaches()) {
    const ApproachResult& approach = result.approaches[a];
    std::string item = ApproachName(a) + " (" + ReasonText(approach.state);
    if (approach.traffic != 0.0) {
      item += ", " + FieldText(FieldId::kTraffic, ValueOf(FieldId::kTraffic, approach)) + " " +
              Say(Text::kUnitPcePerHour);
    }
    notEvaluated.push_back(item + ")");
  }
  std::vector<std::string> overCapacity;
  for (int a = 0; a < kApproachCount; ++a) {
    if (IsOverCapacity(result.approaches[a])) overCapacity.push_back(ApproachName(a));
  }
  // The note qualifies the intersection's delay, so it is dropped where there is none, even if
  // approaches were left out.
  if (!notEvaluated.empty() && result.intersectionDelay) {
    page.Element("p", Say(Text::kHtmlOptimisticNote, {JoinNames(notEvaluated)}));
  }
  // Each method says in its own words how it grades and what over capacity means.
  const MethodPageTexts& method = MethodOf(result.method).page;
  if (!overCapacity.empty()) {
    page.Element("p", Say(method.overCapacityNote, {JoinNames(overCapacity)}));
  }
  if (intersection.QueueLengthsShown()) {
    // Approaches without a queue length are passed over, and the note appears only if at least one
    // is over its storage.
    std::vector<std::string> overStorage;
    for (int a = 0; a < kApproachCount; ++a) {
      const ApproachResult& approach = result.approaches[a];
      if (approach.queueLength && approach.queueLength->overStorage) {
        overStorage.push_back(ApproachName(a));
      }
    }
    if (!overStorage.empty()) {
      page.Element("p", Say(Text::kHtmlOverStorageNote, {JoinNames(overStorage)}));
    }
    // The spacing is shown in the unit of the queue's length column, so the note and the table's
    // header agree.
    const FieldId queue = LengthFieldsOf(intersection.lengthUnit()).queue;
    page.Element("p",
                 Say(Text::kHtmlQueueSpacingNote,
                     {ShortNumber(intersection.spacing()) + " " + Say(*FieldOf(queue).unit)}),
                 "class=\"legend\"");
  }
  page.Element(
      "p", Say(method.levelOfServiceNote) + " " + Say(Text::kHtmlUndefinedLegend, {kUndefinedMark}),
      "class=\"legend\"");
}

// One tbody per approach: its lanes, then the approach as a whole.
void WriteLaneResultsTable(Page& page, const IntersectionInput& intersection,
                           const ScenarioResult& result) {
  // Holds at most one column, the lane's queue as a length; the approach's own row below counts on
  // that.
  const std::vector<FieldId> lengths = LaneLengthColumns(intersection);
  page.Line("<div class=\"table-wrap\" tabindex=\"0\"><table class=\"results lanes\">");
  page.Element("caption", Say(Text::kHtmlLaneResultsCaption, {result.name}));
  std::string head =
      "<thead><tr>" + HeaderCell(Say(Text::kHtmlApproach)) + HeaderCell(Say(Text::kHtmlLane));
  for (const FieldId id : kLaneResultsColumns) head += FieldHeaderCell(id);
  for (const FieldId id : lengths) head += FieldHeaderCell(id);
  page.Line(head + HeaderCell(Say(Text::kHtmlRemarks)) + "</tr></thead>");
  for (int a = 0; a < kApproachCount; ++a) {
    const ApproachResult& approach = result.approaches[a];
    page.Line("<tbody>");
    // The circulating flow belongs to the approach, so its text is made once and used by whichever
    // kind of row follows.
    const std::string circulating =
        FieldText(FieldId::kCirculatingFlow, ValueOf(FieldId::kCirculatingFlow, approach));
    // An approach that evaluated() accepts but that has no lanes also gets this single row, with
    // its remark left empty.
    if (!Evaluated(approach) || approach.lanes.empty()) {
      const std::string remarks = approach.evaluated() ? "" : NotEvaluatedRemark(approach);
      std::string row = "<tr><th scope=\"row\">" + Escape(ApproachName(a)) + "</th>" +
                        Cell(kUndefinedMark, "lane") + Cell(circulating);
      // Why there are no lanes, across the lanes' columns.
      row += "<td colspan=\"" + std::to_string(9 + lengths.size()) + "\" class=\"remarks\">" +
             remarks + "</td>";
      page.Line(row + "</tr>");
      page.Line("</tbody>");
      continue;
    }
    // The name and the circulating flow are written in the first lane's row only and span the
    // lanes and the approach's own row below them: 2 lanes give a rowspan of 3. The later rows
    // must leave both cells out, or their figures would shift to the right.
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
      // The circulating flow, the approach's, spans its rows.
      for (const FieldId id : kLaneResultsColumns) {
        if (FieldOf(id).scope == FieldScope::kLane) row += FieldCell(id, lane);
      }
      for (const FieldId id : lengths) row += FieldCell(id, lane);
      row += "<td class=\"remarks\">" + LaneRemarks(lane) + "</td>";
      page.Line(row + "</tr>");
    }
    // The approach as the method grades it: its flow-weighted delay.
    std::string whole = "<tr class=\"approach-row\">" + Cell(Say(Text::kHtmlLaneApproach), "lane") +
                        "<td colspan=\"5\"></td>" + FieldCell(FieldId::kControlDelay, approach) +
                        FieldCell(FieldId::kLevelOfService, approach) + "<td></td>" +
                        std::string(lengths.empty() ? "" : "<td></td>") + "<td class=\"remarks\">";
    // The marks are collected as finished markup and joined by line breaks, so text from the
    // results goes through SayHtml or Escape before it is added.
    std::vector<std::string> approachRemarks;
    // Its marks beside its letter, as the table by approach gives them.
    if (HasNoCapacity(approach)) {
      approachRemarks.push_back("<span class=\"mark\">" + SayHtml(Text::kHtmlNoCapacity) +
                                "</span>");
    } else if (IsOverCapacity(approach)) {
      approachRemarks.push_back("<span class=\"mark\">" + SayHtml(Text::kHtmlOverCapacity) +
                                "</span>");
    }
    if (!approach.laneAssignment.empty()) {
      approachRemarks.push_back(
          SayHtml(Text::kHtmlLaneAssignmentInEffect, {approach.laneAssignment}));
    }
    // The storage is the approach's, not a lane's, so it has no column in this table and is told
    // as a remark. Its unit comes from the queue length itself.
    if (approach.queueLength && approach.queueLength->storage) {
      const FieldId storage = LengthFieldsOf(approach.queueLength->unit).storage;
      approachRemarks.push_back(SayHtml(Text::kHtmlStorageLength) + " " +
                                Escape(FieldText(storage, ValueOf(storage, approach)) + " " +
                                       Say(*FieldOf(storage).unit)));
    }
    if (approach.queueLength && approach.queueLength->overStorage) {
      approachRemarks.push_back("<span class=\"mark\">" + SayHtml(Text::kHtmlOverStorage) +
                                "</span>");
    }
    whole += JoinNames(approachRemarks, "<br>");
    page.Line(whole + "</td></tr>");
    page.Line("</tbody>");
  }
  // The name spans the approach and lane columns, so the 6 empty ones again end just before the
  // delay: 2 + 6 + 1 + 1 + 2 = 12 without lengths.
  std::string foot = "<tfoot><tr><th scope=\"row\" colspan=\"2\">" +
                     SayHtml(Text::kHtmlIntersectionRow) + "</th><td colspan=\"6\"></td>" +
                     FieldCell(FieldId::kIntersectionDelay, result) +
                     FieldCell(FieldId::kIntersectionLevelOfService, result);
  page.Line(foot + "<td colspan=\"" + std::to_string(2 + lengths.size()) + "\"></td></tr></tfoot>");
  page.Line("</table></div>");
}

// The cells that fill a row of fewer columns than its table's.
std::string EmptyCells(std::size_t count) {
  // No cell at all for 0, since a colspan has to be at least 1. `count` is unsigned, so callers
  // must not subtract a larger number of columns from a smaller width.
  if (count == 0) return "";
  return count == 1 ? "<td></td>" : "<td colspan=\"" + std::to_string(count) + "\"></td>";
}

// A worksheet row's name: its figure's and unit, or a part's movement.
std::string WorksheetRowHeader(const WorksheetRow& row) {
  std::string cell = "<th scope=\"row\">" + Escape(row.label);
  if (!row.unit.empty()) cell += "<span class=\"unit\">" + Escape(row.unit) + "</span>";
  return cell + "</th>";
}

// The row's figure as its JSON names it, so that a program can find each
// cell: data-key its key (a part's: its list's, with data-part its index),
// data-column the movement or lane of each cell.
std::string WorksheetRowLine(const WorksheetRow& row, const WorksheetBlock& block,
                             std::size_t width) {
  // A part is found by its list's key and its index, while its cell class below still comes from
  // the row's own id, which therefore has to be set for parts too.
  std::string line = "<tr data-key=\"";
  if (row.partOf) {
    line += std::string(FieldOf(*row.partOf).key) + "\" data-part=\"" + std::to_string(row.part);
  } else {
    line += FieldOf(row.id).key;
  }
  line += "\">" + WorksheetRowHeader(row);
  const std::string cls = FieldOf(row.id).kind == FieldKind::kNumber ? "number" : "text";
  // Only a row with exactly one cell per column is laid out by column; `columnKeys` must be as
  // long as `columns`. In a table 4 wide, a row of 2 cells in a block of 2 columns gets 2 cells
  // and a filler of 2. Any other row shows just its first cell, or a blank one, across the full
  // width.
  if (row.cells.size() == block.columns.size() && !block.columns.empty()) {
    for (std::size_t c = 0; c < row.cells.size(); ++c) {
      line += "<td class=\"" + cls + "\" data-column=\"" + block.columnKeys[c] + "\">" +
              Escape(row.cells[c]) + "</td>";
    }
    line += EmptyCells(width - block.columns.size());
  } else {
    line += "<td class=\"" + cls + "\"" +
            (width > 1 ? " colspan=\"" + std::to_string(width) + "\"" : std::string()) + ">" +
            Escape(row.cells.empty() ? std::string() : row.cells[0]) + "</td>";
  }
  return line + "</tr>";
}

// One table per evaluated approach, its steps top to bottom in the method's
// order; a block of movements or lanes under a row that names them.
void WriteWorksheet(Page& page, const ScenarioResult& result) {
  page.Line("<section class=\"worksheet\">");
  page.Element("h3", Say(Text::kWorksheetHeading, {result.name}));
  page.Element("p", Say(Text::kWorksheetNote), "class=\"legend\"");
  for (int a = 0; a < kApproachCount; ++a) {
    const std::vector<WorksheetBlock> blocks = ApproachWorksheet(result, a);
    // No blocks means nothing to show for this approach, so its table is left out; the section's
    // heading and note are written regardless.
    if (blocks.empty()) continue;
    // The width is that of the block with the most columns, and at least 1 so that the value
    // column exists when no block names any. Blocks of 2 and 4 columns give 4. As no block is
    // wider, the subtractions that size the fillers cannot wrap around.
    std::size_t width = 1;
    for (const WorksheetBlock& block : blocks) width = std::max(width, block.columns.size());
    page.Line(std::string("<div class=\"table-wrap\" tabindex=\"0\"><table class=\"worksheet\" "
                          "data-approach=\"") +
              kApproachNames[a] + "\">");
    page.Element("caption", Say(Text::kWorksheetApproach, {ApproachName(a)}));
    page.Line("<thead><tr>" + HeaderCell(Say(Text::kWorksheetStep)) +
              HeaderCell(Say(Text::kWorksheetValue), "",
                         width > 1 ? "colspan=\"" + std::to_string(width) + "\"" : "") +
              "</tr></thead>");
    for (const WorksheetBlock& block : blocks) {
      page.Line("<tbody>");
      if (!block.columns.empty()) {
        // The empty first cell stands above the rows' names, which keeps the column names over
        // their figures.
        std::string names = "<tr><td></td>";
        for (const std::string& column : block.columns) names += HeaderCell(column);
        page.Line(names + EmptyCells(width - block.columns.size()) + "</tr>");
      }
      for (const WorksheetRow& row : block.rows) page.Line(WorksheetRowLine(row, block, width));
      page.Line("</tbody>");
    }
    page.Line("</table></div>");
  }
  page.Line("</section>");
}

// Every approach in every scenario, before the scenarios' own sections: its
// v/c (a lane's where the method goes lane by lane, the lane below it), its
// control delay, its letter and the marks beside it; the intersection's delay
// and letter at the foot. Written where there are two scenarios or more.
void WriteScenariosSummary(Page& page, const std::vector<const ScenarioResult*>& results,
                           const MethodAdapter& method) {
  // A single scenario would only repeat its own section.
  if (results.size() < 2) return;
  page.Line("<section id=\"scenarios\">");
  page.Element("h2", Say(Text::kHtmlScenariosHeading));
  page.Line("<div class=\"table-wrap\" tabindex=\"0\"><table class=\"results scenarios\">");
  page.Element("caption", Say(Text::kHtmlScenariosCaption));
  page.Line("<thead><tr>" + HeaderCell(Say(Text::kHtmlApproach)) +
            HeaderCell(Say(Text::kHtmlScenario)) +
            HeaderCell(Say(Text::kHtmlSaturation),
                       method.lanes ? Say(Text::kHtmlCriticalLane) : std::string()) +
            FieldHeaderCell(FieldId::kControlDelay) + FieldHeaderCell(FieldId::kLevelOfService) +
            HeaderCell(Say(Text::kHtmlRemarks)) + "</tr></thead>");
  const std::string rows = std::to_string(results.size());
  // Approaches outside and scenarios inside, so that one approach's results under the different
  // scenarios stand directly below each other. The name is written for the first scenario and
  // spans them all.
  for (int a = 0; a < kApproachCount; ++a) {
    page.Line("<tbody>");
    for (std::size_t s = 0; s < results.size(); ++s) {
      const ApproachResult& approach = results[s]->approaches[a];
      std::string row = "<tr>";
      if (s == 0) {
        row +=
            "<th scope=\"rowgroup\" rowspan=\"" + rows + "\">" + Escape(ApproachName(a)) + "</th>";
      }
      // The link works because EvaluationPage gives its sections ids from the same AnchorOf and
      // the same index; `results` must be in the same order in both places.
      row += "<td class=\"scenario\"><a href=\"#" + AnchorOf(s) + "\">" + Escape(results[s]->name) +
             "</a></td>" + SaturationCell(approach) + FieldCell(FieldId::kControlDelay, approach) +
             FieldCell(FieldId::kLevelOfService, approach) + "<td class=\"remarks\">" +
             RemarksOf(approach) + "</td>";
      page.Line(row + "</tr>");
    }
    page.Line("</tbody>");
  }
  page.Line("<tbody class=\"intersection\">");
  for (std::size_t s = 0; s < results.size(); ++s) {
    std::string row = "<tr>";
    if (s == 0) {
      row += "<th scope=\"rowgroup\" rowspan=\"" + rows + "\">" +
             SayHtml(Text::kHtmlIntersectionRow) + "</th>";
    }
    // The intersection has no v/c and no remarks, so those two columns stay empty.
    row += "<td class=\"scenario\"><a href=\"#" + AnchorOf(s) + "\">" + Escape(results[s]->name) +
           "</a></td><td></td>" + FieldCell(FieldId::kIntersectionDelay, *results[s]) +
           FieldCell(FieldId::kIntersectionLevelOfService, *results[s]) + "<td></td>";
    page.Line(row + "</tr>");
  }
  page.Line("</tbody>");
  page.Line("</table></div>");
  page.Line("</section>");
}

}  // namespace

// Expects pointers that are not null and results of a single method, since the first one's method
// settles the tables, the texts of the head and the warnings for the whole page. `part` may be
// empty; if set, it is called once per scenario, after the figure and any warnings, and writes
// into the still open section.
std::string EvaluationPage(const IntersectionInput& intersection,
                           const std::vector<const ScenarioResult*>& results,
                           const HtmlReportRun& run, const std::string& title,
                           const std::function<void(Page& page, std::size_t scenario)>& part) {
  std::ostringstream out;
  Page page(out);
  // Without results there is no method to read, so the default one serves the head and the tail,
  // and the page has no sections.
  const MethodAdapter& method = results.empty() ? DefaultMethod() : MethodOf(results[0]->method);
  const PageMethods methods = {&method};
  WriteHead(page, intersection, results, run, title, methods);
  WriteScenariosSummary(page, results, method);
  for (std::size_t s = 0; s < results.size(); ++s) {
    const ScenarioResult& result = *results[s];
    page.Line("<section class=\"scenario\" id=\"" + AnchorOf(s) + "\">");
    page.Element("h2", Say(Text::kHtmlScenarioHeading, {result.name}));
    if (method.lanes) {
      WriteLaneResultsTable(page, intersection, result);
    } else {
      WriteResultsTable(page, intersection, result);
    }
    WriteSummary(page, intersection, result);
    // The prefix differs by scenario, "roundabout-1" for the first, because all pictures share one
    // HTML document, where ids must be unique.
    WriteFigure(page, RoundaboutSvg(intersection, result, "roundabout-" + std::to_string(s + 1)),
                Say(Text::kHtmlDiagram, {result.name}));
    // Only the host library warns.
    if (method.hostLibrary) WriteWarnings(page, result);
    // The reserve's page shows the search, not the worksheet.
    if (part) {
      part(page, s);
    } else {
      WriteWorksheet(page, result);
    }
    page.Line("</section>");
  }
  WriteTail(page, intersection, run, methods);
  return out.str();
}

}  // namespace gyrocap::tool::html

namespace gyrocap::tool {

// The plain report is the evaluation page without a `part`, so its sections end with the
// worksheet.
std::string HtmlReport(const IntersectionInput& intersection,
                       const std::vector<ScenarioResult>& results, const HtmlReportRun& run) {
  // Pointers into the caller's vector, used only until this call returns.
  std::vector<const ScenarioResult*> scenarios;
  for (const ScenarioResult& result : results) scenarios.push_back(&result);
  return html::EvaluationPage(intersection, scenarios, run, Say(Text::kHtmlPageTitle), nullptr);
}

}  // namespace gyrocap::tool
