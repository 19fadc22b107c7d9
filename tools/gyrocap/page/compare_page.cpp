/*
 * Sets two methods' results for the same scenarios side by side on one HTML page.
 * HtmlCompareReport pairs the two lists by index and writes the head, one section per pair and the
 * tail into a single stream; a section holds the table, its remarks, the summary paragraphs and
 * the warnings, in that order. Page::Element escapes the text it gets, while Page::Line writes
 * markup as it stands, so whatever goes to Line has to be escaped beforehand. The column counts in
 * the table's head, body and foot are written by hand and must agree.
 */
#include <optional>
#include <sstream>
#include <utility>

#include "messages/texts.h"
#include "methods/method_table.h"
#include "page/cells.h"
#include "page/html_report.h"
#include "page/page_frame.h"
#include "results/result_fields.h"
#include "text/compare_figures.h"
#include "text/field_text.h"
#include "text/text.h"

namespace gyrocap::tool::html {
namespace {

// An absent difference is passed on as it is: SignedText decides what to show for it.
std::string DifferenceCell(const std::optional<double>& difference, int decimals) {
  return Cell(SignedText(difference, decimals), "number difference");
}

// What the methods say of the approach beyond the figures: why a method did
// not evaluate it, and which methods find it without or over capacity.
std::string CompareRemarks(const MethodPair& methods, const ApproachResult& fhwa,
                           const ApproachResult& hcm7) {
  // `parts` holds finished markup, the other two plain method titles that are escaped when joined.
  // A method lands in at most one of the three: with the first over capacity and the second not
  // evaluated, the second's reason comes first, then the over capacity mark with the first's
  // title.
  std::vector<std::string> parts;
  std::vector<std::string> noCapacity;
  std::vector<std::string> overCapacity;
  for (const auto& [method, approach] :
       {std::pair{methods.first->id, &fhwa}, std::pair{methods.second->id, &hcm7}}) {
    const std::string title = MethodTitle(method);
    if (!approach->evaluated()) {
      parts.push_back("<span class=\"not-evaluated\">" + Escape(title + ": ") +
                      SayHtml(Text::kHtmlNotEvaluated, {ReasonText(approach->state)}) + "</span>");
    } else if (HasNoCapacity(*approach)) {
      // Tested before over capacity, so an approach without capacity is named under that mark
      // alone.
      noCapacity.push_back(title);
    } else if (IsOverCapacity(*approach)) {
      overCapacity.push_back(title);
    }
  }
  if (!noCapacity.empty()) {
    parts.push_back("<span class=\"mark\">" + SayHtml(Text::kHtmlNoCapacity) +
                    "</span>: " + Escape(JoinNames(noCapacity)));
  }
  if (!overCapacity.empty()) {
    parts.push_back("<span class=\"mark\">" + SayHtml(Text::kHtmlOverCapacity) +
                    "</span>: " + Escape(JoinNames(overCapacity)));
  }
  return JoinNames(parts, "; ");
}

// The v/c's title: where a method's v/c is its critical lane's, it says so.
std::string SaturationTitle(const MethodPair& methods) {
  // The first method of the pair that goes lane by lane gives its name to the title; where neither
  // does, the plain title stands.
  const std::string title = Say(Text::kHtmlSaturation);
  for (const MethodAdapter* method : {methods.first, methods.second}) {
    if (method->lanes) return Say(Text::kCompareCriticalLaneTitle, {title, method->title});
  }
  return title;
}

// Both results must be of the same scenario: the caption takes its name from `fhwa`, and the rows
// pair the approaches by index. Next to the approach's name the table has 14 columns, in groups of
// 3, 3, 3, 2 and 3.
void WriteCompareTable(Page& page, const ScenarioResult& fhwa, const ScenarioResult& hcm7) {
  page.Line("<div class=\"table-wrap\" tabindex=\"0\"><table class=\"results compare\">");
  page.Element("caption", Say(Text::kHtmlCompareCaption, {fhwa.name}));
  const MethodPair methods{&MethodOf(fhwa.method), &MethodOf(hcm7.method)};
  const std::string fhwaTitle = methods.first->title;
  const std::string hcmTitle = methods.second->title;
  const auto group = [](const std::string& title, const std::string& unit, int columns) {
    std::string cell =
        "<th scope=\"colgroup\" colspan=\"" + std::to_string(columns) + "\">" + Escape(title);
    if (!unit.empty()) cell += "<span class=\"unit\">" + Escape(unit) + "</span>";
    return cell + "</th>";
  };
  // The approach's header spans both header rows, so the second row starts directly with the
  // methods' columns.
  page.Line("<thead><tr>" + HeaderCell(Say(Text::kHtmlApproach), "", "rowspan=\"2\"") +
            group(Say(Text::kHtmlCapacity), Say(Text::kUnitPcePerHour), 3) +
            group(SaturationTitle(methods), "", 3) +
            group(Say(Text::kHtmlControlDelay), Say(Text::kUnitSecondsPerVehicle), 3) +
            group(Say(Text::kHtmlLevelOfService), "", 2) +
            group(Say(Text::kHtmlQueue), Say(Text::kUnitVehicles), 3) + "</tr>");
  std::string second = "<tr>";
  // One pass per group of the row above, in its order. Group 3, the level of service, gets no
  // difference column, which makes 5 * 2 + 4 = 14 headers. Only the capacity's difference is
  // relative and carries the percent unit.
  for (int g = 0; g < 5; ++g) {
    second += HeaderCell(fhwaTitle, "", "class=\"method\"") +
              HeaderCell(hcmTitle, "", "class=\"method\"");
    const std::string difference = "class=\"difference\"";
    if (g == 0)
      second += HeaderCell(Say(Text::kHtmlDifference), Say(Text::kHtmlUnitPercent), difference);
    if (g == 1 || g == 2 || g == 4)
      second += HeaderCell(Say(Text::kHtmlDifference), "", difference);
  }
  page.Line(second + "</tr></thead>");
  page.Line("<tbody>");
  for (int a = 0; a < kApproachCount; ++a) {
    const ApproachResult& f = fhwa.approaches[a];
    const ApproachResult& h = hcm7.approaches[a];
    // The differences are taken from the results' own values, not from the texts in the
    // neighbouring cells. The capacity's is a percentage and so has the decimals of
    // kCapacityPercent; the others use the decimals of their own figure.
    std::string row = "<tr><th scope=\"row\">" + Escape(ApproachName(a)) + "</th>" +
                      Cell(FieldText(FieldId::kCapacity, ValueOf(FieldId::kCapacity, f))) +
                      Cell(FieldText(FieldId::kCapacity, ValueOf(FieldId::kCapacity, h))) +
                      DifferenceCell(RelativeDifference(f.capacity, h.capacity),
                                     FieldOf(FieldId::kCapacityPercent).decimals) +
                      SaturationCell(f) + SaturationCell(h) +
                      DifferenceCell(Difference(f.saturation, h.saturation),
                                     FieldOf(FieldId::kSaturation).decimals);
    row += Cell(FieldText(FieldId::kControlDelay, ValueOf(FieldId::kControlDelay, f))) +
           Cell(FieldText(FieldId::kControlDelay, ValueOf(FieldId::kControlDelay, h))) +
           DifferenceCell(Difference(f.controlDelay, h.controlDelay),
                          FieldOf(FieldId::kControlDelay).decimals) +
           LevelCell(f.levelOfService) + LevelCell(h.levelOfService) +
           Cell(FieldText(FieldId::kQueue95, ValueOf(FieldId::kQueue95, f))) +
           Cell(FieldText(FieldId::kQueue95, ValueOf(FieldId::kQueue95, h))) +
           DifferenceCell(Difference(f.queue95, h.queue95), FieldOf(FieldId::kQueue95).decimals);
    page.Line(row + "</tr>");
  }
  page.Line("</tbody>");
  // The 6 empty columns cover the capacity and v/c groups, the last 3 the queue's, since the
  // intersection has only a delay and a level: 6 + 3 + 2 + 3 = 14. A column added to a group above
  // has to be counted here too.
  std::string foot =
      "<tfoot><tr><th scope=\"row\">" + SayHtml(Text::kHtmlIntersectionRow) +
      "</th><td colspan=\"6\"></td>" +
      Cell(FieldText(FieldId::kIntersectionDelay, ValueOf(FieldId::kIntersectionDelay, fhwa))) +
      Cell(FieldText(FieldId::kIntersectionDelay, ValueOf(FieldId::kIntersectionDelay, hcm7))) +
      DifferenceCell(Difference(fhwa.intersectionDelay, hcm7.intersectionDelay),
                     FieldOf(FieldId::kIntersectionDelay).decimals);
  foot += LevelCell(fhwa.levelOfService) + LevelCell(hcm7.levelOfService);
  page.Line(foot + "<td colspan=\"3\"></td></tr></tfoot>");
  page.Line("</table></div>");
  // The remarks below the table, which is wide enough without them.
  std::vector<std::string> remarks;
  // CompareRemarks returns markup, so only the approach's name is escaped here. Approaches with
  // nothing to say are skipped, and without any remark the list is not written at all.
  for (int a = 0; a < kApproachCount; ++a) {
    const std::string text = CompareRemarks(methods, fhwa.approaches[a], hcm7.approaches[a]);
    if (!text.empty()) remarks.push_back(Escape(ApproachName(a)) + ": " + text);
  }
  if (remarks.empty()) return;
  page.Line("<ul class=\"remarks\" aria-label=\"" + SayHtml(Text::kHtmlRemarks) + "\">");
  for (const std::string& item : remarks) page.Line("<li>" + item + "</li>");
  page.Line("</ul>");
}

// Plain Say is enough here, because Element does the escaping; SayHtml would escape the texts
// twice.
void WriteCompareSummary(Page& page, const ScenarioResult& fhwa, const ScenarioResult& hcm7) {
  for (const ScenarioResult* result : {&fhwa, &hcm7}) {
    page.Element(
        "p",
        Say(Text::kHtmlMethodResult,
            {MethodTitle(result->method),
             FieldText(FieldId::kIntersectionDelay, ValueOf(FieldId::kIntersectionDelay, *result)),
             LevelShown(result->levelOfService)}),
        "class=\"summary\"");
  }
  page.Element("p",
               Say(Text::kHtmlCompareNote, {MethodOf(fhwa.method).title}) + " " +
                   Say(Text::kHtmlUndefinedLegend, {kUndefinedMark}),
               "class=\"legend\"");
}

}  // namespace
}  // namespace gyrocap::tool::html

