#include "output/compare_output.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "messages/texts.h"
#include "output/batch_output.h"
#include "output/compare_figures.h"
#include "output/field_output.h"
#include "output/output.h"
#include "output/text.h"

namespace gyrocap::tool {
namespace {

using Json = nlohmann::ordered_json;

// How a group of columns sets the two methods' figures side by side: each
// method's alone, and then how HCM's differs from FHWA's, if at all.
enum class Contrast {
  kNone,
  kDifference,  // HCM − FHWA, in the figure's unit
  kPercent,     // the same in per cent of FHWA's (FieldId::kCapacityPercent)
};

struct Group {
  FieldId id;
  Contrast contrast;
  int width;  // of each of its columns
};
constexpr int kApproachWidth = 13;
constexpr Group kGroups[] = {
    {FieldId::kCapacity, Contrast::kPercent, 9},
    {FieldId::kSaturation, Contrast::kDifference, 8},
    {FieldId::kControlDelay, Contrast::kDifference, 8},
    {FieldId::kLevelOfService, Contrast::kNone, 6},
    {FieldId::kQueue95, Contrast::kDifference, 8},
};
// The methods' short names, the same in every language.
constexpr const char* kSubtitles[] = {"FHWA", "HCM 7", "HCM-FHWA"};

int ColumnsOf(const Group& group) { return group.contrast == Contrast::kNone ? 2 : 3; }

// Each group's column width: a title longer than its columns widens them.
std::vector<int> GroupWidths() {
  std::vector<int> widths;
  for (const Group& group : kGroups) {
    const int needed = ShownWidth(Say(*FieldOf(group.id).groupTitle)) + 1;
    widths.push_back(std::max(group.width, (needed + ColumnsOf(group) - 1) / ColumnsOf(group)));
  }
  return widths;
}

void WriteHeader(std::ostream& out) {
  const std::vector<int> widths = GroupWidths();
  std::string titles = AlignLeft("", ApproachColumnWidth(kApproachWidth));
  std::string subtitles =
      AlignLeft(Say(Text::kColumnApproach), ApproachColumnWidth(kApproachWidth));
  for (std::size_t g = 0; g < std::size(kGroups); ++g) {
    titles +=
        AlignRight(Say(*FieldOf(kGroups[g].id).groupTitle), widths[g] * ColumnsOf(kGroups[g]));
    for (int c = 0; c < ColumnsOf(kGroups[g]); ++c)
      subtitles += AlignRight(kSubtitles[c], widths[g]);
  }
  out << TrimmedRight(titles) << '\n' << TrimmedRight(subtitles) << '\n';
}

// How HCM's figure differs from FHWA's, as `contrast` says.
std::optional<double> Contrasted(Contrast contrast, const std::optional<double>& fhwa,
                                 const std::optional<double>& hcm7) {
  return contrast == Contrast::kPercent ? RelativeDifference(fhwa, hcm7) : Difference(fhwa, hcm7);
}

void WriteRow(std::ostream& out, int a, const ApproachResult& fhwa, const ApproachResult& hcm7) {
  const std::vector<int> widths = GroupWidths();
  std::string line = AlignLeft(ApproachName(a), ApproachColumnWidth(kApproachWidth));
  for (std::size_t g = 0; g < std::size(kGroups); ++g) {
    const Group& group = kGroups[g];
    const FieldValue f = ValueOf(group.id, fhwa);
    const FieldValue h = ValueOf(group.id, hcm7);
    std::string texts[] = {FieldCell(group.id, f), FieldCell(group.id, h), ""};
    if (group.contrast == Contrast::kDifference) {
      texts[2] =
          SignedText(Contrasted(group.contrast, f.number, h.number), FieldOf(group.id).decimals);
    } else if (group.contrast == Contrast::kPercent) {
      const std::optional<double> percent = Contrasted(group.contrast, f.number, h.number);
      texts[2] = percent ? SignedText(percent, FieldOf(FieldId::kCapacityPercent).decimals) + "%"
                         : std::string(kUndefinedMark);
    }
    for (int c = 0; c < ColumnsOf(group); ++c) line += AlignRight(texts[c], widths[g]);
  }
  std::string reasons;
  if (!fhwa.undefinedReason.empty()) {
    reasons += std::string("   ") + kSubtitles[0] + ": " + ReasonText(fhwa.undefinedReason);
  }
  if (!hcm7.undefinedReason.empty()) {
    reasons += std::string("   ") + kSubtitles[1] + ": " + ReasonText(hcm7.undefinedReason);
  }
  out << TrimmedRight(line + reasons) << '\n';
}

// An approach's keys in JSON, by each method, and how HCM's differ.
constexpr FieldId kMethodApproachJson[] = {
    FieldId::kCapacity,       FieldId::kSaturation, FieldId::kControlDelay,
    FieldId::kLevelOfService, FieldId::kQueue95,    FieldId::kUndefinedReason,
};
struct ContrastedFigure {
  FieldId id;
  Contrast contrast;
};
constexpr ContrastedFigure kApproachDifferenceJson[] = {
    {FieldId::kCapacity, Contrast::kDifference},   {FieldId::kCapacity, Contrast::kPercent},
    {FieldId::kSaturation, Contrast::kDifference}, {FieldId::kControlDelay, Contrast::kDifference},
    {FieldId::kQueue95, Contrast::kDifference},
};
constexpr FieldId kIntersectionJson[] = {FieldId::kIntersectionDelay,
                                         FieldId::kIntersectionLevelOfService};

// The key of a figure's contrast: its own, or the percent figure's.
const char* ContrastKey(const ContrastedFigure& contrasted) {
  return contrasted.contrast == Contrast::kPercent ? FieldOf(FieldId::kCapacityPercent).key
                                                   : FieldOf(contrasted.id).key;
}

const auto kNoList = [](FieldId) { return Json(); };

Json MethodApproach(const ApproachResult& approach) {
  Json item;
  AddFieldsJson(item, kMethodApproachJson, approach, kNoList);
  return item;
}

Json ApproachDifference(const ApproachResult& fhwa, const ApproachResult& hcm7) {
  Json item;
  for (const ContrastedFigure& contrasted : kApproachDifferenceJson) {
    item[ContrastKey(contrasted)] =
        JsonNumber(Contrasted(contrasted.contrast, ValueOf(contrasted.id, fhwa).number,
                              ValueOf(contrasted.id, hcm7).number));
  }
  return item;
}

Json Intersection(const ScenarioResult& result) {
  Json item;
  AddFieldsJson(item, kIntersectionJson, result, kNoList);
  return item;
}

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

// A figure of the approach or of its scenario, as its scope says.
FieldValue CompareValue(FieldId id, const ScenarioResult& result, int a) {
  return FieldOf(id).scope == FieldScope::kScenario ? ValueOf(id, result)
                                                    : ValueOf(id, result.approaches[a]);
}

}  // namespace

void WriteCompareTable(std::ostream& out, const IntersectionInput& intersection,
                       const std::vector<ScenarioResult>& fhwa,
                       const std::vector<ScenarioResult>& hcm7) {
  for (std::size_t s = 0; s < fhwa.size() && s < hcm7.size(); ++s) {
    if (s > 0) out << '\n';
    out << Say(Text::kCompareHeading, {ScenarioDescription(intersection, fhwa[s])}) << "\n\n";
    WriteHeader(out);
    for (int a = 0; a < kApproaches; ++a) {
      WriteRow(out, a, fhwa[s].approaches[a], hcm7[s].approaches[a]);
    }
    out << '\n'
        << Say(Text::kCompareIntersection,
               {FieldCell(FieldId::kIntersectionDelay,
                          ValueOf(FieldId::kIntersectionDelay, fhwa[s])),
                FieldCell(FieldId::kIntersectionDelay,
                          ValueOf(FieldId::kIntersectionDelay, hcm7[s])),
                SignedText(Difference(fhwa[s].intersectionDelay, hcm7[s].intersectionDelay),
                           FieldOf(FieldId::kIntersectionDelay).decimals),
                fhwa[s].levelOfService, hcm7[s].levelOfService})
        << '\n';
    if (const std::string line = WarningsLine(fhwa[s]); !line.empty()) out << line << '\n';
  }
  bool first = true;
  for (const Method method : kMethods) {
    const std::string line = LeftOutLine(intersection, method);
    if (line.empty()) continue;
    out << (first ? "\n" : "") << line << '\n';
    first = false;
  }
}

void WriteCompareJson(std::ostream& out, const IntersectionInput& intersection,
                      const std::vector<ScenarioResult>& fhwa,
                      const std::vector<ScenarioResult>& hcm7) {
  out << CompareJsonDocument(intersection, fhwa, hcm7).dump(2) << '\n';
}

Json CompareJsonDocument(const IntersectionInput& intersection,
                         const std::vector<ScenarioResult>& fhwa,
                         const std::vector<ScenarioResult>& hcm7) {
  Json document = IntersectionJson(intersection);
  document["methods"] = Json::array();
  Json leftOut = Json::object();
  for (const Method method : kMethods) {
    document["methods"].push_back(MethodName(method));
    leftOut[MethodName(method)] = LeftOutJson(intersection, method);
  }
  document["left_out"] = leftOut;
  document["scenarios"] = Json::array();
  for (std::size_t s = 0; s < fhwa.size() && s < hcm7.size(); ++s) {
    Json scenario;
    scenario["name"] = fhwa[s].name;
    Json approaches = Json::object();
    for (int a = 0; a < kApproaches; ++a) {
      const ApproachResult& f = fhwa[s].approaches[a];
      const ApproachResult& h = hcm7[s].approaches[a];
      Json item;
      item["fhwa"] = MethodApproach(f);
      item["hcm7"] = MethodApproach(h);
      item["difference"] = ApproachDifference(f, h);
      approaches[kApproachNames[a]] = item;
    }
    scenario["approaches"] = approaches;
    Json whole;
    whole["fhwa"] = Intersection(fhwa[s]);
    whole["hcm7"] = Intersection(hcm7[s]);
    whole["difference"] = {
        {FieldOf(FieldId::kIntersectionDelay).key,
         JsonNumber(Difference(fhwa[s].intersectionDelay, hcm7[s].intersectionDelay))}};
    scenario["intersection"] = whole;
    scenario["warnings"] = WarningsJson(fhwa[s]);
    document["scenarios"].push_back(scenario);
  }
  return document;
}

void WriteCompareCsv(std::ostream& out, const std::vector<ComparedFile>& files) {
  std::vector<std::string> header = {"file", "intersection number", "intersection name", "scenario",
                                     "approach"};
  for (const CompareCsvColumn& column : kCompareCsvColumns) {
    if (!column.contrast) {
      for (const Method method : kMethods) {
        header.push_back(std::string(MethodTitle(method)) + " " + CsvHeader(FieldOf(column.id)));
      }
    } else {
      const FieldId named =
          *column.contrast == Contrast::kPercent ? FieldId::kCapacityPercent : column.id;
      header.push_back(CsvHeader(FieldOf(named), kSubtitles[2]));
    }
  }
  WriteCsvRecord(out, header);
  for (const ComparedFile& file : files) {
    if (!file.evaluated) continue;
    for (std::size_t s = 0; s < file.fhwa.size() && s < file.hcm7.size(); ++s) {
      const ScenarioResult& fhwa = file.fhwa[s];
      const ScenarioResult& hcm7 = file.hcm7[s];
      for (int a = 0; a < kApproaches; ++a) {
        std::vector<std::string> row = {file.fileName, std::to_string(file.intersection.number),
                                        file.intersection.name, fhwa.name, kApproachNames[a]};
        for (const CompareCsvColumn& column : kCompareCsvColumns) {
          const FieldValue f = CompareValue(column.id, fhwa, a);
          const FieldValue h = CompareValue(column.id, hcm7, a);
          if (!column.contrast) {
            row.push_back(FieldCsv(column.id, f));
            row.push_back(FieldCsv(column.id, h));
          } else {
            row.push_back(CsvNumber(Contrasted(*column.contrast, f.number, h.number)));
          }
        }
        WriteCsvRecord(out, row);
      }
    }
  }
}

}  // namespace gyrocap::tool
