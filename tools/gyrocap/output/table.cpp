#include "output/table.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "messages/texts.h"
#include "methods/method_table.h"
#include "results/result_fields.h"
#include "text/field_text.h"
#include "text/headings.h"
#include "text/text.h"
#include "text/worksheet.h"

namespace gyrocap::tool {
namespace {

// The FHWA table's columns after the approach's name, and its level of
// service after them, a letter, in a column as wide as the catalogue says.
constexpr FieldId kApproachColumns[] = {
    FieldId::kEntryLanes, FieldId::kCirculatingFlow, FieldId::kCapacityBase, FieldId::kCapacity,
    FieldId::kEntryFlow,  FieldId::kSaturation,      FieldId::kControlDelay, FieldId::kQueue95,
};
constexpr FieldId kLosColumn = FieldId::kLevelOfService;
constexpr int kApproachWidth = 11;

// The header's three lines of one column, in the chosen language.
struct ColumnHeader {
  std::string lines[3];
  int width = 0;
};

// A column's header lines, as wide as the catalogue says or wider when a
// line's text needs it.
ColumnHeader HeaderOf(FieldId id) {
  const ResultField& field = FieldOf(id);
  const std::optional<Text> texts[] = {field.columnTitle, field.columnSubtitle, field.unit};
  ColumnHeader header;
  header.width = field.width;
  for (int l = 0; l < 3; ++l) {
    header.lines[l] = texts[l] ? Say(*texts[l]) : std::string();
    header.width = std::max(header.width, ShownWidth(header.lines[l]) + 1);
  }
  return header;
}

std::vector<ColumnHeader> ColumnHeaders() {
  std::vector<ColumnHeader> headers;
  for (const FieldId id : kApproachColumns) headers.push_back(HeaderOf(id));
  return headers;
}

void WriteHeader(std::ostream& out, const std::vector<ColumnHeader>& headers, int approachWidth,
                 const std::vector<FieldId>& lengthColumns) {
  std::string lines[3] = {AlignLeft("", approachWidth),
                          AlignLeft(Say(Text::kColumnApproach), approachWidth),
                          AlignLeft("", approachWidth)};
  for (const ColumnHeader& header : headers) {
    for (int l = 0; l < 3; ++l) lines[l] += AlignRight(header.lines[l], header.width);
  }
  // The letter's column keeps its width whatever its heading's.
  const ResultField& los = FieldOf(kLosColumn);
  lines[0] += AlignRight(Say(*los.columnTitle), los.width);
  lines[1] += AlignRight(Say(*los.columnSubtitle), los.width);
  for (const FieldId id : lengthColumns) {
    const ColumnHeader header = HeaderOf(id);
    for (int l = 0; l < 3; ++l) lines[l] += AlignRight(header.lines[l], header.width);
  }
  for (const std::string& line : lines) out << TrimmedRight(line) << '\n';
}

// Where the file asks for queue lengths, the queue as a length and the
// storage after the level of service, in the file's unit.
std::vector<FieldId> LengthColumns(const IntersectionInput& intersection) {
  if (!intersection.QueueLengthsShown()) return {};
  const LengthFields fields = LengthFieldsOf(intersection.lengthUnit());
  return {fields.queue, fields.storage};
}

void WriteApproachRow(std::ostream& out, const std::vector<ColumnHeader>& headers,
                      int approachWidth, int a, const ApproachResult& approach,
                      const std::vector<FieldId>& lengthColumns) {
  std::string line = AlignLeft(ApproachName(a), approachWidth);
  for (std::size_t c = 0; c < std::size(kApproachColumns); ++c) {
    const FieldId id = kApproachColumns[c];
    line += AlignRight(FieldText(id, ValueOf(id, approach)), headers[c].width);
  }
  line +=
      AlignRight(FieldText(kLosColumn, ValueOf(kLosColumn, approach)), FieldOf(kLosColumn).width);
  for (const FieldId id : lengthColumns) {
    line += AlignRight(FieldText(id, ValueOf(id, approach)), HeaderOf(id).width);
  }
  const std::string remark =
      approach.evaluated() ? ApproachRemark(approach) : ReasonText(approach.state);
  if (!remark.empty()) line += "   " + remark;
  out << line << '\n';
}

// The HCM method lane by lane: the approach's row holds its circulating flow,
// each lane a row of its own, and a closing row the approach's delay and
// level of service under its lanes'.
constexpr FieldId kLaneColumns[] = {
    FieldId::kCirculatingFlow,  FieldId::kLaneFlowPce,        FieldId::kLaneFlowVeh,
    FieldId::kLaneCapacityPce,  FieldId::kLaneCapacityVeh,    FieldId::kLaneSaturation,
    FieldId::kLaneControlDelay, FieldId::kLaneLevelOfService, FieldId::kLaneQueue95,
};
constexpr FieldId kLaneTotals[] = {FieldId::kControlDelay, FieldId::kLevelOfService};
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
  for (std::size_t c = 0; c < kLaneColumnCount; ++c) layout.headers[c] = HeaderOf(kLaneColumns[c]);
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

// A length with its unit: "45.6 m".
std::string LengthText(FieldId id, const FieldValue& value) {
  return FieldText(id, value) + " " + Say(*FieldOf(id).unit);
}

// A lane's queue as a length, and whether it is longer than the storage:
// "queue 45.6 m", "queue 45.6 m longer than storage 30.0 m".
std::string LaneQueueText(const LaneResult& lane) {
  const LengthFields fields = LengthFieldsOf(lane.queueLength->unit);
  const std::string queue = LengthText(fields.laneQueue, ValueOf(fields.laneQueue, lane));
  if (!lane.queueLength->overStorage) return Say(Text::kLaneQueueLength, {queue});
  FieldValue storage;
  storage.number = lane.queueLength->storage;
  return Say(Text::kLaneOverStorage, {queue, LengthText(fields.storage, storage)});
}

// One row: the texts of the lane columns.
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
  const std::string name = ApproachName(a);
  std::array<std::string, kLaneColumnCount> texts;
  if (!approach.evaluated()) {
    for (std::size_t c = 0; c < kLaneColumnCount; ++c) {
      const FieldId id = kLaneColumns[c];
      texts[c] = FieldOf(id).scope == FieldScope::kApproach ? FieldText(id, ValueOf(id, approach))
                                                            : std::string(kUndefinedMark);
    }
    WriteLaneColumns(out, layout,
                     AlignLeft(name, layout.approachWidth) + AlignLeft("", layout.laneWidth), texts,
                     "   " + ReasonText(approach.state));
    return;
  }
  bool first = true;
  for (const LaneResult& lane : approach.lanes) {
    const std::string lead = AlignLeft(first ? name : "", layout.approachWidth) +
                             AlignLeft(LaneText(lane.lane), layout.laneWidth);
    for (std::size_t c = 0; c < kLaneColumnCount; ++c) {
      const FieldId id = kLaneColumns[c];
      if (FieldOf(id).scope == FieldScope::kApproach) {
        texts[c] = first ? FieldText(id, ValueOf(id, approach)) : std::string();
      } else {
        texts[c] = FieldText(id, ValueOf(id, lane));
      }
    }
    std::string laneTail = lane.yields ? "" : "   " + Say(Text::kLaneDoesNotYield);
    if (lane.queueLength) laneTail += "   " + LaneQueueText(lane);
    WriteLaneColumns(out, layout, lead, texts, laneTail);
    first = false;
  }
  // The approach's marks beside its letter, as the table by approach gives them.
  std::string tail;
  if (approach.noCapacity) {
    tail = "   " + Say(Text::kNoCapacity);
  } else if (approach.overCapacity) {
    tail = "   " + Say(Text::kOverCapacity);
  }
  if (!approach.laneAssignment.empty()) {
    tail += "   " + Say(Text::kLaneAssignment, {approach.laneAssignment});
  }
  if (approach.queueLength && approach.queueLength->storage) {
    const FieldId storage = LengthFieldsOf(approach.queueLength->unit).storage;
    tail += "   " + Say(Text::kLaneStorage, {LengthText(storage, ValueOf(storage, approach))});
  }
  for (std::size_t c = 0; c < kLaneColumnCount; ++c) {
    texts[c].clear();
    for (const FieldId total : kLaneTotals) {
      if (std::string_view(FieldOf(total).key) == FieldOf(kLaneColumns[c]).key) {
        texts[c] = FieldText(total, ValueOf(total, approach));
      }
    }
  }
  WriteLaneColumns(out, layout,
                   AlignLeft("", layout.approachWidth) +
                       AlignLeft(Say(Text::kLaneApproachRow), layout.laneWidth),
                   texts, tail);
}

// A worksheet row's name with its unit: "Demand (veh/h)".
std::string WorksheetLabel(const WorksheetRow& row) {
  return row.unit.empty() ? row.label : row.label + " (" + row.unit + ")";
}

// An approach's own figure stands under the last column when it is a number
// or a letter of the scale, like the lanes' letters; a text follows its name.
bool RightAligned(const WorksheetRow& row) {
  return FieldOf(row.id).kind == FieldKind::kNumber || row.id == FieldId::kLevelOfService;
}

bool SingleCell(const WorksheetRow& row, const WorksheetBlock& block) {
  return block.columns.empty() || row.cells.size() != block.columns.size();
}

// The widths of a block's columns: as wide as their names and cells.
std::vector<int> WorksheetColumnWidths(const WorksheetBlock& block) {
  std::vector<int> widths(block.columns.size(), 0);
  for (std::size_t c = 0; c < block.columns.size(); ++c) widths[c] = ShownWidth(block.columns[c]);
  for (const WorksheetRow& row : block.rows) {
    if (SingleCell(row, block)) continue;
    for (std::size_t c = 0; c < row.cells.size(); ++c) {
      widths[c] = std::max(widths[c], ShownWidth(row.cells[c]));
    }
  }
  return widths;
}

constexpr int kWorksheetGap = 2;

// A worksheet block as text: the figures' names and units, then a column
// per movement or lane, or the approach's own figure, a number right-aligned
// at `valueWidth`, a text after the names.
void WriteWorksheetBlock(std::ostream& out, const WorksheetBlock& block, int labelWidth,
                         int valueWidth) {
  const std::vector<int> widths = WorksheetColumnWidths(block);
  const std::string indent = "  ";
  if (!block.columns.empty()) {
    std::string line = indent + AlignLeft("", labelWidth);
    for (std::size_t c = 0; c < block.columns.size(); ++c) {
      line += AlignRight(block.columns[c], widths[c] + kWorksheetGap);
    }
    out << TrimmedRight(line) << '\n';
  }
  for (const WorksheetRow& row : block.rows) {
    std::string line = indent + AlignLeft(WorksheetLabel(row), labelWidth);
    if (!SingleCell(row, block)) {
      for (std::size_t c = 0; c < row.cells.size(); ++c) {
        line += AlignRight(row.cells[c], widths[c] + kWorksheetGap);
      }
    } else if (!row.cells.empty()) {
      line += RightAligned(row) ? AlignRight(row.cells[0], valueWidth)
                                : std::string(kWorksheetGap, ' ') + row.cells[0];
    }
    out << TrimmedRight(line) << '\n';
  }
}

// One approach's blocks, their names in one column and the approach's own
// figures under the widest block's last column.
void WriteApproachWorksheet(std::ostream& out, const std::vector<WorksheetBlock>& blocks) {
  int labelWidth = 0;
  int valueWidth = 0;
  for (const WorksheetBlock& block : blocks) {
    int columns = 0;
    for (const int width : WorksheetColumnWidths(block)) columns += width + kWorksheetGap;
    valueWidth = std::max(valueWidth, columns);
    for (const WorksheetRow& row : block.rows) {
      labelWidth = std::max(labelWidth, ShownWidth(WorksheetLabel(row)));
      if (SingleCell(row, block) && !row.cells.empty() && RightAligned(row)) {
        valueWidth = std::max(valueWidth, ShownWidth(row.cells[0]) + kWorksheetGap);
      }
    }
  }
  for (const WorksheetBlock& block : blocks) {
    WriteWorksheetBlock(out, block, labelWidth, valueWidth);
  }
}

}  // namespace

