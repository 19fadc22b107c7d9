#include "output/csv.h"

#include <optional>
#include <string_view>

#include "methods/method_table.h"
#include "output/json_writer.h"
#include "text/text.h"

namespace gyrocap::tool {

void AppendCsvNumber(std::string& cell, const std::optional<double>& value) {
  if (!value) return;
  if (const char* word = NonFiniteWord(*value)) {
    cell += word;
  } else {
    // −0 is 0, as in JSON.
    AppendJsonNumber(cell, *value == 0.0 ? 0.0 : *value);
  }
}

std::string CsvNumber(const std::optional<double>& value) {
  std::string cell;
  AppendCsvNumber(cell, value);
  return cell;
}

std::vector<std::string> ProjectCsvCells(const IntersectionInput& intersection) {
  const std::optional<ProjectInput>& project = intersection.project;
  if (!project) return {"", "", ""};
  return {project->title, project->number, project->alternative};
}

void WriteCsvRecord(std::ostream& out, const std::vector<std::string>& fields) {
  std::string record;
  for (std::size_t f = 0; f < fields.size(); ++f) {
    if (f != 0) record += ',';
    AppendCsvField(record, fields[f]);
  }
  record += "\r\n";
  out << record;
}

namespace {

// A number as CsvNumber writes it: JSON's number syntax, or "inf", "-inf", "nan".
bool IsCsvNumber(std::string_view text) {
  if (text == "inf" || text == "-inf" || text == "nan") return true;
  std::size_t at = 0;
  const auto digits = [&] {
    const std::size_t first = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
    return at > first;
  };
  if (at < text.size() && text[at] == '-') ++at;
  if (!digits()) return false;
  if (at < text.size() && text[at] == '.') {
    ++at;
    if (!digits()) return false;
  }
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    if (!digits()) return false;
  }
  return at == text.size();
}

}  // namespace

void AppendCsvField(std::string& record, std::string_view text) {
  // A spreadsheet takes a cell that begins with one of these as a formula,
  // however it is quoted; an apostrophe before it makes the cell a text.
  const bool formula = !text.empty() &&
                       std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos &&
                       !IsCsvNumber(text);
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
    if (formula) record += '\'';
    record += text;
    return;
  }
  record += '"';
  if (formula) record += '\'';
  for (const char c : text) {
    if (c == '"') record += '"';
    record += c;
  }
  record += '"';
}

std::string CsvField(const std::string& text) {
  std::string cell;
  AppendCsvField(cell, text);
  return cell;
}

void AppendFieldCsv(std::string& cell, FieldId id, const FieldValue& value) {
  switch (FieldOf(id).kind) {
    case FieldKind::kNumber:
      AppendCsvNumber(cell, value.number);
      return;
    case FieldKind::kCount:
      if (value.number) cell += std::to_string(static_cast<int>(*value.number));
      return;
    case FieldKind::kFlag:
      if (value.known) cell += value.flag ? "true" : "false";
      return;
    case FieldKind::kText:
    case FieldKind::kName:
      cell += value.text;
      return;
    case FieldKind::kList:
      return;
  }
}

std::string FieldCsv(FieldId id, const FieldValue& value) {
  std::string cell;
  AppendFieldCsv(cell, id, value);
  return cell;
}

