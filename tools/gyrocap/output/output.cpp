/*
 * Presents the results of an intersection's scenarios as a text table in the chosen language and
 * as a JSON document. In both, each scenario's method decides the shape: kHcm7 is shown lane by
 * lane, any other method with one set of values per approach. For the table, column widths are
 * worked out once from the translated headers and then handed to the header and row writers, which
 * line up only because they share them. Rows pair texts with columns by position, so the column
 * tables and the rows must keep the same order.
 */
#include "output/output.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "messages/texts.h"
#include "methods/left_out.h"
#include "methods/method_table.h"
#include "output/text.h"

namespace gyrocap::tool {
namespace {

struct Column {
  Text title;                // first header line
  Text subtitle;             // second header line
  std::optional<Text> unit;  // third header line
  int width;                 // at least; wider when a header's text needs it
  int decimals;
};

// WriteApproachRow pairs its values with these entries by index. A column added or moved here
// needs the same change in the list of values there, or numbers end up under the wrong header.
const Column kColumns[] = {
    {Text::kColumnEntry, Text::kColumnLanes, std::nullopt, 6, 0},
    {Text::kColumnCirculating, Text::kColumnFlow, Text::kUnitPcePerHour, 12, 1},
    {Text::kColumnCapacity, Text::kColumnNoPeds, Text::kUnitPcePerHour, 10, 1},
    {Text::kColumnCapacity, Text::kColumnWithPeds, Text::kUnitPcePerHour, 10, 1},
    {Text::kColumnEntryFlow, Text::kColumnEntryFlowSecond, Text::kUnitPcePerHour, 9, 1},
    {Text::kColumnDegreeOf, Text::kColumnSaturation, std::nullopt, 10, 3},
    {Text::kColumnControl, Text::kColumnDelay, Text::kUnitSecondsPerVehicle, 9, 1},
    {Text::kColumn95thPercentile, Text::kColumnQueue, Text::kUnitVehicles, 9, 1},
};
// The starting width that both tables pass to ApproachColumnWidth, so that their first columns
// agree.
constexpr int kApproachWidth = 11;
// The approach's level of service, a letter, after the numbers.
const Column kLosColumn = {Text::kColumnLevelOf, Text::kColumnService, std::nullopt, 9, 0};

// The header's three lines of one column, in the chosen language.
struct ColumnHeader {
  std::string lines[3];
  int width = 0;
};

// The texts are looked up at each call, not stored with the columns, so both wording and widths
// follow the language chosen at that time.
std::vector<ColumnHeader> ColumnHeaders() {
  std::vector<ColumnHeader> headers;
  for (const Column& column : kColumns) {
    ColumnHeader header{
        {Say(column.title), Say(column.subtitle), column.unit ? Say(*column.unit) : std::string()},
        column.width};
    for (const std::string& line : header.lines) {
      // The extra one leaves a blank between neighbouring columns: a text 12 wide in a column of
      // 10 makes the column 13 wide.
      header.width = std::max(header.width, ShownWidth(line) + 1);
    }
    headers.push_back(std::move(header));
  }
  return headers;
}

void WriteHeader(std::ostream& out, const std::vector<ColumnHeader>& headers, int approachWidth) {
  // Only the middle line names the approach column. The other two are padded to the same width so
  // that the columns after it start at the same place.
  std::string lines[3] = {AlignLeft("", approachWidth),
                          AlignLeft(Say(Text::kColumnApproach), approachWidth),
                          AlignLeft("", approachWidth)};
  for (const ColumnHeader& header : headers) {
    for (int l = 0; l < 3; ++l) lines[l] += AlignRight(header.lines[l], header.width);
  }
  // This column has no unit, so the third line simply ends before it.
  lines[0] += AlignRight(Say(kLosColumn.title), kLosColumn.width);
  lines[1] += AlignRight(Say(kLosColumn.subtitle), kLosColumn.width);
  for (const std::string& line : lines) out << TrimmedRight(line) << '\n';
}

void WriteApproachRow(std::ostream& out, const std::vector<ColumnHeader>& headers,
                      int approachWidth, int a, const ApproachResult& approach) {
  // In the order of kColumns. The lane count becomes a double to share the array's type, and its
  // column's 0 decimals keep it a whole number in print.
  const std::optional<double> values[] = {
      static_cast<double>(approach.entryLanes),
      approach.circulatingFlow,
      approach.capacityBase,
      approach.capacity,
      approach.entryFlow,
      approach.saturation,
      approach.controlDelay,
      approach.queue95,
  };
  std::string line = AlignLeft(ApproachName(a), approachWidth);
  for (std::size_t c = 0; c < std::size(kColumns); ++c) {
    line += AlignRight(ResultText(values[c], kColumns[c].decimals), headers[c].width);
  }
  line += AlignRight(LevelShown(approach.levelOfService), kLosColumn.width);
  // The text after the row depends on the state: a remark on an evaluated approach, the reason for
  // one that is not.
  const std::string remark =
      approach.evaluated() ? ApproachRemark(approach) : ReasonText(approach.undefinedReason);
  // It stands after the last column, so its length moves nothing in the table.
  if (!remark.empty()) line += "   " + remark;
  out << line << '\n';
}

// The HCM method lane by lane: the approach's row holds its circulating flow,
// each lane a row of its own, and a closing row the approach's delay.
struct LaneColumn {
  std::optional<Text> title;     // first header line
  std::optional<Text> subtitle;  // second header line
  std::optional<Text> unit;      // third header line
  int width;                     // at least; wider when a header's text needs it
};

// WriteLaneApproach builds its rows in this order. Unlike kColumns there are no decimals here:
// each row formats its own numbers, since a lane's row, the closing row and the row of an approach
// not evaluated hold different things.
const LaneColumn kLaneColumns[] = {
    {Text::kColumnCirculating, Text::kColumnFlow, Text::kUnitPcePerHour, 12},
    {Text::kLaneColumnFlow, Text::kLaneColumnFlowSecond, Text::kUnitPcePerHour, 9},
    {Text::kLaneColumnFlow, Text::kLaneColumnFlowSecond, Text::kUnitVehiclesPerHour, 9},
    {Text::kColumnCapacity, std::nullopt, Text::kUnitPcePerHour, 10},
    {Text::kColumnCapacity, Text::kColumnWithPeds, Text::kUnitVehiclesPerHour, 10},
    {Text::kColumnDegreeOf, Text::kColumnSaturation, std::nullopt, 10},
    {Text::kColumnControl, Text::kColumnDelay, Text::kUnitSecondsPerVehicle, 9},
    {std::nullopt, Text::kLaneColumnLos, std::nullopt, 5},
    {Text::kColumn95thPercentile, Text::kColumnQueue, Text::kUnitVehicles, 9},
};
// Sizes the headers and the rows alike. After a new column the brace lists of the rows still
// compile while too short, and leave the last texts empty, so each of them has to be extended by
// hand.
constexpr std::size_t kLaneColumnCount = std::size(kLaneColumns);
// The least width of the lane column; LaneTableLayout widens it when a label needs more.
constexpr int kLaneWidth = 10;

// The lane table's header lines and widths in the chosen language.
struct LaneLayout {
  int approachWidth = 0;
  int laneWidth = 0;
  std::array<ColumnHeader, kLaneColumnCount> headers;
};

// Starts each width at its minimum and lets the translated texts push it up, so no text of the
// header or lane labels considered here touches the next column.
LaneLayout LaneTableLayout() {
  LaneLayout layout;
  layout.approachWidth = ApproachColumnWidth(kApproachWidth);
  layout.laneWidth = std::max(kLaneWidth, ShownWidth(Say(Text::kLaneColumnLane)) + 1);
  // These labels stand in the rows of the lane column, not in its header, so they have to be
  // measured too. With a longest label of 14 the column becomes 15 wide.
  for (const Text text : {Text::kLaneEntry, Text::kLaneLeft, Text::kLaneRight, Text::kLaneBypass,
                          Text::kLaneApproachRow}) {
    layout.laneWidth = std::max(layout.laneWidth, ShownWidth(Say(text)) + 1);
  }
  for (std::size_t c = 0; c < kLaneColumnCount; ++c) {
    const LaneColumn& column = kLaneColumns[c];
    ColumnHeader& header = layout.headers[c];
    // Put side by side so that the loop can treat the three lines alike; one that is absent
    // becomes an empty text, which keeps the lines of all columns level.
    const std::optional<Text> texts[] = {column.title, column.subtitle, column.unit};
    header.width = column.width;
    for (int l = 0; l < 3; ++l) {
      header.lines[l] = texts[l] ? Say(*texts[l]) : std::string();
      header.width = std::max(header.width, ShownWidth(header.lines[l]) + 1);
    }
  }
  return layout;
}

void WriteLaneHeader(std::ostream& out, const LaneLayout& layout) {
  // Two leading columns here, approach and lane, must be padded to the same widths as the lead
  // that WriteLaneApproach gives its rows.
  std::string lines[3] = {AlignLeft("", layout.approachWidth) + AlignLeft("", layout.laneWidth),
                          AlignLeft(Say(Text::kColumnApproach), layout.approachWidth) +
                              AlignLeft(Say(Text::kLaneColumnLane), layout.laneWidth),
                          AlignLeft("", layout.approachWidth) + AlignLeft("", layout.laneWidth)};
  for (const ColumnHeader& header : layout.headers) {
    for (int l = 0; l < 3; ++l) lines[l] += AlignRight(header.lines[l], header.width);
  }
  for (const std::string& line : lines) out << TrimmedRight(line) << '\n';
}

// One row: the texts of the nine lane columns.
void WriteLaneColumns(std::ostream& out, const LaneLayout& layout, const std::string& lead,
                      const std::array<std::string, kLaneColumnCount>& texts,
                      const std::string& tail = "") {
  // The lead must already be padded to the approach and lane widths, because the columns are
  // appended right after it.
  std::string line = lead;
  for (std::size_t c = 0; c < texts.size(); ++c) {
    line += AlignRight(texts[c], layout.headers[c].width);
  }
  // The tail is free text past the last column. Trimming comes after it, so a row that ends in
  // empty columns without a tail leaves no trailing blanks.
  line += tail;
  out << TrimmedRight(line) << '\n';
}

// An approach gives one row when it is not evaluated, and otherwise a row per lane and a closing
// row: two lanes make three rows.
void WriteLaneApproach(std::ostream& out, const LaneLayout& layout, int a,
                       const ApproachResult& approach) {
  const std::string blank;
  const std::string name = ApproachName(a);
  const std::string circulating = ResultText(approach.circulatingFlow, 1);
  if (!approach.evaluated()) {
    const std::string none = kUndefinedMark;
    // The circulating flow is still shown; the other eight columns get the undefined mark and the
    // reason follows them.
    WriteLaneColumns(out, layout,
                     AlignLeft(name, layout.approachWidth) + AlignLeft("", layout.laneWidth),
                     {circulating, none, none, none, none, none, none, none, none},
                     "   " + ReasonText(approach.undefinedReason));
    return;
  }
  // The approach's name and circulating flow belong to all its lanes, so only the first lane's row
  // shows them and the later ones leave those places blank.
  bool first = true;
  for (const LaneResult& lane : approach.lanes) {
    const std::string lead = AlignLeft(first ? name : "", layout.approachWidth) +
                             AlignLeft(LaneText(lane.lane), layout.laneWidth);
    // The texts follow kLaneColumns: saturation with three decimals, the other numbers with one.
    // The tail marks a lane that does not yield.
    WriteLaneColumns(
        out, layout, lead,
        {first ? circulating : blank, ResultText(lane.flowPce, 1), ResultText(lane.flowVeh, 1),
         ResultText(lane.capacityPce, 1), ResultText(lane.capacityVeh, 1),
         ResultText(lane.saturation, 3), ResultText(lane.controlDelay, 1), lane.levelOfService,
         ResultText(lane.queue95, 1)},
        lane.yields ? "" : "   " + Say(Text::kLaneDoesNotYield));
    first = false;
  }
  std::string tail;
  // The assignment concerns the approach as a whole, so it is noted on the closing row and not
  // beside a lane.
  if (!approach.laneAssignment.empty()) {
    tail = "   " + Say(Text::kLaneAssignment, {approach.laneAssignment});
  }
  // Only the seventh and eighth columns, delay and level of service, are filled: they are the
  // approach's own values, under the same headers as the lanes'.
  WriteLaneColumns(out, layout,
                   AlignLeft("", layout.approachWidth) +
                       AlignLeft(Say(Text::kLaneApproachRow), layout.laneWidth),
                   {blank, blank, blank, blank, blank, blank, ResultText(approach.controlDelay, 1),
                    LevelShown(approach.levelOfService), blank},
                   tail);
}

// The keys after the level of service that both methods' approaches have.
void AddMarksJson(nlohmann::ordered_json& item, const ApproachResult& approach) {
  // The object keeps its keys in the order of insertion, so the place of the call in the two
  // approach writers decides where these keys appear.
  item["over_capacity"] = approach.overCapacity;
  item["no_capacity"] = approach.noCapacity;
  item["traffic"] = JsonNumber(approach.traffic);
  item["missing_circulating_flow"] = JsonNumber(approach.missingCirculatingFlow);
  item["undefined_reason"] = JsonText(approach.undefinedReason);
}

nlohmann::ordered_json LaneJson(const LaneResult& lane) {
  nlohmann::ordered_json item;
  // Written as stored, while the table passes the same value through LaneText to get a label for
  // display.
  item["lane"] = lane.lane;
  item["flow_pce"] = JsonNumber(lane.flowPce);
  item["flow_veh"] = JsonNumber(lane.flowVeh);
  item["capacity_pce"] = JsonNumber(lane.capacityPce);
  item["capacity_veh"] = JsonNumber(lane.capacityVeh);
  item["v_c"] = JsonNumber(lane.saturation);
  item["control_delay"] = JsonNumber(lane.controlDelay);
  item["level_of_service"] = lane.levelOfService;
  item["queue_95"] = JsonNumber(lane.queue95);
  return item;
}

nlohmann::ordered_json Hcm7ApproachJson(const ApproachResult& approach) {
  nlohmann::ordered_json item;
  item["entry_lanes"] = approach.entryLanes;
  item["lane_assignment"] = JsonText(approach.laneAssignment);
  item["circulating_flow"] = JsonNumber(approach.circulatingFlow);
  // Set before the loop so that an approach without lanes has an empty array; otherwise the key
  // would be missing.
  item["lanes"] = nlohmann::ordered_json::array();
  for (const LaneResult& lane : approach.lanes) item["lanes"].push_back(LaneJson(lane));
  item["control_delay"] = JsonNumber(approach.controlDelay);
  item["level_of_service"] = JsonText(LevelText(approach.levelOfService));
  AddMarksJson(item, approach);
  return item;
}

// Has the values of the approach itself where Hcm7ApproachJson has a list of lanes. A reader must
// tell the two shapes apart by the scenario's method.
nlohmann::ordered_json FhwaApproachJson(const ApproachResult& approach) {
  nlohmann::ordered_json item;
  item["entry_lanes"] = approach.entryLanes;
  item["circulating_flow"] = JsonNumber(approach.circulatingFlow);
  item["capacity_base"] = JsonNumber(approach.capacityBase);
  item["capacity"] = JsonNumber(approach.capacity);
  item["entry_flow"] = JsonNumber(approach.entryFlow);
  item["v_c"] = JsonNumber(approach.saturation);
  item["control_delay"] = JsonNumber(approach.controlDelay);
  item["queue_95"] = JsonNumber(approach.queue95);
  item["level_of_service"] = JsonText(LevelText(approach.levelOfService));
  AddMarksJson(item, approach);
  return item;
}

}  // namespace

std::string IntersectionHeading(const IntersectionInput& intersection) {
  const std::string number = std::to_string(intersection.number);
  // An unnamed intersection gets a wording of its own, so no empty name shows up in the heading.
  return intersection.name.empty() ? Say(Text::kIntersection, {number})
                                   : Say(Text::kIntersectionNamed, {number, intersection.name});
}

std::string TrafficSideText(const IntersectionInput& intersection) {
  return Say(intersection.leftHandTraffic ? Text::kLeftHandTraffic : Text::kRightHandTraffic);
}

// Whether the warnings are known is asked first, because the count means nothing otherwise. An
// empty string says there are none, and WriteTable then prints no line at all.
std::string WarningsLine(const ScenarioResult& result) {
  if (!result.warningsKnown) return Say(Text::kWarningsUnknown);
  if (result.warnings == 0) return "";
  return Say(result.warnings == 1 ? Text::kOneWarning : Text::kWarnings,
             {std::to_string(result.warnings)});
}

// Null stands for an unknown count and 0 for no warnings, so a reader can tell the two apart.
nlohmann::ordered_json WarningsJson(const ScenarioResult& result) {
  return result.warningsKnown ? nlohmann::ordered_json(result.warnings)
                              : nlohmann::ordered_json(nullptr);
}

std::string ScenarioDescription(const IntersectionInput& intersection,
                                const ScenarioResult& result) {
  // The period goes through nlohmann's dump for its shortest digits: 0.25 reads 0.25, where
  // std::to_string would give 0.250000.
  return Say(Text::kScenarioHeading,
             {IntersectionHeading(intersection), result.name,
              nlohmann::json(intersection.periodHours).dump(), TrafficSideText(intersection)});
}

std::string ScenarioHeading(const IntersectionInput& intersection, const ScenarioResult& result) {
  return MethodText(result.method) + ": " + ScenarioDescription(intersection, result);
}

// Gives an empty string when nothing is left out, which callers must test for before printing a
// line.
std::string LeftOutLine(const IntersectionInput& intersection, Method method) {
  const std::vector<std::string> leftOut = LeftOutInputs(intersection, method, Language::kChosen);
  if (leftOut.empty()) return "";
  std::string list;
  // The comma goes before every input but the first: a, b and c become "a, b, c".
  for (std::size_t k = 0; k < leftOut.size(); ++k) list += (k > 0 ? ", " : "") + leftOut[k];
  return Say(Text::kLeftOut, {MethodTitle(method), list});
}

// Passes no language, unlike LeftOutLine, which asks for the chosen one. With nothing left out the
// result is an empty array, not null.
nlohmann::ordered_json LeftOutJson(const IntersectionInput& intersection, Method method) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const std::string& input : LeftOutInputs(intersection, method)) list.push_back(input);
  return list;
}

