// The CSV files for spreadsheets: a run over several files, one row per
// scenario and approach, and the comparison of both methods.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "input/input.h"
#include "methods/method_table.h"
#include "output/evaluated_files.h"
#include "results/result_fields.h"

namespace gyrocap::tool {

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
// WriteCsvRows, appended to `rows`.
void AppendCsvRows(std::string& rows, const EvaluatedFile& file);

// A CSV field, quoted when it must be; a text that a spreadsheet would take
// for a formula (it begins with =, +, -, @, TAB or CR and is not a number)
// with an apostrophe before it.
std::string CsvField(const std::string& text);
// CsvField, appended to `record`.
void AppendCsvField(std::string& record, std::string_view text);
// A number for CSV: full precision as JSON writes it, "inf", "-inf", "nan";
// the empty field when undefined.
std::string CsvNumber(const std::optional<double>& value);
// A figure of the catalogue in a cell: a number as CsvNumber writes it, a
// whole number, a text.
std::string FieldCsv(FieldId id, const FieldValue& value);
// The project's columns that close every CSV's rows, and their cells: its
// title, number and alternative, empty where the file gives none.
inline constexpr const char* kProjectCsvHeaders[] = {"project title", "project number",
                                                     "project alternative"};
std::vector<std::string> ProjectCsvCells(const IntersectionInput& intersection);
// One record: its fields quoted where they must be, then CR LF.
void WriteCsvRecord(std::ostream& out, const std::vector<std::string>& fields);

// The comparison of every file as CSV, one row per file, scenario and
// approach with the figures and differences of WriteCompareJson, as
// WriteCsv writes its file (RFC 4180, units in the English header).
void WriteCompareCsv(std::ostream& out, const std::vector<ComparedFile>& files);
// The same in parts, for a run that writes each file's rows as it goes:
// the header row of the two methods once, then each file's rows (none for
// a file not compared).
void WriteCompareCsvHeader(std::ostream& out, const MethodPair& methods);
void WriteCompareCsvRows(std::ostream& out, const ComparedFile& file);

}  // namespace gyrocap::tool
