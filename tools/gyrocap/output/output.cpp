#include "output/output.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "messages/texts.h"
#include "methods/left_out.h"
#include "output/field_output.h"
#include "output/text.h"
#include "results/result_fields.h"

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

void WriteHeader(std::ostream& out, const std::vector<ColumnHeader>& headers, int approachWidth) {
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
  for (const std::string& line : lines) out << TrimmedRight(line) << '\n';
}

void WriteApproachRow(std::ostream& out, const std::vector<ColumnHeader>& headers,
                      int approachWidth, int a, const ApproachResult& approach) {
  std::string line = AlignLeft(ApproachName(a), approachWidth);
  for (std::size_t c = 0; c < std::size(kApproachColumns); ++c) {
    const FieldId id = kApproachColumns[c];
    line += AlignRight(FieldCell(id, ValueOf(id, approach)), headers[c].width);
  }
  line +=
      AlignRight(FieldCell(kLosColumn, ValueOf(kLosColumn, approach)), FieldOf(kLosColumn).width);
  const std::string remark =
      approach.evaluated() ? ApproachRemark(approach) : ReasonText(approach.undefinedReason);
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
      texts[c] = FieldOf(id).scope == FieldScope::kApproach ? FieldCell(id, ValueOf(id, approach))
                                                            : std::string(kUndefinedMark);
    }
    WriteLaneColumns(out, layout,
                     AlignLeft(name, layout.approachWidth) + AlignLeft("", layout.laneWidth), texts,
                     "   " + ReasonText(approach.undefinedReason));
    return;
  }
  bool first = true;
  for (const LaneResult& lane : approach.lanes) {
    const std::string lead = AlignLeft(first ? name : "", layout.approachWidth) +
                             AlignLeft(LaneText(lane.lane), layout.laneWidth);
    for (std::size_t c = 0; c < kLaneColumnCount; ++c) {
      const FieldId id = kLaneColumns[c];
      if (FieldOf(id).scope == FieldScope::kApproach) {
        texts[c] = first ? FieldCell(id, ValueOf(id, approach)) : std::string();
      } else {
        texts[c] = FieldCell(id, ValueOf(id, lane));
      }
    }
    WriteLaneColumns(out, layout, lead, texts,
                     lane.yields ? "" : "   " + Say(Text::kLaneDoesNotYield));
    first = false;
  }
  std::string tail;
  if (!approach.laneAssignment.empty()) {
    tail = "   " + Say(Text::kLaneAssignment, {approach.laneAssignment});
  }
  for (std::size_t c = 0; c < kLaneColumnCount; ++c) {
    texts[c].clear();
    for (const FieldId total : kLaneTotals) {
      if (std::string_view(FieldOf(total).key) == FieldOf(kLaneColumns[c]).key) {
        texts[c] = FieldCell(total, ValueOf(total, approach));
      }
    }
  }
  WriteLaneColumns(out, layout,
                   AlignLeft("", layout.approachWidth) +
                       AlignLeft(Say(Text::kLaneApproachRow), layout.laneWidth),
                   texts, tail);
}

// The keys of an approach and of a lane in JSON, by method: FHWA's figures,
// HCM's with its lanes; both close with the marks.
constexpr FieldId kFhwaApproachJson[] = {
    FieldId::kEntryLanes,
    FieldId::kCirculatingFlow,
    FieldId::kCapacityBase,
    FieldId::kCapacity,
    FieldId::kEntryFlow,
    FieldId::kSaturation,
    FieldId::kControlDelay,
    FieldId::kQueue95,
    FieldId::kLevelOfService,
    FieldId::kOverCapacity,
    FieldId::kNoCapacity,
    FieldId::kTraffic,
    FieldId::kMissingCirculatingFlow,
    FieldId::kUndefinedReason,
};
constexpr FieldId kHcm7ApproachJson[] = {
    FieldId::kEntryLanes,      FieldId::kLaneAssignment,
    FieldId::kCirculatingFlow, FieldId::kLanes,
    FieldId::kControlDelay,    FieldId::kLevelOfService,
    FieldId::kOverCapacity,    FieldId::kNoCapacity,
    FieldId::kTraffic,         FieldId::kMissingCirculatingFlow,
    FieldId::kUndefinedReason,
};
constexpr FieldId kLaneJson[] = {
    FieldId::kLaneKind,         FieldId::kLaneFlowPce,        FieldId::kLaneFlowVeh,
    FieldId::kLaneCapacityPce,  FieldId::kLaneCapacityVeh,    FieldId::kLaneSaturation,
    FieldId::kLaneControlDelay, FieldId::kLaneLevelOfService, FieldId::kLaneQueue95,
};

