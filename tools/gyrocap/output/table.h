// The tables for the engineer: an evaluation's (an approach or a lane a
// row), both methods side by side, the capacity reserve's, and the summary
// of a run over several files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "input/input.h"
#include "output/evaluated_files.h"
#include "reserve/reserve.h"
#include "reserve/reserve_report.h"
#include "results/results.h"

namespace gyrocap::tool {

// By the method that produced the results: the FHWA table an approach a
// row, the HCM one a lane a row; the text says once what the method left out.
// With `worksheet`, each scenario closes with its worksheet (WriteWorksheet).
void WriteTable(std::ostream& out, const IntersectionInput& intersection,
                const std::vector<ScenarioResult>& results, bool worksheet = false);
// A scenario's worksheet as text: approach by approach, every step of the
// method from the demand to the level of service.
void WriteWorksheet(std::ostream& out, const ScenarioResult& result);

// `fhwa` and `hcm7` hold the same scenarios in the same order.
void WriteCompareTable(std::ostream& out, const IntersectionInput& intersection,
                       const std::vector<ScenarioResult>& fhwa,
                       const std::vector<ScenarioResult>& hcm7);

void WriteReserveTable(std::ostream& out, const IntersectionInput& intersection,
                       const GrowthSettings& settings,
                       const std::vector<ScenarioReserveReport>& reports);

// The summary of a run over several files, one row per scenario:
// intersection, scenario, delay, level of service, the worst v/c and where,
// and the approaches not evaluated; then the files that could not be read.
// It keeps only the rows' texts, packed, so that a run over many files holds
// little per scenario; the column widths are known when the last row is in.
class SummaryTable {
 public:
  static constexpr std::size_t kColumns = 8;
  SummaryTable();
  // The cells of one file's rows, kColumns a row, as AddRows takes them.
  static std::vector<std::string> RowCells(const IntersectionInput& intersection,
                                           const std::vector<ScenarioResult>& results);
  void AddRows(const std::vector<std::string>& cells);
  void AddFailedFile(const std::string& fileName);
  // The table, headed by the number of files and the method it summarises.
  void Write(std::ostream& out, std::size_t fileCount, Method method) const;

 private:
  std::string cells_;                // every cell's text, one after the other
  std::vector<std::uint32_t> ends_;  // where each cell ends in cells_
  std::vector<int> widths_;
  std::vector<std::string> failedFiles_;
};

void WriteSummary(std::ostream& out, const std::vector<EvaluatedFile>& files, Method method);

}  // namespace gyrocap::tool