nlohmann::ordered_json IntersectionJson(const IntersectionInput& intersection) {
  nlohmann::ordered_json document;
  // An unnamed intersection has no name key at all. When present it comes first, as insertion
  // order is kept.
  if (!intersection.name.empty()) document["name"] = intersection.name;
  document["intersection_number"] = intersection.number;
  document["period_hours"] = intersection.periodHours;
  document["traffic_side"] = intersection.leftHandTraffic ? "left" : "right";
  return document;
}

void WriteTable(std::ostream& out, const IntersectionInput& intersection,
                const std::vector<ScenarioResult>& results) {
  // The layouts depend on the language and not on a scenario, so they are made once for all. Both
  // are made up front, since the scenarios may differ in method.
  const std::vector<ColumnHeader> headers = ColumnHeaders();
  const int approachWidth = ApproachColumnWidth(kApproachWidth);
  const LaneLayout laneLayout = LaneTableLayout();
  for (std::size_t s = 0; s < results.size(); ++s) {
    const ScenarioResult& result = results[s];
    // Separates the scenarios without putting an empty line before the first.
    if (s > 0) out << '\n';
    const bool lanes = result.method == Method::kHcm7;
    out << ScenarioHeading(intersection, result) << "\n\n";
    if (lanes) {
      WriteLaneHeader(out, laneLayout);
    } else {
      WriteHeader(out, headers, approachWidth);
    }
    for (int a = 0; a < kApproaches; ++a) {
      if (lanes) {
        WriteLaneApproach(out, laneLayout, a, result.approaches[a]);
      } else {
        WriteApproachRow(out, headers, approachWidth, a, result.approaches[a]);
      }
    }
    // An empty line ends the table, and the result of the whole intersection follows.
    out << '\n'
        << Say(Text::kIntersectionResult,
               {ResultText(result.intersectionDelay, 1), result.levelOfService});
    // Continues the result's line, which is why the line break is written only after it.
    if (result.NoApproachEvaluated()) out << Say(Text::kNoApproachEvaluated);
    out << '\n';
    // Both this text and the warnings line are left out entirely when empty, so a scenario without
    // anything to report ends at its result.
    if (const std::string notEvaluated = NotEvaluatedText(result); !notEvaluated.empty()) {
      out << notEvaluated << '\n';
    }
    if (const std::string line = WarningsLine(result); !line.empty()) out << line << '\n';
  }
  // The line below reads the first result, so an empty list has to stop here.
  if (results.empty()) return;
  // Printed once after the last scenario, with the first scenario's method standing for all, as in
  // JsonDocument.
  if (const std::string line = LeftOutLine(intersection, results[0].method); !line.empty()) {
    out << '\n' << line << '\n';
  }
}

