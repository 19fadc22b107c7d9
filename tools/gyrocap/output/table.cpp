#include "output/table.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "messages/texts.h"
#include "methods/method_table.h"
#include "text/headings.h"
#include "text/text.h"

namespace gyrocap::tool {
namespace {

struct Column {
  Text title;                // first header line
  Text subtitle;             // second header line
  std::optional<Text> unit;  // third header line
  int width;                 // at least; wider when a header's text needs it
  int decimals;
};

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
constexpr int kApproachWidth = 11;
// The approach's level of service, a letter, after the numbers.
const Column kLosColumn = {Text::kColumnLevelOf, Text::kColumnService, std::nullopt, 9, 0};

// The header's three lines of one column, in the chosen language.
struct ColumnHeader {
  std::string lines[3];
  int width = 0;
};

std::vector<ColumnHeader> ColumnHeaders() {
  std::vector<ColumnHeader> headers;
  for (const Column& column : kColumns) {
    ColumnHeader header{
        {Say(column.title), Say(column.subtitle), column.unit ? Say(*column.unit) : std::string()},
        column.width};
    for (const std::string& line : header.lines) {
      header.width = std::max(header.width, ShownWidth(line) + 1);
    }
    headers.push_back(std::move(header));
  }
  return headers;
}

void WriteHeader(std::ostream& out, const std::vector<ColumnHeader>& headers, int approachWidth) {
  std::string lines[3] = {AlignLeft("", approachWidth),
                          AlignLeft(Say(Text::kColumnApproach), approachWidth),
                          AlignLeft("", approachWidth)};
  for (const ColumnHeader& header : headers) {
    for (int l = 0; l < 3; ++l) lines[l] += AlignRight(header.lines[l], header.width);
  }
  lines[0] += AlignRight(Say(kLosColumn.title), kLosColumn.width);
  lines[1] += AlignRight(Say(kLosColumn.subtitle), kLosColumn.width);
  for (const std::string& line : lines) out << TrimmedRight(line) << '\n';
}

void WriteApproachRow(std::ostream& out, const std::vector<ColumnHeader>& headers,
                      int approachWidth, int a, const ApproachResult& approach) {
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
  const std::string remark =
      approach.evaluated() ? ApproachRemark(approach) : ReasonText(approach.undefinedReason);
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
constexpr std::size_t kLaneColumnCount = std::size(kLaneColumns);
constexpr int kLaneWidth = 10;

// The lane table's header lines and widths in the chosen language.
struct LaneLayout {
  int approachWidth = 0;
  int laneWidth = 0;
  std::array<ColumnHeader, kLaneColumnCount> headers;
};

LaneLayout LaneTableLayout() {
  LaneLayout layout;
  layout.approachWidth = ApproachColumnWidth(kApproachWidth);
  layout.laneWidth = std::max(kLaneWidth, ShownWidth(Say(Text::kLaneColumnLane)) + 1);
  for (const Text text : {Text::kLaneEntry, Text::kLaneLeft, Text::kLaneRight, Text::kLaneBypass,
                          Text::kLaneApproachRow}) {
    layout.laneWidth = std::max(layout.laneWidth, ShownWidth(Say(text)) + 1);
  }
  for (std::size_t c = 0; c < kLaneColumnCount; ++c) {
    const LaneColumn& column = kLaneColumns[c];
    ColumnHeader& header = layout.headers[c];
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
  std::string line = lead;
  for (std::size_t c = 0; c < texts.size(); ++c) {
    line += AlignRight(texts[c], layout.headers[c].width);
  }
  line += tail;
  out << TrimmedRight(line) << '\n';
}

void WriteLaneApproach(std::ostream& out, const LaneLayout& layout, int a,
                       const ApproachResult& approach) {
  const std::string blank;
  const std::string name = ApproachName(a);
  const std::string circulating = ResultText(approach.circulatingFlow, 1);
  if (!approach.evaluated()) {
    const std::string none = kUndefinedMark;
    WriteLaneColumns(out, layout,
                     AlignLeft(name, layout.approachWidth) + AlignLeft("", layout.laneWidth),
                     {circulating, none, none, none, none, none, none, none, none},
                     "   " + ReasonText(approach.undefinedReason));
    return;
  }
  bool first = true;
  for (const LaneResult& lane : approach.lanes) {
    const std::string lead = AlignLeft(first ? name : "", layout.approachWidth) +
                             AlignLeft(LaneText(lane.lane), layout.laneWidth);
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
  if (!approach.laneAssignment.empty()) {
    tail = "   " + Say(Text::kLaneAssignment, {approach.laneAssignment});
  }
  WriteLaneColumns(out, layout,
                   AlignLeft("", layout.approachWidth) +
                       AlignLeft(Say(Text::kLaneApproachRow), layout.laneWidth),
                   {blank, blank, blank, blank, blank, blank, ResultText(approach.controlDelay, 1),
                    LevelShown(approach.levelOfService), blank},
                   tail);
}

}  // namespace

void WriteTable(std::ostream& out, const IntersectionInput& intersection,
                const std::vector<ScenarioResult>& results) {
  const std::vector<ColumnHeader> headers = ColumnHeaders();
  const int approachWidth = ApproachColumnWidth(kApproachWidth);
  const LaneLayout laneLayout = LaneTableLayout();
  for (std::size_t s = 0; s < results.size(); ++s) {
    const ScenarioResult& result = results[s];
    if (s > 0) out << '\n';
    const bool lanes = ByLanes(result);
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
    out << '\n'
        << Say(Text::kIntersectionResult,
               {ResultText(result.intersectionDelay, 1), result.levelOfService});
    if (result.NoApproachEvaluated()) out << Say(Text::kNoApproachEvaluated);
    out << '\n';
    if (const std::string notEvaluated = NotEvaluatedText(result); !notEvaluated.empty()) {
      out << notEvaluated << '\n';
    }
    if (const std::string line = WarningsLine(result); !line.empty()) out << line << '\n';
  }
  if (results.empty()) return;
  if (const std::string line = LeftOutLine(intersection, results[0].method); !line.empty()) {
    out << '\n' << line << '\n';
  }
}

}  // namespace gyrocap::tool
