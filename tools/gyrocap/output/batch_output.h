// The outputs of a run over several input files: the summary table, one row
// per scenario, and the CSV file for spreadsheets, one row per scenario and
// approach.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "input/input.h"
#include "results/results.h"

namespace gyrocap::tool {

// One input file of the run: evaluated, or why not.
struct EvaluatedFile {
  std::string fileName;
  bool evaluated = false;
  IntersectionInput intersection;
  std::vector<ScenarioResult> results;
};

// The summary of a run over several files, one row per scenario:
// intersection, scenario, delay, level of service, the worst v/c and where,
// and the approaches not evaluated; then the files that could not be read.
// It keeps only the rows' texts, packed, so that a run over many files holds
// little per scenario; the column widths are known when the last row is in.
class SummaryTable {
 public:
  static constexpr std::size_t kColumns = 7;
  SummaryTable();
  // The cells of one file's rows, kColumns a row, as AddRows takes them.
  static std::vector<std::string> RowCells(const IntersectionInput& intersection,
                                           const std::vector<ScenarioResult>& results);
  void AddRows(const std::vector<std::string>& cells);
  void AddFailedFile(const std::string& fileName);
  // The table, headed by the number of files.
  void Write(std::ostream& out, std::size_t fileCount) const;

 private:
  std::string cells_;                // every cell's text, one after the other
  std::vector<std::uint32_t> ends_;  // where each cell ends in cells_
  std::vector<int> widths_;
  std::vector<std::string> failedFiles_;
};

void WriteSummary(std::ostream& out, const std::vector<EvaluatedFile>& files);

// RFC 4180: a header row whose names carry the units, CR LF line ends,
// fields quoted where they hold a comma, a quote or a line break. Numbers at
// full precision with a decimal point; an undefined result is an empty
// field; "inf", "-inf" and "nan" as in JSON. The header is English in every
// language: it is for programs. One row per scenario and approach ("row"
// "approach"); by a method that evaluates lane by lane, each approach's row
// is followed by one row per lane ("row" "lane"). The columns of the first
// version come first and keep their names and places; those added since
// follow them.
void WriteCsv(std::ostream& out, const std::vector<EvaluatedFile>& files);
// The same in parts, for a run that writes each file's rows as it goes:
// the header row once, then each evaluated file's rows.
void WriteCsvHeader(std::ostream& out);
void WriteCsvRows(std::ostream& out, const EvaluatedFile& file);

// A CSV field, quoted when it must be; a text that a spreadsheet would take
// for a formula (it begins with =, +, -, @, TAB or CR and is not a number)
// with an apostrophe before it.
std::string CsvField(const std::string& text);
// A number for CSV: full precision as JSON writes it, "inf", "-inf", "nan";
// the empty field when undefined.
std::string CsvNumber(const std::optional<double>& value);
// One record: its fields quoted where they must be, then CR LF.
void WriteCsvRecord(std::ostream& out, const std::vector<std::string>& fields);

}  // namespace gyrocap::tool
