#include "output/csv.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "methods/method_table.h"
#include "text/text.h"

namespace gyrocap::tool {

std::string CsvNumber(const std::optional<double>& value) {
  if (!value) return "";
  const nlohmann::ordered_json number = JsonNumber(value);
  return number.is_string() ? number.get<std::string>() : number.dump();
}

void WriteCsvRecord(std::ostream& out, const std::vector<std::string>& fields) {
  for (std::size_t f = 0; f < fields.size(); ++f) {
    out << (f == 0 ? "" : ",") << CsvField(fields[f]);
  }
  out << "\r\n";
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

std::string CsvField(const std::string& text) {
  // A spreadsheet takes a cell that begins with one of these as a formula,
  // however it is quoted; an apostrophe before it makes the cell a text.
  std::string cell = text;
  if (!cell.empty() && std::string_view("=+-@\t\r").find(cell.front()) != std::string_view::npos &&
      !IsCsvNumber(cell)) {
    cell.insert(0, 1, '\'');
  }
  if (cell.find_first_of(",\"\r\n") == std::string::npos) return cell;
  std::string quoted = "\"";
  for (char c : cell) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

void WriteCsvHeader(std::ostream& out) {
  constexpr const char* kHeader[] = {
      "file",
      "intersection number",
      "intersection name",
      "scenario",
      "approach",
      "entry lanes",
      "circulating flow (PCE/h)",
      "capacity without pedestrians (PCE/h)",
      "capacity (PCE/h)",
      "entry flow (PCE/h)",
      "v/c",
      "control delay (s/veh)",
      "95th-percentile queue (veh)",
      "not evaluated because",
      "intersection control delay (s/veh)",
      "intersection level of service",
      // Added with the second method: after the first version's columns, so
      // that a reader by name or by place keeps its columns.
      "method",
      "row",
      "lane",
      "level of service",
      "flow (veh/h)",
      "capacity (veh/h)",
  };
  WriteCsvRecord(out, std::vector<std::string>(std::begin(kHeader), std::end(kHeader)));
}

void WriteCsv(std::ostream& out, const std::vector<EvaluatedFile>& files) {
  WriteCsvHeader(out);
  for (const EvaluatedFile& file : files) {
    if (file.evaluated) WriteCsvRows(out, file);
  }
}

void WriteCsvRows(std::ostream& out, const EvaluatedFile& file) {
  for (const ScenarioResult& result : file.results) {
    const std::string method = MethodName(result.method);
    for (int a = 0; a < kApproaches; ++a) {
      const ApproachResult& approach = result.approaches[a];
      // What every row of the approach repeats, then its own figures.
      const std::vector<std::string> lead = {
          file.fileName,          std::to_string(file.intersection.number),
          file.intersection.name, result.name,
          kApproachNames[a],      std::to_string(approach.entryLanes)};
      const std::vector<std::string> scenario = {CsvNumber(result.intersectionDelay),
                                                 result.levelOfService, method};
      std::vector<std::string> row = lead;
      row.insert(row.end(), {CsvNumber(approach.circulatingFlow), CsvNumber(approach.capacityBase),
                             CsvNumber(approach.capacity), CsvNumber(approach.entryFlow),
                             CsvNumber(approach.saturation), CsvNumber(approach.controlDelay),
                             CsvNumber(approach.queue95), approach.undefinedReason});
      row.insert(row.end(), scenario.begin(), scenario.end());
      row.insert(row.end(), {"approach", "", LevelText(approach.levelOfService), "", ""});
      WriteCsvRecord(out, row);
      // A lane's flow and capacity before the pedestrian impedance in the
      // approach's PCE/h columns, after it in veh/h.
      for (const LaneResult& lane : approach.lanes) {
        row = lead;
        row.insert(row.end(), {"", CsvNumber(lane.capacityPce), "", CsvNumber(lane.flowPce),
                               CsvNumber(lane.saturation), CsvNumber(lane.controlDelay),
                               CsvNumber(lane.queue95), ""});
        row.insert(row.end(), scenario.begin(), scenario.end());
        row.insert(row.end(), {"lane", lane.lane, lane.levelOfService, CsvNumber(lane.flowVeh),
                               CsvNumber(lane.capacityVeh)});
        WriteCsvRecord(out, row);
      }
    }
  }
}

}  // namespace gyrocap::tool
