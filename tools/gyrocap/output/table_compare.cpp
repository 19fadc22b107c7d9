#include "output/table.h"

#include <algorithm>
#include <optional>
#include <string>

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
};
constexpr int kApproachWidth = 13;
constexpr Group kGroups[] = {
    {FieldId::kCapacity, Contrast::kPercent, 9},
    {FieldId::kSaturation, Contrast::kDifference, 8},
    {FieldId::kControlDelay, Contrast::kDifference, 8},
    {FieldId::kLevelOfService, std::nullopt, 6},
    {FieldId::kQueue95, Contrast::kDifference, 8},
};
// The methods' titles and their difference's, the same in every language.
std::vector<std::string> Subtitles(const MethodPair& methods) {
  return {methods.first->title, methods.second->title, DifferenceTitle(methods)};
}

int ColumnsOf(const Group& group) { return group.contrast ? 3 : 2; }

// Each group's column width: a title longer than its columns widens them.
std::vector<int> GroupWidths() {
  std::vector<int> widths;
  for (const Group& group : kGroups) {
    const int needed = ShownWidth(Say(*FieldOf(group.id).groupTitle)) + 1;
    widths.push_back(std::max(group.width, (needed + ColumnsOf(group) - 1) / ColumnsOf(group)));
  }
  return widths;
}

void WriteHeader(std::ostream& out, const MethodPair& methods) {
  const std::vector<std::string> subtitleTexts = Subtitles(methods);
  const std::vector<int> widths = GroupWidths();
  std::string titles = AlignLeft("", ApproachColumnWidth(kApproachWidth));
  std::string subtitles =
      AlignLeft(Say(Text::kColumnApproach), ApproachColumnWidth(kApproachWidth));
  for (std::size_t g = 0; g < std::size(kGroups); ++g) {
    titles +=
        AlignRight(Say(*FieldOf(kGroups[g].id).groupTitle), widths[g] * ColumnsOf(kGroups[g]));
    for (int c = 0; c < ColumnsOf(kGroups[g]); ++c) {
      subtitles += AlignRight(subtitleTexts[c], widths[g]);
    }
  }
  out << TrimmedRight(titles) << '\n' << TrimmedRight(subtitles) << '\n';
}

// `fhwa` and `hcm7` stand for the first and the second method.
void WriteRow(std::ostream& out, const MethodPair& methods, int a, const ApproachResult& fhwa,
              const ApproachResult& hcm7) {
  const std::vector<int> widths = GroupWidths();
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
    for (int c = 0; c < ColumnsOf(group); ++c) line += AlignRight(texts[c], widths[g]);
  }
  std::string reasons;
  if (!fhwa.evaluated()) {
    reasons += std::string("   ") + methods.first->title + ": " + ReasonText(fhwa.state);
  }
  if (!hcm7.evaluated()) {
    reasons += std::string("   ") + methods.second->title + ": " + ReasonText(hcm7.state);
  }
  out << TrimmedRight(line + reasons) << '\n';
}

}  // namespace

void WriteCompareTable(std::ostream& out, const IntersectionInput& intersection,
                       const std::vector<ScenarioResult>& fhwa,
                       const std::vector<ScenarioResult>& hcm7) {
  const MethodPair methods{&MethodOfResults(fhwa), &MethodOfResults(hcm7)};
  const std::string firstTitle = methods.first->title;
  const std::string secondTitle = methods.second->title;
  for (std::size_t s = 0; s < fhwa.size() && s < hcm7.size(); ++s) {
    if (s > 0) out << '\n';
    out << Say(Text::kCompareHeading,
               {firstTitle, secondTitle, ScenarioDescription(intersection, fhwa[s])})
        << "\n\n";
    WriteHeader(out, methods);
    for (int a = 0; a < kApproaches; ++a) {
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
  bool first = true;
  for (const MethodAdapter* entry : {methods.first, methods.second}) {
    const Method method = entry->id;
    const std::string line = LeftOutLine(intersection, method);
    if (line.empty()) continue;
    out << (first ? "\n" : "") << line << '\n';
    first = false;
  }
}

}  // namespace gyrocap::tool
