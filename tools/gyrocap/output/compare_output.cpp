/*
 * Sets the results of two methods side by side as a text table, a JSON document or CSV records.
 * The three writers pair scenarios by index and approaches by number, so both result lists must be
 * in the same order; where one list is longer, its surplus scenarios are left out. Figures are
 * taken from the results as they stand, and the differences come from Difference and
 * RelativeDifference, called with the FHWA value first to suit columns labelled HCM-FHWA. The
 * table rounds its figures, whereas JSON and CSV pass them on unrounded.
 */
#include "output/compare_output.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "messages/texts.h"
#include "methods/method_table.h"
#include "output/batch_output.h"
#include "output/compare_figures.h"
#include "output/output.h"
#include "output/text.h"

namespace gyrocap::tool {
namespace {

using Json = nlohmann::ordered_json;

// One titled block of the table. `columns` also picks the subtitles, taken from the front of
// kSubtitles: 3 gives both methods and their difference, 2 the methods alone, as for level of
// service, which has no numeric difference.
struct Group {
  Text title;
  int width;  // of each of its columns
  int columns;
};
constexpr int kApproachWidth = 13;
// The order and the column counts here must match the texts in WriteRow: 3 + 3 + 3 + 2 + 3 = 14
// cells. A group added, moved or resized needs the same change there.
constexpr Group kGroups[] = {
    {Text::kCompareCapacity, 9, 3}, {Text::kCompareSaturation, 8, 3}, {Text::kCompareDelay, 8, 3},
    {Text::kCompareLos, 6, 2},      {Text::kCompareQueue, 8, 3},
};
// The methods' short names, the same in every language.
constexpr const char* kSubtitles[] = {"FHWA", "HCM 7", "HCM-FHWA"};

// Each group's column width: a title longer than its columns widens them.
std::vector<int> GroupWidths() {
  std::vector<int> widths;
  for (const Group& group : kGroups) {
    // The extra 1 keeps at least one blank before a right-aligned title, so that neighbouring
    // titles don't run together.
    const int needed = ShownWidth(Say(group.title)) + 1;
    // Division rounded up, so that the columns together hold the title. A title 30 wide over three
    // columns needs 31: (31 + 2) / 3 = 11 each, 33 in all, in place of the group's own 9.
    widths.push_back(std::max(group.width, (needed + group.columns - 1) / group.columns));
  }
  return widths;
}

// Takes its widths from GroupWidths, as WriteRow does, so that headings and figures line up in
// whatever language the titles are shown.
void WriteHeader(std::ostream& out) {
  const std::vector<int> widths = GroupWidths();
  std::string titles = AlignLeft("", ApproachColumnWidth(kApproachWidth));
  std::string subtitles =
      AlignLeft(Say(Text::kColumnApproach), ApproachColumnWidth(kApproachWidth));
  for (std::size_t g = 0; g < std::size(kGroups); ++g) {
    // A title spans its whole group, while a subtitle fills one column; both lines therefore
    // advance by the same width per group.
    titles += AlignRight(Say(kGroups[g].title), widths[g] * kGroups[g].columns);
    for (int c = 0; c < kGroups[g].columns; ++c) subtitles += AlignRight(kSubtitles[c], widths[g]);
  }
  out << TrimmedRight(titles) << '\n' << TrimmedRight(subtitles) << '\n';
}

void WriteRow(std::ostream& out, int a, const ApproachResult& fhwa, const ApproachResult& hcm7) {
  const std::vector<int> widths = GroupWidths();
  std::string line = AlignLeft(ApproachName(a), ApproachColumnWidth(kApproachWidth));
  // Empty when there is no percentage to show; the cell then gets the undefined mark alone,
  // without a percent sign after it.
  const std::optional<double> capacityPercent = RelativeDifference(fhwa.capacity, hcm7.capacity);
  // Listed in the order of kGroups: within a group FHWA, HCM 7, then the difference, with the
  // capacity difference as a percentage rather than in PCE/h.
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
  // Runs on across the groups instead of restarting: level of service begins at index 9 and the
  // queue at 11. The column counts must not add up to more than the texts, or this reads past the
  // array.
  std::size_t k = 0;
  for (std::size_t g = 0; g < std::size(kGroups); ++g) {
    for (int c = 0; c < kGroups[g].columns; ++c) line += AlignRight(texts[k++], widths[g]);
  }
  // The reasons follow the last column as free text, so their length does not disturb the
  // alignment. Each is headed by its method's subtitle, since either method or both may have one.
  std::string reasons;
  if (!fhwa.undefinedReason.empty()) {
    reasons += std::string("   ") + kSubtitles[0] + ": " + ReasonText(fhwa.undefinedReason);
  }
  if (!hcm7.undefinedReason.empty()) {
    reasons += std::string("   ") + kSubtitles[1] + ": " + ReasonText(hcm7.undefinedReason);
  }
  out << TrimmedRight(line + reasons) << '\n';
}

Json Number(const std::optional<double>& value) { return JsonNumber(value); }

// Json is the ordered type, so the keys appear in the document in the order they are assigned
// here.
Json MethodApproach(const ApproachResult& approach) {
  Json item;
  item["capacity"] = Number(approach.capacity);
  item["v_c"] = Number(approach.saturation);
  item["control_delay"] = Number(approach.controlDelay);
  item["level_of_service"] = JsonText(LevelText(approach.levelOfService));
  item["queue_95"] = Number(approach.queue95);
  item["undefined_reason"] = JsonText(approach.undefinedReason);
  return item;
}

// Has the numeric keys of MethodApproach plus a percentage for capacity; level of service is
// absent because it is a grade, not a number to subtract.
Json ApproachDifference(const ApproachResult& fhwa, const ApproachResult& hcm7) {
  Json item;
  item["capacity"] = Number(Difference(fhwa.capacity, hcm7.capacity));
  item["capacity_percent"] = Number(RelativeDifference(fhwa.capacity, hcm7.capacity));
  item["v_c"] = Number(Difference(fhwa.saturation, hcm7.saturation));
  item["control_delay"] = Number(Difference(fhwa.controlDelay, hcm7.controlDelay));
  item["queue_95"] = Number(Difference(fhwa.queue95, hcm7.queue95));
  return item;
}

// The scenario's level of service goes in as it stands, unlike an approach's, which passes through
// LevelText and JsonText.
Json Intersection(const ScenarioResult& result) {
  Json item;
  item["intersection_delay"] = Number(result.intersectionDelay);
  item["level_of_service"] = result.levelOfService;
  return item;
}

}  // namespace

void WriteCompareTable(std::ostream& out, const IntersectionInput& intersection,
                       const std::vector<ScenarioResult>& fhwa,
                       const std::vector<ScenarioResult>& hcm7) {
  // Stops at the shorter list, so neither index can run past its end.
  for (std::size_t s = 0; s < fhwa.size() && s < hcm7.size(); ++s) {
    if (s > 0) out << '\n';
    out << Say(Text::kCompareHeading, {ScenarioDescription(intersection, fhwa[s])}) << "\n\n";
    WriteHeader(out);
    for (int a = 0; a < kApproaches; ++a) {
      WriteRow(out, a, fhwa[s].approaches[a], hcm7[s].approaches[a]);
    }
    out << '\n'
        << Say(Text::kCompareIntersection,
               {ResultText(fhwa[s].intersectionDelay, 1), ResultText(hcm7[s].intersectionDelay, 1),
                SignedText(Difference(fhwa[s].intersectionDelay, hcm7[s].intersectionDelay), 1),
                fhwa[s].levelOfService, hcm7[s].levelOfService})
        << '\n';
    // The warnings are taken from the FHWA result alone, so a scenario shows them once rather than
    // once per method.
    if (const std::string line = WarningsLine(fhwa[s]); !line.empty()) out << line << '\n';
  }
  // What a method leaves out depends on the intersection, not the scenario, so these lines come
  // once, after the last table. The flag puts a blank line before the first line actually written;
  // when no method has one, nothing is added.
  bool first = true;
  for (const MethodAdapter& entry : MethodTable()) {
    const Method method = entry.id;
    const std::string line = LeftOutLine(intersection, method);
    if (line.empty()) continue;
    out << (first ? "\n" : "") << line << '\n';
    first = false;
  }
}

void WriteCompareJson(std::ostream& out, const IntersectionInput& intersection,
                      const std::vector<ScenarioResult>& fhwa,
                      const std::vector<ScenarioResult>& hcm7) {
  // dump builds the whole text before any of it is written. With its default settings it throws on
  // a string that is not valid UTF-8, in which case the stream has received nothing.
  out << CompareJsonDocument(intersection, fhwa, hcm7).dump(2) << '\n';
}

Json CompareJsonDocument(const IntersectionInput& intersection,
                         const std::vector<ScenarioResult>& fhwa,
                         const std::vector<ScenarioResult>& hcm7) {
  Json document = IntersectionJson(intersection);
  // Created as an array so that an empty list is written as [] and not null; the same holds for
  // the scenarios below.
  document["methods"] = Json::array();
  Json leftOut = Json::object();
  for (const MethodAdapter& entry : MethodTable()) {
    const Method method = entry.id;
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
      // Approaches are keyed by name, not listed by position, so a reader looks them up without
      // knowing their order.
      approaches[kApproachNames[a]] = item;
    }
    scenario["approaches"] = approaches;
    Json whole;
    whole["fhwa"] = Intersection(fhwa[s]);
    whole["hcm7"] = Intersection(hcm7[s]);
    // The double braces make an object with one key; with a single pair the library would build a
    // two-element array instead.
    whole["difference"] = {{"intersection_delay", Number(Difference(fhwa[s].intersectionDelay,
                                                                    hcm7[s].intersectionDelay))}};
    scenario["intersection"] = whole;
    scenario["warnings"] = WarningsJson(fhwa[s]);
    document["scenarios"].push_back(scenario);
  }
  return document;
}

