#include "output/table.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "messages/texts.h"
#include "methods/method_table.h"
#include "results/result_fields.h"
#include "text/compare_figures.h"
#include "text/field_text.h"
#include "text/headings.h"
#include "text/text.h"

namespace gyrocap::tool {
namespace {

struct Group {
  FieldId id;
  std::optional<Contrast> contrast;  // none: each method's figure alone
  int width;                         // of each of its columns
  // After the difference, for each method that goes lane by lane, the lane
  // the figure is of (its critical lane).
  bool lanes = false;
};
constexpr int kApproachWidth = 13;
constexpr Group kGroups[] = {
    {FieldId::kCapacity, Contrast::kPercent, 9},
    {FieldId::kSaturation, Contrast::kDifference, 8, true},
    {FieldId::kControlDelay, Contrast::kDifference, 8},
    {FieldId::kLevelOfService, std::nullopt, 6},
    {FieldId::kQueue95, Contrast::kDifference, 8},
};
// The methods' titles and their difference's, the same in every language.
std::vector<std::string> Subtitles(const MethodPair& methods) {
  return {methods.first->title, methods.second->title, DifferenceTitle(methods)};
}

// The methods of the pair that go lane by lane, in order.
std::vector<const MethodAdapter*> LaneMethods(const MethodPair& methods) {
  std::vector<const MethodAdapter*> lanes;
  for (const MethodAdapter* method : {methods.first, methods.second}) {
    if (method->lanes) lanes.push_back(method);
  }
  return lanes;
}

// The figures' columns of a group, and its lane columns after them.
int FigureColumnsOf(const Group& group) { return group.contrast ? 3 : 2; }
int LaneColumnsOf(const Group& group, const MethodPair& methods) {
  return group.lanes ? static_cast<int>(LaneMethods(methods).size()) : 0;
}

// A lane column's width: its heading's or its longest lane name's.
int LaneColumnWidth() {
  int width = 0;
  for (const Text lane : {Text::kCompareLaneColumn, Text::kLaneEntry, Text::kLaneLeft,
                          Text::kLaneRight, Text::kLaneBypass}) {
    width = std::max(width, ShownWidth(Say(lane)) + 1);
  }
  return width;
}

// A group's title: its figure's, or, where a method's figure is of its
// critical lane, the figure's and that method's: "v/c (HCM 7: critical
// lane)".
std::string GroupTitle(const Group& group, const MethodPair& methods) {
  const std::string title = Say(*FieldOf(group.id).groupTitle);
  if (!group.lanes) return title;
  std::string laneTitles;
  for (const MethodAdapter* method : LaneMethods(methods)) {
    laneTitles += (laneTitles.empty() ? "" : ", ") + std::string(method->title);
  }
  if (laneTitles.empty()) return title;
  return Say(Text::kCompareCriticalLaneTitle, {title, laneTitles});
}

// Each group's figure column width: a title longer than its columns widens
// them.
std::vector<int> GroupWidths(const MethodPair& methods) {
  std::vector<int> widths;
  for (const Group& group : kGroups) {
    const int columns = FigureColumnsOf(group);
    const int needed = ShownWidth(GroupTitle(group, methods)) + 1 -
                       LaneColumnsOf(group, methods) * LaneColumnWidth();
    widths.push_back(std::max(group.width, (needed + columns - 1) / columns));
  }
  return widths;
}

void WriteHeader(std::ostream& out, const MethodPair& methods) {
  const std::vector<std::string> subtitleTexts = Subtitles(methods);
  const std::vector<int> widths = GroupWidths(methods);
  std::string titles = AlignLeft("", ApproachColumnWidth(kApproachWidth));
  std::string subtitles =
      AlignLeft(Say(Text::kColumnApproach), ApproachColumnWidth(kApproachWidth));
  for (std::size_t g = 0; g < std::size(kGroups); ++g) {
    const Group& group = kGroups[g];
    const int lanes = LaneColumnsOf(group, methods);
    titles += AlignRight(GroupTitle(group, methods),
                         widths[g] * FigureColumnsOf(group) + lanes * LaneColumnWidth());
    for (int c = 0; c < FigureColumnsOf(group); ++c) {
      subtitles += AlignRight(subtitleTexts[c], widths[g]);
    }
    for (int c = 0; c < lanes; ++c) {
      subtitles += AlignRight(Say(Text::kCompareLaneColumn), LaneColumnWidth());
    }
  }
  out << TrimmedRight(titles) << '\n' << TrimmedRight(subtitles) << '\n';
}

// The lane an approach's v/c is of, for people; the undefined mark where
// it has none.
std::string CriticalLaneText(const ApproachResult& approach) {
  const LaneResult* lane = CriticalLane(approach);
  return lane != nullptr ? LaneText(lane->lane) : std::string(kUndefinedMark);
}

// `fhwa` and `hcm7` stand for the first and the second method.
void WriteRow(std::ostream& out, const MethodPair& methods, int a, const ApproachResult& fhwa,
              const ApproachResult& hcm7) {
  const std::vector<int> widths = GroupWidths(methods);
  std::string line = AlignLeft(ApproachName(a), ApproachColumnWidth(kApproachWidth));
  for (std::size_t g = 0; g < std::size(kGroups); ++g) {
    const Group& group = kGroups[g];
    const FieldValue f = ValueOf(group.id, fhwa);
    const FieldValue h = ValueOf(group.id, hcm7);
    std::string texts[] = {FieldText(group.id, f), FieldText(group.id, h), ""};
    if (group.contrast == Contrast::kDifference) {
      texts[2] =
          SignedText(Contrasted(*group.contrast, f.number, h.number), FieldOf(group.id).decimals);
    } else if (group.contrast == Contrast::kPercent) {
      const std::optional<double> percent = Contrasted(*group.contrast, f.number, h.number);
      texts[2] = percent ? SignedText(percent, FieldOf(FieldId::kCapacityPercent).decimals) + "%"
                         : std::string(kUndefinedMark);
    }
    for (int c = 0; c < FigureColumnsOf(group); ++c) line += AlignRight(texts[c], widths[g]);
    if (!group.lanes) continue;
    for (const auto& [method, approach] :
         {std::pair{methods.first, &fhwa}, std::pair{methods.second, &hcm7}}) {
      if (method->lanes) line += AlignRight(CriticalLaneText(*approach), LaneColumnWidth());
    }
  }
  // Each method's marks: why it did not evaluate the approach, or that it
  // finds it without or over capacity.
  std::string remarks;
  for (const auto& [method, approach] :
       {std::pair{methods.first, &fhwa}, std::pair{methods.second, &hcm7}}) {
    const std::string remark = ApproachRemark(*approach);
    if (!remark.empty()) remarks += std::string("   ") + method->title + ": " + remark;
  }
  out << TrimmedRight(line + remarks) << '\n';
}

}  // namespace

void WriteCompareTable(std::ostream& out, const IntersectionInput& intersection,
                       const std::vector<ScenarioResult>& fhwa,
                       const std::vector<ScenarioResult>& hcm7) {
  const MethodPair methods{&MethodOfResults(fhwa), &MethodOfResults(hcm7)};
  const std::string firstTitle = methods.first->title;
  const std::string secondTitle = methods.second->title;
  // What either method leaves out comes first: a figure of one side may
  // rest on an input the other does not read (the peak hour factor).
  bool leftOut = false;
  for (const MethodAdapter* entry : {methods.first, methods.second}) {
    const std::string line = LeftOutLine(intersection, entry->id);
    if (line.empty()) continue;
    out << line << '\n';
    leftOut = true;
  }
  if (leftOut) out << '\n';
  for (std::size_t s = 0; s < fhwa.size() && s < hcm7.size(); ++s) {
    if (s > 0) out << '\n';
    out << Say(Text::kCompareHeading,
               {firstTitle, secondTitle, ScenarioDescription(intersection, fhwa[s])})
        << "\n\n";
    WriteHeader(out, methods);
    for (int a = 0; a < kApproachCount; ++a) {
      WriteRow(out, methods, a, fhwa[s].approaches[a], hcm7[s].approaches[a]);
    }
    out << '\n'
        << Say(Text::kCompareIntersection,
               {firstTitle,
                FieldText(FieldId::kIntersectionDelay,
                          ValueOf(FieldId::kIntersectionDelay, fhwa[s])),
                secondTitle,
                FieldText(FieldId::kIntersectionDelay,
                          ValueOf(FieldId::kIntersectionDelay, hcm7[s])),
                DifferenceTitle(methods),
                SignedText(Difference(fhwa[s].intersectionDelay, hcm7[s].intersectionDelay),
                           FieldOf(FieldId::kIntersectionDelay).decimals),
                firstTitle, LevelText(fhwa[s].levelOfService), secondTitle,
                LevelText(hcm7[s].levelOfService)})
        << '\n';
    if (const std::string line = WarningsLine(WarnedResult(fhwa[s], hcm7[s])); !line.empty()) {
      out << line << '\n';
    }
  }
}

}  // namespace gyrocap::tool
