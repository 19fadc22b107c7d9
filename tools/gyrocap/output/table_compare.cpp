#include "output/table.h"

#include <algorithm>
#include <optional>
#include <string>

#include "messages/texts.h"
#include "methods/method_table.h"
#include "text/compare_figures.h"
#include "text/headings.h"
#include "text/text.h"

namespace gyrocap::tool {
namespace {

struct Group {
  Text title;
  int width;  // of each of its columns
  int columns;
};
constexpr int kApproachWidth = 13;
constexpr Group kGroups[] = {
    {Text::kCompareCapacity, 9, 3}, {Text::kCompareSaturation, 8, 3}, {Text::kCompareDelay, 8, 3},
    {Text::kCompareLos, 6, 2},      {Text::kCompareQueue, 8, 3},
};
// The methods' titles and their difference's, the same in every language.
std::vector<std::string> Subtitles(const MethodPair& methods) {
  return {methods.first->title, methods.second->title, DifferenceTitle(methods)};
}

// Each group's column width: a title longer than its columns widens them.
std::vector<int> GroupWidths() {
  std::vector<int> widths;
  for (const Group& group : kGroups) {
    const int needed = ShownWidth(Say(group.title)) + 1;
    widths.push_back(std::max(group.width, (needed + group.columns - 1) / group.columns));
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
    titles += AlignRight(Say(kGroups[g].title), widths[g] * kGroups[g].columns);
    for (int c = 0; c < kGroups[g].columns; ++c) {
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
  const std::optional<double> capacityPercent = RelativeDifference(fhwa.capacity, hcm7.capacity);
  const std::string texts[] = {
      ResultText(fhwa.capacity, 1),
      ResultText(hcm7.capacity, 1),
      capacityPercent ? SignedText(capacityPercent, 1) + "%" : std::string(kUndefinedMark),
      ResultText(fhwa.saturation, 3),
      ResultText(hcm7.saturation, 3),
      SignedText(Difference(fhwa.saturation, hcm7.saturation), 3),
      ResultText(fhwa.controlDelay, 1),
      ResultText(hcm7.controlDelay, 1),
      SignedText(Difference(fhwa.controlDelay, hcm7.controlDelay), 1),
      LevelShown(fhwa.levelOfService),
      LevelShown(hcm7.levelOfService),
      ResultText(fhwa.queue95, 1),
      ResultText(hcm7.queue95, 1),
      SignedText(Difference(fhwa.queue95, hcm7.queue95), 1),
  };
  std::size_t k = 0;
  for (std::size_t g = 0; g < std::size(kGroups); ++g) {
    for (int c = 0; c < kGroups[g].columns; ++c) line += AlignRight(texts[k++], widths[g]);
  }
  std::string reasons;
  if (!fhwa.undefinedReason.empty()) {
    reasons += std::string("   ") + methods.first->title + ": " + ReasonText(fhwa.undefinedReason);
  }
  if (!hcm7.undefinedReason.empty()) {
    reasons += std::string("   ") + methods.second->title + ": " + ReasonText(hcm7.undefinedReason);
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
               {firstTitle, ResultText(fhwa[s].intersectionDelay, 1), secondTitle,
                ResultText(hcm7[s].intersectionDelay, 1), DifferenceTitle(methods),
                SignedText(Difference(fhwa[s].intersectionDelay, hcm7[s].intersectionDelay), 1),
                firstTitle, fhwa[s].levelOfService, secondTitle, hcm7[s].levelOfService})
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