void WriteWorksheet(std::ostream& out, const ScenarioResult& result) {
  out << '\n' << Say(Text::kWorksheetHeading, {result.name}) << '\n';
  for (int a = 0; a < kApproachCount; ++a) {
    const std::vector<WorksheetBlock> blocks = ApproachWorksheet(result, a);
    if (blocks.empty()) continue;
    out << '\n' << Say(Text::kWorksheetApproach, {ApproachName(a)}) << '\n';
    WriteApproachWorksheet(out, blocks);
  }
}

void WriteTable(std::ostream& out, const IntersectionInput& intersection,
                const std::vector<ScenarioResult>& results, bool worksheet) {
  const std::vector<ColumnHeader> headers = ColumnHeaders();
  const int approachWidth = ApproachColumnWidth(kApproachWidth);
  const LaneLayout laneLayout = LaneTableLayout();
  const std::vector<FieldId> lengthColumns = LengthColumns(intersection);
  for (std::size_t s = 0; s < results.size(); ++s) {
    const ScenarioResult& result = results[s];
    if (s > 0) out << '\n';
    const bool lanes = ByLanes(result);
    out << ScenarioHeading(intersection, result) << "\n\n";
    if (lanes) {
      WriteLaneHeader(out, laneLayout);
    } else {
      WriteHeader(out, headers, approachWidth, lengthColumns);
    }
    for (int a = 0; a < kApproachCount; ++a) {
      if (lanes) {
        WriteLaneApproach(out, laneLayout, a, result.approaches[a]);
      } else {
        WriteApproachRow(out, headers, approachWidth, a, result.approaches[a], lengthColumns);
      }
    }
    out << '\n'
        << Say(Text::kIntersectionResult, {FieldText(FieldId::kIntersectionDelay,
                                                     ValueOf(FieldId::kIntersectionDelay, result)),
                                           LevelText(result.levelOfService)});
    if (result.NoApproachEvaluated()) out << Say(Text::kNoApproachEvaluated);
    out << '\n';
    if (const std::string notEvaluated = NotEvaluatedText(result); !notEvaluated.empty()) {
      out << notEvaluated << '\n';
    }
    if (const std::string line = WarningsLine(result); !line.empty()) out << line << '\n';
    if (worksheet) WriteWorksheet(out, result);
  }
  if (results.empty()) return;
  if (const std::string line = LeftOutLine(intersection, results[0].method); !line.empty()) {
    out << '\n' << line << '\n';
  }
}

}  // namespace gyrocap::tool