void WriteCompareCsv(std::ostream& out, const std::vector<ComparedFile>& files) {
  // Tied to the fields of the records below by position alone: 27 names, 27 fields. A column must
  // be added or moved in both lists.
  constexpr const char* kHeader[] = {
      "file",
      "intersection number",
      "intersection name",
      "scenario",
      "approach",
      "FHWA capacity (PCE/h)",
      "HCM 7 capacity (PCE/h)",
      "capacity HCM-FHWA (PCE/h)",
      "capacity HCM-FHWA (%)",
      "FHWA v/c",
      "HCM 7 v/c",
      "v/c HCM-FHWA",
      "FHWA control delay (s/veh)",
      "HCM 7 control delay (s/veh)",
      "control delay HCM-FHWA (s/veh)",
      "FHWA level of service",
      "HCM 7 level of service",
      "FHWA 95th-percentile queue (veh)",
      "HCM 7 95th-percentile queue (veh)",
      "95th-percentile queue HCM-FHWA (veh)",
      "FHWA not evaluated because",
      "HCM 7 not evaluated because",
      "FHWA intersection control delay (s/veh)",
      "HCM 7 intersection control delay (s/veh)",
      "intersection control delay HCM-FHWA (s/veh)",
      "FHWA intersection level of service",
      "HCM 7 intersection level of service",
  };
  // Written before any file is looked at, so a run in which none was evaluated still gives a
  // header row.
  WriteCsvRecord(out, std::vector<std::string>(std::begin(kHeader), std::end(kHeader)));
  for (const ComparedFile& file : files) {
    if (!file.evaluated) continue;
    for (std::size_t s = 0; s < file.fhwa.size() && s < file.hcm7.size(); ++s) {
      const ScenarioResult& fhwa = file.fhwa[s];
      const ScenarioResult& hcm7 = file.hcm7[s];
      for (int a = 0; a < kApproaches; ++a) {
        const ApproachResult& f = fhwa.approaches[a];
        const ApproachResult& h = hcm7.approaches[a];
        // Undefined figures become empty fields. A negative difference such as -52.3 stays a plain
        // number, because the field writer recognises it as one, while a name beginning with "-"
        // gets an apostrophe. The intersection's own figures repeat on each of its approach rows,
        // so they must not be summed over rows. The reasons are written as stored, not through
        // ReasonText as in the table.
        WriteCsvRecord(out, {file.fileName,
                             std::to_string(file.intersection.number),
                             file.intersection.name,
                             fhwa.name,
                             kApproachNames[a],
                             CsvNumber(f.capacity),
                             CsvNumber(h.capacity),
                             CsvNumber(Difference(f.capacity, h.capacity)),
                             CsvNumber(RelativeDifference(f.capacity, h.capacity)),
                             CsvNumber(f.saturation),
                             CsvNumber(h.saturation),
                             CsvNumber(Difference(f.saturation, h.saturation)),
                             CsvNumber(f.controlDelay),
                             CsvNumber(h.controlDelay),
                             CsvNumber(Difference(f.controlDelay, h.controlDelay)),
                             LevelText(f.levelOfService),
                             LevelText(h.levelOfService),
                             CsvNumber(f.queue95),
                             CsvNumber(h.queue95),
                             CsvNumber(Difference(f.queue95, h.queue95)),
                             f.undefinedReason,
                             h.undefinedReason,
                             CsvNumber(fhwa.intersectionDelay),
                             CsvNumber(hcm7.intersectionDelay),
                             CsvNumber(Difference(fhwa.intersectionDelay, hcm7.intersectionDelay)),
                             fhwa.levelOfService,
                             hcm7.levelOfService});
      }
    }
  }
}

}  // namespace gyrocap::tool