nlohmann::ordered_json LaneJson(const LaneResult& lane) {
  nlohmann::ordered_json item;
  AddFieldsJson(item, kLaneJson, lane, [](FieldId) { return nlohmann::ordered_json(); });
  return item;
}

nlohmann::ordered_json ApproachJson(Method method, const ApproachResult& approach) {
  nlohmann::ordered_json item;
  const auto lanes = [&approach](FieldId) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const LaneResult& lane : approach.lanes) list.push_back(LaneJson(lane));
    return list;
  };
  if (method == Method::kHcm7) {
    AddFieldsJson(item, kHcm7ApproachJson, approach, lanes);
  } else {
    AddFieldsJson(item, kFhwaApproachJson, approach, lanes);
  }
  return item;
}

// A scenario's keys in JSON: its method before its approaches, the
// intersection's figures after them.
constexpr FieldId kScenarioLeadJson[] = {FieldId::kMethod};
constexpr FieldId kScenarioJson[] = {
    FieldId::kIntersectionDelay,
    FieldId::kIntersectionLevelOfService,
    FieldId::kNoApproachEvaluated,
    FieldId::kNotEvaluated,
    FieldId::kTrafficLeftOut,
    FieldId::kOptimistic,
    FieldId::kNote,
    FieldId::kWarnings,
    FieldId::kWarningLines,
};

nlohmann::ordered_json ApproachNamesJson(const std::vector<int>& approaches) {
  nlohmann::ordered_json names = nlohmann::ordered_json::array();
  for (const int a : approaches) names.push_back(kApproachNames[a]);
  return names;
}

nlohmann::ordered_json WarningLinesJson(const ScenarioResult& result) {
  if (!result.warningsKnown) return nullptr;
  nlohmann::ordered_json lines = nlohmann::ordered_json::array();
  for (const LibraryWarning& warning : result.warningLines) {
    nlohmann::ordered_json line;
    line["text"] = LibraryText(warning.text);
    line["approach"] = warning.approach >= 0
                           ? nlohmann::ordered_json(kApproachNames[warning.approach])
                           : nlohmann::ordered_json(nullptr);
    line["cause"] = JsonText(warning.cause);
    lines.push_back(line);
  }
  return lines;
}

// The scenario's figures that the JSON writer builds itself.
nlohmann::ordered_json ScenarioListJson(FieldId id, const ScenarioResult& result) {
  switch (id) {
    case FieldId::kNotEvaluated:
      return ApproachNamesJson(result.ExcludedApproaches());
    case FieldId::kOptimistic:
      return ApproachNamesJson(result.OptimisticApproaches());
    case FieldId::kNote:
      return NotEvaluatedText(result, Language::kEnglish);
    case FieldId::kWarnings:
      return WarningsJson(result);
    case FieldId::kWarningLines:
      return WarningLinesJson(result);
    default:
      return nullptr;
  }
}

}  // namespace

std::string IntersectionHeading(const IntersectionInput& intersection) {
  const std::string number = std::to_string(intersection.number);
  return intersection.name.empty() ? Say(Text::kIntersection, {number})
                                   : Say(Text::kIntersectionNamed, {number, intersection.name});
}

std::string TrafficSideText(const IntersectionInput& intersection) {
  return Say(intersection.leftHandTraffic ? Text::kLeftHandTraffic : Text::kRightHandTraffic);
}

std::string WarningsLine(const ScenarioResult& result) {
  if (!result.warningsKnown) return Say(Text::kWarningsUnknown);
  if (result.warnings == 0) return "";
  return Say(result.warnings == 1 ? Text::kOneWarning : Text::kWarnings,
             {std::to_string(result.warnings)});
}

nlohmann::ordered_json WarningsJson(const ScenarioResult& result) {
  return result.warningsKnown ? nlohmann::ordered_json(result.warnings)
                              : nlohmann::ordered_json(nullptr);
}

std::string ScenarioDescription(const IntersectionInput& intersection,
                                const ScenarioResult& result) {
  return Say(Text::kScenarioHeading,
             {IntersectionHeading(intersection), result.name,
              nlohmann::json(intersection.periodHours).dump(), TrafficSideText(intersection)});
}