namespace gyrocap::tool {

// The scenarios are matched by position alone, so both lists must be in the same order. Where one
// is longer, its surplus is left out: 3 results against 2 give 2 sections.
std::string HtmlCompareReport(const IntersectionInput& intersection,
                              const std::vector<ScenarioResult>& fhwa,
                              const std::vector<ScenarioResult>& hcm7, const HtmlReportRun& run) {
  std::ostringstream out;
  html::Page page(out);
  // Pointers into `fhwa`, not copies: they hold only as long as the caller's vector is left
  // unchanged. The size of this list, already the shorter of the two, also bounds the loop over
  // the sections.
  std::vector<const ScenarioResult*> scenarios;
  for (std::size_t s = 0; s < fhwa.size() && s < hcm7.size(); ++s) scenarios.push_back(&fhwa[s]);
  const html::PageMethods methods = {&MethodOfResults(fhwa), &MethodOfResults(hcm7)};
  html::WriteHead(page, intersection, scenarios, run, Say(Text::kHtmlCompareTitle), methods);
  for (std::size_t s = 0; s < scenarios.size(); ++s) {
    page.Line("<section class=\"scenario\" id=\"" + html::AnchorOf(s) + "\">");
    page.Element("h2", Say(Text::kHtmlScenarioHeading, {fhwa[s].name}));
    html::WriteCompareTable(page, fhwa[s], hcm7[s]);
    html::WriteCompareSummary(page, fhwa[s], hcm7[s]);
    html::WriteWarnings(page, WarnedResult(fhwa[s], hcm7[s]), Say(Text::kHtmlLibraryWarnings));
    page.Line("</section>");
  }
  html::WriteTail(page, intersection, run, methods);
  return out.str();
}

}  // namespace gyrocap::tool
