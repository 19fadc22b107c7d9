/*
 * Writes the results of a batch of files in two forms: an aligned text summary with one line per
 * scenario, and CSV with a row for each approach and each of its lanes. The summary table gathers
 * all cells first and widens its columns as they arrive, so it can be written only once the last
 * row is in. CSV needs no widths and is written row by row, each field passing through the same
 * quoting. A file that could not be evaluated is named below the summary table and has no rows in
 * the CSV.
 */
#include "output/batch_output.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "messages/texts.h"
#include "methods/method_table.h"
#include "output/text.h"

namespace gyrocap::tool {
namespace {

// The approach with the largest v/c of the scenario; none when no approach
// was evaluated. An infinite v/c (no capacity) is the largest.
std::optional<int> WorstApproach(const ScenarioResult& result) {
  std::optional<int> worst;
  for (int a = 0; a < kApproaches; ++a) {
    const std::optional<double>& saturation = result.approaches[a].saturation;
    // A NaN has to be skipped: no comparison with it is true, so once taken as the worst it could
    // never be replaced.
    if (!saturation || std::isnan(*saturation)) continue;
    // The strict comparison keeps the first approach on a tie: 0.80, 0.95, 0.95 gives index 1.
    // `worst` is only ever set to an approach that has a value, so the dereference holds.
    if (!worst || *saturation > *result.approaches[*worst].saturation) worst = a;
  }
  return worst;
}

// Joins the approaches that carry a reason as "name (reason)", separated by "; ", or gives the
// summary's word for none.
std::string NotEvaluatedCell(const ScenarioResult& result) {
  std::string text;
  for (int a = 0; a < kApproaches; ++a) {
    const std::string& reason = result.approaches[a].undefinedReason;
    if (reason.empty()) continue;
    if (!text.empty()) text += "; ";
    text += ApproachName(a) + " (" + ReasonText(reason) + ")";
  }
  return text.empty() ? Say(Text::kSummaryNone) : text;
}

std::string IntersectionCell(const IntersectionInput& intersection) {
  std::string cell = "#";
  cell.append(std::to_string(intersection.number));
  if (!intersection.name.empty()) cell.append(" ").append(intersection.name);
  return cell;
}

}  // namespace

std::string CsvNumber(const std::optional<double>& value) {
  if (!value) return "";
  // JsonNumber gives a string where JSON has no number for the value, such as infinity. Its text
  // is taken directly, since dump() would put quotation marks around it.
  const nlohmann::ordered_json number = JsonNumber(value);
  return number.is_string() ? number.get<std::string>() : number.dump();
}

void WriteCsvRecord(std::ostream& out, const std::vector<std::string>& fields) {
  for (std::size_t f = 0; f < fields.size(); ++f) {
    out << (f == 0 ? "" : ",") << CsvField(fields[f]);
  }
  // Records end in CR LF whatever the platform. A stream in text mode on Windows would turn the LF
  // into another CR LF, so the stream should be binary there.
  out << "\r\n";
}

// The headings go in as an ordinary first row, so they count towards the column widths and come
// out as the table's first line.
SummaryTable::SummaryTable() {
  AddRows({Say(Text::kSummaryIntersection), Say(Text::kSummaryScenario), Say(Text::kSummaryDelay),
           Say(Text::kSummaryLevelOfService), Say(Text::kSummaryWorstSaturation),
           Say(Text::kSummaryWhere), Say(Text::kSummaryNotEvaluated)});
}

// The cells of each scenario must stay in the order of the constructor's headings, since a cell's
// column is known only by its position.
std::vector<std::string> SummaryTable::RowCells(const IntersectionInput& intersection,
                                                const std::vector<ScenarioResult>& results) {
  std::vector<std::string> cells;
  for (const ScenarioResult& result : results) {
    // One approach supplies both the v/c and the place, so the two columns are either both filled
    // or both marked undefined.
    const std::optional<int> worst = WorstApproach(result);
    for (std::string& cell : std::vector<std::string>{
             IntersectionCell(intersection), result.name, ResultText(result.intersectionDelay, 1),
             result.levelOfService,
             worst ? ResultText(result.approaches[*worst].saturation, 3) : kUndefinedMark,
             worst ? ApproachName(*worst) : kUndefinedMark, NotEvaluatedCell(result)}) {
      cells.push_back(std::move(cell));
    }
  }
  return cells;
}

// Takes whole rows only: the column is counted from the start of each call here but over all cells
// in Write, so a partial row would shift everything after it.
void SummaryTable::AddRows(const std::vector<std::string>& cells) {
  widths_.resize(kColumns, 0);
  for (std::size_t c = 0; c < cells.size(); ++c) {
    cells_ += cells[c];
    // All texts lie end to end in one string, and only the end of each is kept: "ab" and "cde"
    // give the ends 2 and 5. The offsets have 32 bits, which bounds the total text at 4 GiB.
    ends_.push_back(static_cast<std::uint32_t>(cells_.size()));
    int& width = widths_[c % kColumns];
    width = std::max(width, ShownWidth(cells[c]));
  }
}

void SummaryTable::AddFailedFile(const std::string& fileName) { failedFiles_.push_back(fileName); }

// `fileCount` is the number of files in the batch, failed ones included, as it serves both the
// heading and the count of failures.
void SummaryTable::Write(std::ostream& out, std::size_t fileCount) const {
  // Texts left-aligned, numbers right-aligned, the last column as it is.
  constexpr bool kNumeric[kColumns] = {false, false, true, false, true, false, false};
  out << Say(Text::kSummaryHeading, {std::to_string(fileCount)}) << "\n\n";
  std::uint32_t start = 0;
  std::string line;
  for (std::size_t cell = 0; cell < ends_.size(); ++cell) {
    const std::size_t c = cell % kColumns;
    const std::string text = cells_.substr(start, ends_[cell] - start);
    start = ends_[cell];
    if (c + 1 == kColumns) {
      // The last column closes the line and is not padded, so a long list of reasons widens no
      // other line.
      line += "  " + text;
      out << line << '\n';
      line.clear();
    } else if (kNumeric[c]) {
      // The two spaces between columns are part of the width for right-aligned cells: a column 5
      // wide is aligned in 7.
      line += AlignRight(text, widths_[c] + (c == 0 ? 0 : 2));
    } else {
      line += (c == 0 ? "" : "  ") + AlignLeft(text, widths_[c]);
    }
  }
  if (!failedFiles_.empty()) {
    out << '\n';
    for (const std::string& file : failedFiles_) {
      out << Say(Text::kSummaryFailedFile, {file}) << '\n';
    }
    out << Say(Text::kSummaryFailedCount,
               {std::to_string(failedFiles_.size()), std::to_string(fileCount)})
        << '\n';
  }
}

namespace {

// A number as CsvNumber writes it: JSON's number syntax, or "inf", "-inf", "nan".
bool IsCsvNumber(std::string_view text) {
  if (text == "inf" || text == "-inf" || text == "nan") return true;
  std::size_t at = 0;
  // Moves `at` past a run of digits and tells whether there was at least one, so that "-", "1."
  // and "1e" are refused.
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
  // Text left over means it was no number: "-12.5e+3" is read to its end, but "-1+2" stops at the
  // plus sign and is refused.
  return at == text.size();
}

}  // namespace

void WriteSummary(std::ostream& out, const std::vector<EvaluatedFile>& files) {
  SummaryTable table;
  for (const EvaluatedFile& file : files) {
    if (file.evaluated) {
      table.AddRows(SummaryTable::RowCells(file.intersection, file.results));
    } else {
      table.AddFailedFile(file.fileName);
    }
  }
  // The count covers the failed files too, which have no rows in the table.
  table.Write(out, files.size());
}

// The apostrophe comes before the check for quoting, so both can apply: =A1,B2 becomes '=A1,B2 and
// is then put in quotation marks because of its comma.
std::string CsvField(const std::string& text) {
  // A spreadsheet takes a cell that begins with one of these as a formula,
  // however it is quoted; an apostrophe before it makes the cell a text.
  std::string cell = text;
  // Numbers are exempt because a negative one also begins with a minus sign: -3.5 and -inf stay as
  // they are, while -A1 gets the apostrophe.
  if (!cell.empty() && std::string_view("=+-@\t\r").find(cell.front()) != std::string_view::npos &&
      !IsCsvNumber(cell)) {
    cell.insert(0, 1, '\'');
  }
  if (cell.find_first_of(",\"\r\n") == std::string::npos) return cell;
  std::string quoted = "\"";
  // Inside a quoted field a quotation mark is written twice, so that a reader does not take it for
  // the end of the field.
  for (char c : cell) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

// These 22 names must match, in number and order, the cells that WriteCsvRows puts together: 6
// leading, 8 figures, 3 of the scenario and method, 5 of the row itself.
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

// The header is written even when no file was evaluated, so the output then consists of the header
// alone.
void WriteCsv(std::ostream& out, const std::vector<EvaluatedFile>& files) {
  WriteCsvHeader(out);
  for (const EvaluatedFile& file : files) {
    if (file.evaluated) WriteCsvRows(out, file);
  }
}

// An approach gets its row even when it was not evaluated, with empty cells for missing figures
// and the reason beside them. Its lanes follow directly: an approach with two lanes takes three
// rows.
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
      // The reason goes in as stored, whereas the summary passes it through ReasonText.
      row.insert(row.end(), {CsvNumber(approach.circulatingFlow), CsvNumber(approach.capacityBase),
                             CsvNumber(approach.capacity), CsvNumber(approach.entryFlow),
                             CsvNumber(approach.saturation), CsvNumber(approach.controlDelay),
                             CsvNumber(approach.queue95), approach.undefinedReason});
      row.insert(row.end(), scenario.begin(), scenario.end());
      // The lane's name and the veh/h figures are left empty here, as they belong to lane rows;
      // the cells must still be there to keep the row at full length.
      row.insert(row.end(), {"approach", "", LevelText(approach.levelOfService), "", ""});
      WriteCsvRecord(out, row);
      // A lane's flow and capacity before the pedestrian impedance in the
      // approach's PCE/h columns, after it in veh/h.
      for (const LaneResult& lane : approach.lanes) {
        row = lead;
        // Circulating flow, capacity with pedestrians and the reason stay empty for a lane, but
        // each holds its place so that later cells fall under their headings.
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