namespace {

// What a CSV row belongs to, before and between its figures.
enum class CsvContext {
  kNone,
  kFile,
  kIntersectionNumber,
  kIntersectionName,
  kScenario,
  kApproach,
  kRow,
  kProjectTitle,
  kProjectNumber,
  kProjectAlternative,
  kCirculatingFlowParts,
  kExitingFlowParts
};

// A column of the CSV: where the row belongs, or a figure of the catalogue,
// read on an approach's row from the approach (or its scenario) and on a
// lane's row from the lane (or its approach or scenario); empty where none
// is given. Its header is the figure's.
struct CsvColumn {
  CsvContext context = CsvContext::kNone;
  const char* contextHeader = nullptr;
  std::optional<FieldId> onApproachRow = std::nullopt;
  std::optional<FieldId> onLaneRow = std::nullopt;
  // A movement's figure on the approach's row: of this movement.
  std::optional<Movement> movement = std::nullopt;
  // Empty on the row of an approach that goes lane by lane: its figure is
  // its critical lane's, which a column of its own holds.
  bool entryOnly = false;
};

using M = Movement;

// A lane's flow and capacity before the pedestrian impedance in the
// approach's PCE/h columns, after it in veh/h. The columns added with the
// second method stand after the first version's, so that a reader by name or
// by place keeps its columns.
const CsvColumn kCsvColumns[] = {
    {CsvContext::kFile, "file", {}, {}},
    {CsvContext::kIntersectionNumber, "intersection number", {}, {}},
    {CsvContext::kIntersectionName, "intersection name", {}, {}},
    {CsvContext::kScenario, "scenario", {}, {}},
    {CsvContext::kApproach, "approach", {}, {}},
    {.onApproachRow = FieldId::kEntryLanes, .onLaneRow = FieldId::kEntryLanes},
    {.onApproachRow = FieldId::kCirculatingFlow},
    {.onApproachRow = FieldId::kCapacityBase, .onLaneRow = FieldId::kLaneCapacityPce},
    {.onApproachRow = FieldId::kCapacity},
    {.onApproachRow = FieldId::kEntryFlow, .onLaneRow = FieldId::kLaneFlowPce},
    {.onApproachRow = FieldId::kSaturation,
     .onLaneRow = FieldId::kLaneSaturation,
     .entryOnly = true},
    {.onApproachRow = FieldId::kControlDelay, .onLaneRow = FieldId::kLaneControlDelay},
    {.onApproachRow = FieldId::kQueue95, .onLaneRow = FieldId::kLaneQueue95},
    {.onApproachRow = FieldId::kUndefinedReason},
    {.onApproachRow = FieldId::kIntersectionDelay, .onLaneRow = FieldId::kIntersectionDelay},
    {.onApproachRow = FieldId::kIntersectionLevelOfService,
     .onLaneRow = FieldId::kIntersectionLevelOfService},
    {.onApproachRow = FieldId::kMethod, .onLaneRow = FieldId::kMethod},
    {CsvContext::kRow, "row", {}, {}},
    {.onLaneRow = FieldId::kLaneKind},
    {.onApproachRow = FieldId::kLevelOfService, .onLaneRow = FieldId::kLaneLevelOfService},
    {.onLaneRow = FieldId::kLaneFlowVeh},
    {.onLaneRow = FieldId::kLaneCapacityVeh},
    // The queue as a length against the approach's storage, in the column of
    // the file's unit; empty where the file asks for no queue lengths.
    {.onApproachRow = FieldId::kQueueLengthFeet, .onLaneRow = FieldId::kLaneQueueLengthFeet},
    {.onApproachRow = FieldId::kQueueLengthMetres, .onLaneRow = FieldId::kLaneQueueLengthMetres},
    {.onApproachRow = FieldId::kStorageLengthFeet, .onLaneRow = FieldId::kStorageLengthFeet},
    {.onApproachRow = FieldId::kStorageLengthMetres, .onLaneRow = FieldId::kStorageLengthMetres},
    {.onApproachRow = FieldId::kOverStorage, .onLaneRow = FieldId::kLaneOverStorage},
    // The worksheet: the steps from the demand to the capacity, on the
    // approach's row (a lane's factors on the lane's); each movement's
    // figures in a column per movement ("demand left (veh/h)"), the parts of
    // the conflicting flows in one cell each ("westbound u_turn 21.7;
    // southbound left 189.9; ...", PCE/h at full precision).
    {.onApproachRow = FieldId::kPeakHourFactor},
    {.onApproachRow = FieldId::kHeavyVehicleEquivalent},
    {.onApproachRow = FieldId::kHeavyVehicleFactor, .onLaneRow = FieldId::kLaneHeavyVehicleFactor},
    {.onApproachRow = FieldId::kMovementDemand, .movement = M::kUTurn},
    {.onApproachRow = FieldId::kMovementDemand, .movement = M::kLeft},
    {.onApproachRow = FieldId::kMovementDemand, .movement = M::kThrough},
    {.onApproachRow = FieldId::kMovementDemand, .movement = M::kRight},
    {.onApproachRow = FieldId::kMovementFlowRate, .movement = M::kUTurn},
    {.onApproachRow = FieldId::kMovementFlowRate, .movement = M::kLeft},
    {.onApproachRow = FieldId::kMovementFlowRate, .movement = M::kThrough},
    {.onApproachRow = FieldId::kMovementFlowRate, .movement = M::kRight},
    {.onApproachRow = FieldId::kMovementCarPce, .movement = M::kUTurn},
    {.onApproachRow = FieldId::kMovementCarPce, .movement = M::kLeft},
    {.onApproachRow = FieldId::kMovementCarPce, .movement = M::kThrough},
    {.onApproachRow = FieldId::kMovementCarPce, .movement = M::kRight},
    {.onApproachRow = FieldId::kMovementSingleUnitPce, .movement = M::kUTurn},
    {.onApproachRow = FieldId::kMovementSingleUnitPce, .movement = M::kLeft},
    {.onApproachRow = FieldId::kMovementSingleUnitPce, .movement = M::kThrough},
    {.onApproachRow = FieldId::kMovementSingleUnitPce, .movement = M::kRight},
    {.onApproachRow = FieldId::kMovementTrailerPce, .movement = M::kUTurn},
    {.onApproachRow = FieldId::kMovementTrailerPce, .movement = M::kLeft},
    {.onApproachRow = FieldId::kMovementTrailerPce, .movement = M::kThrough},
    {.onApproachRow = FieldId::kMovementTrailerPce, .movement = M::kRight},
    {.onApproachRow = FieldId::kMovementBicyclePce, .movement = M::kUTurn},
    {.onApproachRow = FieldId::kMovementBicyclePce, .movement = M::kLeft},
    {.onApproachRow = FieldId::kMovementBicyclePce, .movement = M::kThrough},
    {.onApproachRow = FieldId::kMovementBicyclePce, .movement = M::kRight},
    {.onApproachRow = FieldId::kMovementPce, .movement = M::kUTurn},
    {.onApproachRow = FieldId::kMovementPce, .movement = M::kLeft},
    {.onApproachRow = FieldId::kMovementPce, .movement = M::kThrough},
    {.onApproachRow = FieldId::kMovementPce, .movement = M::kRight},
    {CsvContext::kCirculatingFlowParts, "circulating flow parts (PCE/h)", {}, {}},
    {.onApproachRow = FieldId::kExitingFlow},
    {CsvContext::kExitingFlowParts, "exiting flow parts (PCE/h)", {}, {}},
    {.onApproachRow = FieldId::kLaneAssignmentMarked},
    {.onApproachRow = FieldId::kLaneAssignmentSource},
    {.onApproachRow = FieldId::kPedestrians},
    {.onApproachRow = FieldId::kPedestrianFactor, .onLaneRow = FieldId::kLanePedestrianFactor},
    {.onApproachRow = FieldId::kPedestrianStep},
    {.onLaneRow = FieldId::kLaneCapacityWithPedestrians},
    // The project's texts that tell one study's rows from another's, empty
    // where the file gives none.
    {CsvContext::kProjectTitle, kProjectCsvHeaders[0], {}, {}},
    {CsvContext::kProjectNumber, kProjectCsvHeaders[1], {}, {}},
    {CsvContext::kProjectAlternative, kProjectCsvHeaders[2], {}, {}},
    // What an approach's v/c is where the method goes lane by lane: its
    // critical lane's, in a column of its own (the v/c column is the
    // entry's own); and the marks beside its level of service.
    {.onApproachRow = FieldId::kCriticalLane},
    {.onApproachRow = FieldId::kCriticalLaneSaturation},
    {.onApproachRow = FieldId::kOverCapacity},
    {.onApproachRow = FieldId::kNoCapacity},
    {.onApproachRow = FieldId::kNotEvaluatedMark},
};

std::string CsvHeaderOf(const CsvColumn& column) {
  if (column.context != CsvContext::kNone) return column.contextHeader;
  const ResultField& field =
      FieldOf(column.onApproachRow ? *column.onApproachRow : *column.onLaneRow);
  return CsvHeader(field, column.movement ? MovementName(*column.movement) : "");
}

// The parts of a conflicting flow in one cell: "westbound u_turn 21.7; ...".
void AppendPartsCell(std::string& cell, const std::vector<FlowPartResult>& parts) {
  bool first = true;
  for (const FlowPartResult& part : parts) {
    if (!first) cell += "; ";
    first = false;
    cell += kApproachNames[part.approach];
    cell += ' ';
    cell += MovementName(part.movement);
    cell += ' ';
    AppendCsvNumber(cell, part.flowPce);
  }
}

// The row of one approach (`lane` null) or of one of its lanes.
struct CsvRow {
  const EvaluatedFile& file;
  const ScenarioResult& result;
  int approach;
  const LaneResult* lane;
};

void AppendCsvFigure(std::string& cell, FieldId id, const CsvRow& row,
                     std::optional<Movement> movement) {
  const ApproachResult& approach = row.result.approaches[row.approach];
  switch (FieldOf(id).scope) {
    case FieldScope::kMovement:
      for (const MovementResult& item : approach.worksheet.movements) {
        if (movement && item.movement == *movement) {
          AppendFieldCsv(cell, id, ValueOf(id, item));
          return;
        }
      }
      return;
    case FieldScope::kFlowPart:
      return;
    case FieldScope::kApproach:
      AppendFieldCsv(cell, id, ValueOf(id, approach));
      return;
    case FieldScope::kLane:
      if (row.lane != nullptr) AppendFieldCsv(cell, id, ValueOf(id, *row.lane));
      return;
    case FieldScope::kScenario:
      AppendFieldCsv(cell, id, ValueOf(id, row.result));
      return;
    case FieldScope::kComparison:
      return;
  }
}

void AppendCsvContextCell(std::string& cell, CsvContext context, const CsvRow& row) {
  const IntersectionInput& intersection = row.file.intersection;
  switch (context) {
    case CsvContext::kFile:
      cell += row.file.fileName;
      return;
    case CsvContext::kIntersectionNumber:
      cell += std::to_string(intersection.number);
      return;
    case CsvContext::kIntersectionName:
      cell += intersection.name;
      return;
    case CsvContext::kScenario:
      cell += row.result.name;
      return;
    case CsvContext::kApproach:
      cell += kApproachNames[row.approach];
      return;
    case CsvContext::kRow:
      cell += row.lane != nullptr ? "lane" : "approach";
      return;
    case CsvContext::kProjectTitle:
      if (intersection.project) cell += intersection.project->title;
      return;
    case CsvContext::kProjectNumber:
      if (intersection.project) cell += intersection.project->number;
      return;
    case CsvContext::kProjectAlternative:
      if (intersection.project) cell += intersection.project->alternative;
      return;
    case CsvContext::kCirculatingFlowParts:
      if (row.lane == nullptr) {
        AppendPartsCell(cell, row.result.approaches[row.approach].worksheet.circulatingFlowParts);
      }
      return;
    case CsvContext::kExitingFlowParts:
      if (row.lane == nullptr) {
        AppendPartsCell(cell, row.result.approaches[row.approach].worksheet.exitingFlowParts);
      }
      return;
    case CsvContext::kNone:
      return;
  }
}

// Each cell is made in `cell`, then quoted where it must be into `record`.
void AppendCsvRow(std::string& record, std::string& cell, const CsvRow& row) {
  bool first = true;
  for (const CsvColumn& column : kCsvColumns) {
    const std::optional<FieldId>& figure =
        row.lane != nullptr ? column.onLaneRow : column.onApproachRow;
    cell.clear();
    if (column.context != CsvContext::kNone) {
      AppendCsvContextCell(cell, column.context, row);
    } else if (column.entryOnly && row.lane == nullptr &&
               CriticalLane(row.result.approaches[row.approach]) != nullptr) {
      // Empty: the critical lane's column holds the figure.
    } else if (figure) {
      AppendCsvFigure(cell, *figure, row, column.movement);
    }
    if (!first) record += ',';
    first = false;
    AppendCsvField(record, cell);
  }
  record += "\r\n";
}

}  // namespace

void WriteCsvHeader(std::ostream& out) {
  std::vector<std::string> header;
  for (const CsvColumn& column : kCsvColumns) header.push_back(CsvHeaderOf(column));
  WriteCsvRecord(out, header);
}

void WriteCsv(std::ostream& out, const std::vector<EvaluatedFile>& files) {
  WriteCsvHeader(out);
  for (const EvaluatedFile& file : files) {
    if (file.evaluated) WriteCsvRows(out, file);
  }
}

void WriteCsvRows(std::ostream& out, const EvaluatedFile& file) {
  std::string rows;
  AppendCsvRows(rows, file);
  out << rows;
}

void AppendCsvRows(std::string& rows, const EvaluatedFile& file) {
  std::string cell;
  for (const ScenarioResult& result : file.results) {
    for (int a = 0; a < kApproachCount; ++a) {
      AppendCsvRow(rows, cell, {file, result, a, nullptr});
      for (const LaneResult& lane : result.approaches[a].lanes) {
        AppendCsvRow(rows, cell, {file, result, a, &lane});
      }
    }
  }
}

}  // namespace gyrocap::tool
