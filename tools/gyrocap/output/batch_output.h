// The outputs of a run over several input files: the summary table, one row
// per scenario, and the CSV file for spreadsheets, one row per scenario and
// approach.
#pragma once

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

// Intersection, scenario, delay, level of service, the worst v/c and where,
// and the approaches not evaluated; then the files that could not be read.
void WriteSummary(std::ostream& out, const std::vector<EvaluatedFile>& files);

// RFC 4180: a header row whose names carry the units, CR LF line ends,
// fields quoted where they hold a comma, a quote or a line break. Numbers at
// full precision with a decimal point; an undefined result is an empty
// field; "inf", "-inf" and "nan" as in JSON. The header is English in every
// language: it is for programs.
void WriteCsv(std::ostream& out, const std::vector<EvaluatedFile>& files);

// A CSV field, quoted when it must be.
std::string CsvField(const std::string& text);

}  // namespace gyrocap::tool