void WriteJson(std::ostream& out, const IntersectionInput& intersection,
               const std::vector<ScenarioResult>& results) {
  out << JsonDocument(intersection, results).dump(2) << '\n';
}

nlohmann::ordered_json JsonDocument(const IntersectionInput& intersection,
                                    const std::vector<ScenarioResult>& results) {
  nlohmann::ordered_json document = IntersectionJson(intersection);
  // With no results the method falls back to kFhwa, so the left_out key is there even when the
  // list of scenarios is empty.
  const Method method = results.empty() ? Method::kFhwa : results[0].method;
  document["left_out"] = LeftOutJson(intersection, method);
  document["scenarios"] = nlohmann::ordered_json::array();
  for (const ScenarioResult& result : results) {
    nlohmann::ordered_json scenario;
    scenario["name"] = result.name;
    scenario["method"] = MethodName(result.method);
    // The keys are the approach names, added in index order, and the method picks the shape of
    // each value: only kHcm7 gives a "lanes" array.
    nlohmann::ordered_json approaches = nlohmann::ordered_json::object();
    for (int a = 0; a < kApproaches; ++a) {
      approaches[kApproachNames[a]] = result.method == Method::kHcm7
                                          ? Hcm7ApproachJson(result.approaches[a])
                                          : FhwaApproachJson(result.approaches[a]);
    }
    scenario["approaches"] = approaches;
    scenario["intersection_delay"] = JsonNumber(result.intersectionDelay);
    scenario["level_of_service"] = result.levelOfService;
    scenario["no_approach_evaluated"] = result.NoApproachEvaluated();
    // An array from the start, so that it reads [] and not null when no approach is excluded; the
    // optimistic list below is made the same way.
    nlohmann::ordered_json excluded = nlohmann::ordered_json::array();
    for (const int a : result.ExcludedApproaches()) excluded.push_back(kApproachNames[a]);
    scenario["not_evaluated"] = excluded;
    scenario["traffic_left_out"] = JsonNumber(result.ExcludedTraffic());
    nlohmann::ordered_json optimistic = nlohmann::ordered_json::array();
    for (const int a : result.OptimisticApproaches()) optimistic.push_back(kApproachNames[a]);
    scenario["optimistic"] = optimistic;
    // Fixed to English, while WriteTable prints the same text in the chosen language.
    scenario["note"] = NotEvaluatedText(result, Language::kEnglish);
    scenario["warnings"] = WarningsJson(result);
    nlohmann::ordered_json lines = nlohmann::ordered_json::array();
    for (const LibraryWarning& warning : result.warningLines) {
      nlohmann::ordered_json line;
      line["text"] = LibraryText(warning.text);
      // A negative index marks a warning that belongs to no single approach. It must not reach
      // kApproachNames, so it becomes null.
      line["approach"] = warning.approach >= 0
                             ? nlohmann::ordered_json(kApproachNames[warning.approach])
                             : nlohmann::ordered_json(nullptr);
      line["cause"] = JsonText(warning.cause);
      lines.push_back(line);
    }
    // The collected lines count only if the warnings are known: null means unknown, an empty array
    // means none.
    scenario["warning_lines"] = result.warningsKnown ? lines : nlohmann::ordered_json(nullptr);
    document["scenarios"].push_back(scenario);
  }
  return document;
}

}  // namespace gyrocap::tool