std::string ScenarioHeading(const IntersectionInput& intersection, const ScenarioResult& result) {
  return MethodText(result.method) + ": " + ScenarioDescription(intersection, result);
}

std::string LeftOutLine(const IntersectionInput& intersection, Method method) {
  const std::vector<std::string> leftOut = LeftOutInputs(intersection, method, Language::kChosen);
  if (leftOut.empty()) return "";
  std::string list;
  for (std::size_t k = 0; k < leftOut.size(); ++k) list += (k > 0 ? ", " : "") + leftOut[k];
  return Say(Text::kLeftOut, {MethodTitle(method), list});
}

nlohmann::ordered_json LeftOutJson(const IntersectionInput& intersection, Method method) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const std::string& input : LeftOutInputs(intersection, method)) list.push_back(input);
  return list;
}

nlohmann::ordered_json IntersectionJson(const IntersectionInput& intersection) {
  nlohmann::ordered_json document;
  if (!intersection.name.empty()) document["name"] = intersection.name;
  document["intersection_number"] = intersection.number;
  document["period_hours"] = intersection.periodHours;
  document["traffic_side"] = intersection.leftHandTraffic ? "left" : "right";
  return document;
}

void WriteTable(std::ostream& out, const IntersectionInput& intersection,
                const std::vector<ScenarioResult>& results) {
  const std::vector<ColumnHeader> headers = ColumnHeaders();
  const int approachWidth = ApproachColumnWidth(kApproachWidth);
  const LaneLayout laneLayout = LaneTableLayout();
  for (std::size_t s = 0; s < results.size(); ++s) {
    const ScenarioResult& result = results[s];
    if (s > 0) out << '\n';
    const bool lanes = result.method == Method::kHcm7;
    out << ScenarioHeading(intersection, result) << "\n\n";
    if (lanes) {
      WriteLaneHeader(out, laneLayout);
    } else {
      WriteHeader(out, headers, approachWidth);
    }
    for (int a = 0; a < kApproaches; ++a) {
      if (lanes) {
        WriteLaneApproach(out, laneLayout, a, result.approaches[a]);
      } else {
        WriteApproachRow(out, headers, approachWidth, a, result.approaches[a]);
      }
    }
    out << '\n'
        << Say(Text::kIntersectionResult,
               {ResultText(result.intersectionDelay, 1), result.levelOfService});
    if (result.NoApproachEvaluated()) out << Say(Text::kNoApproachEvaluated);
    out << '\n';
    if (const std::string notEvaluated = NotEvaluatedText(result); !notEvaluated.empty()) {
      out << notEvaluated << '\n';
    }
    if (const std::string line = WarningsLine(result); !line.empty()) out << line << '\n';
  }
  if (results.empty()) return;
  if (const std::string line = LeftOutLine(intersection, results[0].method); !line.empty()) {
    out << '\n' << line << '\n';
  }
}

void WriteJson(std::ostream& out, const IntersectionInput& intersection,
               const std::vector<ScenarioResult>& results) {
  out << JsonDocument(intersection, results).dump(2) << '\n';
}

nlohmann::ordered_json JsonDocument(const IntersectionInput& intersection,
                                    const std::vector<ScenarioResult>& results) {
  nlohmann::ordered_json document = IntersectionJson(intersection);
  const Method method = results.empty() ? Method::kFhwa : results[0].method;
  document["left_out"] = LeftOutJson(intersection, method);
  document["scenarios"] = nlohmann::ordered_json::array();
  for (const ScenarioResult& result : results) {
    nlohmann::ordered_json scenario;
    scenario["name"] = result.name;
    const auto lists = [&result](FieldId id) { return ScenarioListJson(id, result); };
    AddFieldsJson(scenario, kScenarioLeadJson, result, lists);
    nlohmann::ordered_json approaches = nlohmann::ordered_json::object();
    for (int a = 0; a < kApproaches; ++a) {
      approaches[kApproachNames[a]] = ApproachJson(result.method, result.approaches[a]);
    }
    scenario["approaches"] = approaches;
    AddFieldsJson(scenario, kScenarioJson, result, lists);
    document["scenarios"].push_back(scenario);
  }
  return document;
}

}  // namespace gyrocap::tool
