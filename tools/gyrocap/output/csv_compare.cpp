#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "methods/method_table.h"
#include "output/csv.h"
#include "text/compare_figures.h"
#include "text/text.h"

namespace gyrocap::tool {

namespace {

// The comparison CSV's columns after where the row belongs: a figure by each
// method, or how HCM's differs.
struct CompareCsvColumn {
  FieldId id;
  std::optional<Contrast> contrast;  // none: one column per method
};
constexpr CompareCsvColumn kCompareCsvColumns[] = {
    {FieldId::kCapacity, std::nullopt},
    {FieldId::kCapacity, Contrast::kDifference},
    {FieldId::kCapacity, Contrast::kPercent},
    {FieldId::kSaturation, std::nullopt},
    {FieldId::kSaturation, Contrast::kDifference},
    {FieldId::kControlDelay, std::nullopt},
    {FieldId::kControlDelay, Contrast::kDifference},
    {FieldId::kLevelOfService, std::nullopt},
    {FieldId::kQueue95, std::nullopt},
    {FieldId::kQueue95, Contrast::kDifference},
    {FieldId::kUndefinedReason, std::nullopt},
    {FieldId::kIntersectionDelay, std::nullopt},
    {FieldId::kIntersectionDelay, Contrast::kDifference},
    {FieldId::kIntersectionLevelOfService, std::nullopt},
};

// The columns after the project's: each method's marks beside its level
// of service, and, for a method that goes lane by lane, which lane its v/c
// is of.
constexpr FieldId kCompareMarkColumns[] = {FieldId::kCriticalLane, FieldId::kOverCapacity,
                                           FieldId::kNoCapacity};

// The figure a method's column shows: an approach's v/c is its critical
// lane's where the method goes lane by lane.
FieldId ShownFigure(FieldId id, const MethodAdapter& method) {
  return id == FieldId::kSaturation ? SaturationFieldOf(method.lanes) : id;
}

// Whether a method has a column of this mark: the critical lane only where
// it goes lane by lane.
bool HasMarkColumn(FieldId id, const MethodAdapter& method) {
  return id != FieldId::kCriticalLane || method.lanes;
}

// A figure of the approach or of its scenario, as its scope says.
FieldValue CompareValue(FieldId id, const ScenarioResult& result, int a) {
  return FieldOf(id).scope == FieldScope::kScenario ? ValueOf(id, result)
                                                    : ValueOf(id, result.approaches[a]);
}

}  // namespace

void WriteCompareCsvHeader(std::ostream& out, const MethodPair& methods) {
  const std::string difference = DifferenceTitle(methods);
  std::vector<std::string> header = {"file", "intersection number", "intersection name", "scenario",
                                     "approach"};
  for (const CompareCsvColumn& column : kCompareCsvColumns) {
    if (!column.contrast) {
      for (const MethodAdapter* method : {methods.first, methods.second}) {
        header.push_back(std::string(method->title) + " " +
                         CsvHeader(FieldOf(ShownFigure(column.id, *method))));
      }
    } else {
      const FieldId named =
          *column.contrast == Contrast::kPercent ? FieldId::kCapacityPercent : column.id;
      header.push_back(CsvHeader(FieldOf(named), difference));
    }
  }
  header.insert(header.end(), std::begin(kProjectCsvHeaders), std::end(kProjectCsvHeaders));
  for (const FieldId id : kCompareMarkColumns) {
    for (const MethodAdapter* method : {methods.first, methods.second}) {
      if (HasMarkColumn(id, *method)) {
        header.push_back(std::string(method->title) + " " + CsvHeader(FieldOf(id)));
      }
    }
  }
  WriteCsvRecord(out, header);
}

void WriteCompareCsvRows(std::ostream& out, const ComparedFile& file) {
  if (!file.evaluated) return;
  const MethodPair methods{&MethodOfResults(file.first), &MethodOfResults(file.second)};
  const std::vector<std::string> project = ProjectCsvCells(file.intersection);
  for (std::size_t s = 0; s < file.first.size() && s < file.second.size(); ++s) {
    const ScenarioResult& first = file.first[s];
    const ScenarioResult& second = file.second[s];
    for (int a = 0; a < kApproachCount; ++a) {
      std::vector<std::string> row = {file.fileName, std::to_string(file.intersection.number),
                                      file.intersection.name, first.name, kApproachNames[a]};
      for (const CompareCsvColumn& column : kCompareCsvColumns) {
        const FieldValue f = CompareValue(column.id, first, a);
        const FieldValue h = CompareValue(column.id, second, a);
        if (!column.contrast) {
          row.push_back(FieldCsv(column.id, f));
          row.push_back(FieldCsv(column.id, h));
        } else {
          row.push_back(CsvNumber(Contrasted(*column.contrast, f.number, h.number)));
        }
      }
      row.insert(row.end(), project.begin(), project.end());
      for (const FieldId id : kCompareMarkColumns) {
        if (HasMarkColumn(id, *methods.first)) {
          row.push_back(FieldCsv(id, CompareValue(id, first, a)));
        }
        if (HasMarkColumn(id, *methods.second)) {
          row.push_back(FieldCsv(id, CompareValue(id, second, a)));
        }
      }
      WriteCsvRecord(out, row);
    }
  }
}

void WriteCompareCsv(std::ostream& out, const std::vector<ComparedFile>& files) {
  // The methods of the first file compared; every file has the same two.
  MethodPair methods{&DefaultMethod(), &DefaultMethod()};
  for (const ComparedFile& file : files) {
    if (!file.evaluated) continue;
    methods = {&MethodOfResults(file.first), &MethodOfResults(file.second)};
    break;
  }
  WriteCompareCsvHeader(out, methods);
  for (const ComparedFile& file : files) WriteCompareCsvRows(out, file);
}

}  // namespace gyrocap::tool
