#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "messages/texts.h"
#include "output/table.h"
#include "text/field_text.h"
#include "text/text.h"

namespace gyrocap::tool {
namespace {

// The approach with the largest v/c of the scenario; none when no approach
// was evaluated. An infinite v/c (no capacity) is the largest.
std::optional<int> WorstApproach(const ScenarioResult& result) {
  std::optional<int> worst;
  for (int a = 0; a < kApproachCount; ++a) {
    const std::optional<double>& saturation = result.approaches[a].saturation;
    if (!saturation || std::isnan(*saturation)) continue;
    if (!worst || *saturation > *result.approaches[*worst].saturation) worst = a;
  }
  return worst;
}

std::string NotEvaluatedCell(const ScenarioResult& result) {
  std::string text;
  for (int a = 0; a < kApproachCount; ++a) {
    const ApproachResult& approach = result.approaches[a];
    if (approach.evaluated()) continue;
    if (!text.empty()) text += "; ";
    text += ApproachName(a) + " (" + ReasonText(approach.state) + ")";
  }
  return text.empty() ? Say(Text::kSummaryNone) : text;
}

// The approaches over capacity, an entry without any capacity marked so:
// "eastbound, westbound (no capacity)"; "none" when no approach is.
std::string MarksCell(const ScenarioResult& result) {
  std::string text;
  for (int a = 0; a < kApproachCount; ++a) {
    const ApproachResult& approach = result.approaches[a];
    if (!approach.evaluated() || !approach.overCapacity) continue;
    if (!text.empty()) text += ", ";
    text += ApproachName(a);
    if (approach.noCapacity) text += " (" + Say(Text::kSummaryNoCapacity) + ")";
  }
  return text.empty() ? Say(Text::kSummaryNone) : text;
}

// The approach of the largest v/c, and where its v/c is its critical lane's,
// that lane: "northbound, right lane".
std::string WhereCell(const ScenarioResult& result, int worst) {
  const LaneResult* lane = CriticalLane(result.approaches[worst]);
  if (lane == nullptr) return ApproachName(worst);
  return Say(Text::kSummaryWhereLane, {ApproachName(worst), LaneText(lane->lane)});
}

std::string IntersectionCell(const IntersectionInput& intersection) {
  std::string cell = "#";
  cell.append(std::to_string(intersection.number));
  if (!intersection.name.empty()) cell.append(" ").append(intersection.name);
  return cell;
}

}  // namespace

SummaryTable::SummaryTable() {
  AddRows({Say(Text::kSummaryIntersection), Say(Text::kSummaryScenario), Say(Text::kSummaryDelay),
           Say(Text::kSummaryLevelOfService), Say(Text::kSummaryOverCapacity),
           Say(Text::kSummaryWorstSaturation), Say(Text::kSummaryWhere),
           Say(Text::kSummaryNotEvaluated)});
}

std::vector<std::string> SummaryTable::RowCells(const IntersectionInput& intersection,
                                                const std::vector<ScenarioResult>& results) {
  std::vector<std::string> cells;
  for (const ScenarioResult& result : results) {
    const std::optional<int> worst = WorstApproach(result);
    for (std::string& cell : std::vector<std::string>{
             IntersectionCell(intersection), result.name,
             FieldText(FieldId::kIntersectionDelay, ValueOf(FieldId::kIntersectionDelay, result)),
             LevelText(result.levelOfService), MarksCell(result),
             worst ? FieldText(FieldId::kSaturation,
                               ValueOf(FieldId::kSaturation, result.approaches[*worst]))
                   : kUndefinedMark,
             worst ? WhereCell(result, *worst) : kUndefinedMark, NotEvaluatedCell(result)}) {
      cells.push_back(std::move(cell));
    }
  }
  return cells;
}

void SummaryTable::AddRows(const std::vector<std::string>& cells) {
  widths_.resize(kColumns, 0);
  for (std::size_t c = 0; c < cells.size(); ++c) {
    cells_ += cells[c];
    ends_.push_back(static_cast<std::uint32_t>(cells_.size()));
    int& width = widths_[c % kColumns];
    width = std::max(width, ShownWidth(cells[c]));
  }
}

void SummaryTable::AddFailedFile(const std::string& fileName) { failedFiles_.push_back(fileName); }

void SummaryTable::Write(std::ostream& out, std::size_t fileCount, Method method) const {
  // Texts left-aligned, numbers right-aligned, the last column as it is.
  constexpr bool kNumeric[kColumns] = {false, false, true, false, false, true, false, false};
  out << Say(Text::kSummaryMethodHeading, {std::to_string(fileCount), MethodText(method)})
      << "\n\n";
  std::uint32_t start = 0;
  std::string line;
  for (std::size_t cell = 0; cell < ends_.size(); ++cell) {
    const std::size_t c = cell % kColumns;
    const std::string text = cells_.substr(start, ends_[cell] - start);
    start = ends_[cell];
    if (c + 1 == kColumns) {
      line += "  " + text;
      out << line << '\n';
      line.clear();
    } else if (kNumeric[c]) {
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

void WriteSummary(std::ostream& out, const std::vector<EvaluatedFile>& files, Method method) {
  SummaryTable table;
  for (const EvaluatedFile& file : files) {
    if (file.evaluated) {
      table.AddRows(SummaryTable::RowCells(file.intersection, file.results));
    } else {
      table.AddFailedFile(file.fileName);
    }
  }
  table.Write(out, files.size(), method);
}

}  // namespace gyrocap::tool
