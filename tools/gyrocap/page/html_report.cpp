/*
 * Builds a whole HTML document as one string: for one method's evaluation, for its capacity
 * reserve, or for two methods compared. The three entry points collect pointers to scenario
 * results and share one frame, made of head, contents, inputs, a section per scenario and a
 * closing part on the method. The writers append to one string stream through a thin wrapper, so
 * the order of calls is the order of the markup, and tags opened by the head writer are closed by
 * the tail writer. Some helpers return plain text and others finished markup, and text has to be
 * escaped exactly once on its way between them. A scenario's position in the results gives its
 * anchor, which links the contents to the sections.
 */
#include "page/html_report.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "gyrocap/method_rules.h"
#include "gyrocap/record_layout.h"
#include "messages/texts.h"
#include "methods/hcm7/hcm7_evaluation.h"
#include "methods/left_out.h"
#include "methods/method_table.h"
#include "pictures/level_of_service.h"
#include "pictures/reserve_plot_svg.h"
#include "pictures/roundabout_svg.h"
#include "text/compare_figures.h"
#include "text/headings.h"
#include "text/reserve_text.h"
#include "text/text.h"
#include "xml_text.h"

namespace gyrocap::tool {
namespace {

// ---- The page's texts, one function each, so that each can be looked up
// ---- by its own key once the tool's texts are translated.
namespace texts {
// A BCP 47 tag as the page's lang attribute takes it, "en" for anything
// else a message file says: 2 to 8 letters, then subtags of 1 to 8 letters
// and digits, each after a hyphen.
std::string Language() {
  const std::string tag = Say(Text::kHtmlLanguage);
  // Walks the tag one subtag at a time. For "pt-BR" the first pass checks positions 0 to 2, sets
  // start to 3, the second checks 3 to 5, and start 6 then ends the loop. The condition is `<=` so
  // that an empty tag and one ending in a hyphen get a last pass with length 0 and fall back to
  // "en".
  std::size_t start = 0;
  for (bool primary = true; start <= tag.size(); primary = false) {
    std::size_t end = tag.find('-', start);
    if (end == std::string::npos) end = tag.size();
    const std::size_t length = end - start;
    if (length < (primary ? 2u : 1u) || length > 8) return "en";
    for (std::size_t i = start; i < end; ++i) {
      const char c = tag[i];
      const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
      // Digits pass in later subtags but not in the first: "es-419" is accepted, while "e1" gives
      // "en". As other characters are refused, the returned tag needs no escaping when WriteHead
      // puts it in an attribute.
      if (!letter && (primary || c < '0' || c > '9')) return "en";
    }
    start = end + 1;
  }
  return tag;
}
// The functions from here on return plain text, not markup. The writer that places the text has to
// escape it, through Element, Cell, HeaderCell or Escape, or through CssString inside the style
// element.
std::string PageTitle() { return Say(Text::kHtmlPageTitle); }
std::string ReserveTitle() { return Say(Text::kHtmlReserveTitle); }
std::string Intersection(const IntersectionInput& intersection) {
  return IntersectionHeading(intersection);
}
std::string InputFile() { return Say(Text::kHtmlInputFile); }
std::string Date() { return Say(Text::kHtmlDate); }
std::string Method() { return Say(Text::kHtmlMethod); }
std::string AnalysisPeriod() { return Say(Text::kHtmlAnalysisPeriod); }
// The JSON library writes the shortest digits that read back as the same number, with a point
// whatever the locale: 0.25 gives "0.25" and 1.0 gives "1.0".
std::string Hours(double hours) { return Say(Text::kHtmlHours, {nlohmann::json(hours).dump()}); }
std::string TrafficSide() { return Say(Text::kHtmlTrafficSide); }
std::string TrafficSideName(bool leftHand) {
  return Say(leftHand ? Text::kHtmlLeftHand : Text::kHtmlRightHand);
}
std::string Contents() { return Say(Text::kHtmlContents); }
std::string Inputs() { return Say(Text::kHtmlInputs); }
std::string LanesAndTraffic() { return Say(Text::kHtmlLanesAndTraffic); }
std::string LanesCaption() { return Say(Text::kHtmlLanesCaption); }
std::string Approach() { return Say(Text::kHtmlApproach); }
std::string ApproachName(int approach) { return tool::ApproachName(approach); }
std::string LanesByType() { return Say(Text::kHtmlLanesByType); }
std::string EntryLanes() { return Say(Text::kHtmlEntryLanes); }
std::string VehicleMix() { return Say(Text::kHtmlVehicleMix); }
std::string SingleUnit() { return Say(Text::kHtmlSingleUnit); }
std::string TrailerTruck() { return Say(Text::kHtmlTrailerTruck); }
std::string MixOff() { return Say(Text::kHtmlMixOff); }
std::string Pedestrians() { return Say(Text::kHtmlPedestrians); }
std::string Bicycles() { return Say(Text::kHtmlBicycles); }
std::string Volumes() { return Say(Text::kHtmlVolumes); }
std::string VolumesCaption() { return Say(Text::kHtmlVolumesCaption); }
std::string Scenario() { return Say(Text::kHtmlScenario); }
std::string MovementLetter(int movement) {
  // Indexed by movement in the order left, through, right, the same order as in MovementName. The
  // index is not checked, so it must be 0, 1 or 2.
  static constexpr Text kLetters[] = {Text::kHtmlLeftLetter, Text::kHtmlThroughLetter,
                                      Text::kHtmlRightLetter};
  return Say(kLetters[movement]);
}
std::string MovementName(int movement) {
  static constexpr Text kNames[] = {Text::kHtmlLeft, Text::kHtmlThrough, Text::kHtmlRight};
  return Say(kNames[movement]);
}
std::string ScenarioHeading(const std::string& name) {
  return Say(Text::kHtmlScenarioHeading, {name});
}
std::string ResultsCaption(const std::string& name) {
  return Say(Text::kHtmlResultsCaption, {name});
}
std::string CirculatingFlow() { return Say(Text::kHtmlCirculatingFlow); }
std::string CapacityNoPeds() { return Say(Text::kHtmlCapacityNoPeds); }
std::string CapacityWithPeds() { return Say(Text::kHtmlCapacityWithPeds); }
std::string EntryFlow() { return Say(Text::kHtmlEntryFlow); }
std::string Saturation() { return Say(Text::kHtmlSaturation); }
std::string ControlDelay() { return Say(Text::kHtmlControlDelay); }
std::string LevelOfService() { return Say(Text::kHtmlLevelOfService); }
std::string Queue() { return Say(Text::kHtmlQueue); }
std::string Remarks() { return Say(Text::kHtmlRemarks); }
std::string UnitFlow() { return Say(Text::kUnitPcePerHour); }
std::string UnitDelay() { return Say(Text::kUnitSecondsPerVehicle); }
std::string UnitQueue() { return Say(Text::kUnitVehicles); }
std::string OverCapacity() { return Say(Text::kHtmlOverCapacity); }
std::string NoCapacity() { return Say(Text::kHtmlNoCapacity); }
std::string NotEvaluated(const std::string& reason) {
  return Say(Text::kHtmlNotEvaluated, {ReasonText(reason)});
}
std::string Reason(const std::string& reason) { return ReasonText(reason); }
std::string TrafficLeftOut(const std::string& flow) {
  return Say(Text::kHtmlTrafficLeftOut, {flow});
}
std::string IntersectionRow() { return Say(Text::kHtmlIntersectionRow); }
std::string IntersectionResult(const std::string& delay, const std::string& los) {
  return Say(Text::kHtmlIntersectionResult, {delay, los});
}
std::string NoApproachEvaluated(const std::string& los) {
  return Say(Text::kHtmlNoApproachEvaluated, {los});
}
std::string OptimisticNote(const std::string& approaches) {
  return Say(Text::kHtmlOptimisticNote, {approaches});
}
std::string Diagram(const std::string& name) { return Say(Text::kHtmlDiagram, {name}); }
std::string Warnings() { return Say(Text::kHtmlWarnings); }
std::string NoWarnings() { return Say(Text::kHtmlNoWarnings); }
std::string WarningsUnknown() { return Say(Text::kHtmlWarningsUnknown); }
std::string WarningsNotShown(unsigned count) {
  return Say(Text::kHtmlWarningsNotShown, {std::to_string(count)});
}
std::string Reserve() { return Say(Text::kHtmlReserve); }
std::string ReserveIntro(const std::string& maxGrowth, bool scaleAll) {
  // Both texts receive the same three values in the same places, the largest growth standing first
  // and third with the undefined mark between them. A change to the order here has to be made in
  // both texts.
  return Say(scaleAll ? Text::kHtmlReserveIntroAll : Text::kHtmlReserveIntroVehicles,
             {maxGrowth, kUndefinedMark, maxGrowth});
}
std::string ReserveCaption(const std::string& name) {
  return Say(Text::kHtmlReserveCaption, {name});
}
std::string VcNow() { return Say(Text::kHtmlVcNow); }
std::string GrowthAt(const std::string& limit) { return Say(Text::kHtmlGrowthAt, {limit}); }
std::string Limit() { return Say(Text::kHtmlLimit); }
std::string LosWorseThan(const std::string& limitName, const std::string& delay) {
  // The limit's name is first put into a text of its own, and that result then becomes the first
  // value of the outer text, before the delay.
  return Say(Text::kHtmlLosWorseThan, {Say(Text::kLevelOfServiceLimit, {limitName}), delay});
}
std::string Plot(const std::string& name) { return Say(Text::kHtmlPlot, {name}); }
std::string LaneReserveCaption(const std::string& name) {
  return Say(Text::kHtmlLaneReserveCaption, {name});
}
std::string LaneReserveNote() { return Say(Text::kHtmlLaneReserveNote); }
std::string Note(const std::string& note) { return Say(Text::kReserveNote, {note}); }
std::string AboutHeading() { return Say(Text::kHtmlAboutHeading); }
std::string LeavesOut() { return Say(Text::kHtmlLeavesOut); }
std::string HowComputed() { return Say(Text::kHtmlHowComputed); }
std::string UndefinedLegend() { return Say(Text::kHtmlUndefinedLegend, {kUndefinedMark}); }
std::string PageNumber() { return Say(Text::kHtmlPageNumber); }
std::string PageOf() { return Say(Text::kHtmlPageOf); }
// The HCM method's page and the comparison's.
std::string CompareTitle() { return Say(Text::kHtmlCompareTitle); }
std::string HcmInputs() { return Say(Text::kHtmlHcmInputs); }
std::string HcmInputsCaption() { return Say(Text::kHtmlHcmInputsCaption); }
std::string HcmSettings(const std::string& peakHourFactor, const std::string& models) {
  return Say(Text::kHtmlHcmSettings, {peakHourFactor, models});
}
std::string NoCalibration() { return Say(Text::kHtmlNoCalibration); }
std::string Calibration(const std::string& intercept, const std::string& slope) {
  return Say(Text::kHtmlCalibration, {intercept, slope});
}
std::string CirculatingLanes() { return Say(Text::kHtmlCirculatingLanes); }
std::string ExitingLanes() { return Say(Text::kHtmlExitingLanes); }
std::string LaneAssignment() { return Say(Text::kHtmlLaneAssignment); }
std::string LeftLaneShare() { return Say(Text::kHtmlLeftLaneShare); }
std::string DefaultValue(const std::string& value) { return Say(Text::kHtmlDefaultValue, {value}); }
std::string BypassLane() { return Say(Text::kHtmlBypassLane); }
std::string BypassName(hcm7::Bypass bypass) {
  // Any value other than the two named kinds ends in the last branch and reads as no bypass lane,
  // so a new kind needs a branch of its own here.
  return Say(bypass == hcm7::Bypass::kYielding      ? Text::kHtmlBypassYielding
             : bypass == hcm7::Bypass::kNonYielding ? Text::kHtmlBypassNonYielding
                                                    : Text::kHtmlBypassNone);
}
std::string HeavyVehicleShare() { return Say(Text::kHtmlHeavyVehicleShare); }
std::string UTurnLetter() { return Say(Text::kHtmlUTurnLetter); }
std::string UTurn() { return Say(Text::kHtmlUTurn); }
std::string VolumesCaptionUTurns() { return Say(Text::kHtmlVolumesCaptionUTurns); }
std::string Lane() { return Say(Text::kHtmlLane); }
// "entry", "left", "right", "bypass" as the results name the lanes.
std::string LaneName(const std::string& lane) {
  // The table pairs each lane kind with its text, and the search compares the result's string with
  // LaneKindName of the kind. The spelling of the names thus stays in one place, and a new kind
  // needs a row here to be translated.
  static constexpr std::pair<hcm7::LaneKind, Text> kNames[] = {
      {hcm7::LaneKind::kEntry, Text::kHtmlLaneEntry},
      {hcm7::LaneKind::kLeft, Text::kHtmlLaneLeft},
      {hcm7::LaneKind::kRight, Text::kHtmlLaneRight},
      {hcm7::LaneKind::kBypass, Text::kHtmlLaneBypass},
  };
  for (const auto& [kind, text] : kNames) {
    if (lane == hcm7::LaneKindName(kind)) return Say(text);
  }
  // A name that matches no kind is shown as it came, so an unknown lane still has a label in the
  // table.
  return lane;
}
std::string LaneApproach() { return Say(Text::kHtmlLaneApproach); }
std::string FlowRate() { return Say(Text::kHtmlFlowRate); }
std::string UnitVehiclesPerHour() { return Say(Text::kUnitVehiclesPerHour); }
std::string LaneResultsCaption(const std::string& name) {
  return Say(Text::kHtmlLaneResultsCaption, {name});
}
std::string DoesNotYield() { return Say(Text::kHtmlDoesNotYield); }
std::string YieldsToExit() { return Say(Text::kHtmlYieldsToExit); }
std::string LibraryWarnings() { return Say(Text::kHtmlLibraryWarnings); }
std::string LaneAssignmentInEffect(const std::string& assignment) {
  return Say(Text::kHtmlLaneAssignmentInEffect, {assignment});
}
std::string FileLeftOut(const std::string& inputs) { return Say(Text::kHtmlFileLeftOut, {inputs}); }
std::string MethodLeavesOut(tool::Method method) {
  return Say(Text::kHtmlMethodLeavesOut, {MethodTitle(method)});
}
std::string CompareHowComputedText(const std::string& version) {
  return Say(Text::kHtmlCompareHowComputedText, {version});
}
std::string CompareCaption(const std::string& name) {
  return Say(Text::kHtmlCompareCaption, {name});
}
std::string Capacity() { return Say(Text::kHtmlCapacity); }
std::string Difference() { return Say(Text::kHtmlDifference); }
std::string UnitPercent() { return Say(Text::kHtmlUnitPercent); }
std::string MethodResult(tool::Method method, const std::string& delay, const std::string& los) {
  return Say(Text::kHtmlMethodResult, {MethodTitle(method), delay, los});
}
std::string CompareNote() { return Say(Text::kHtmlCompareNote); }
}  // namespace texts

// The result goes into element text as well as into double-quoted attributes such as title and
// aria-label, so the escaping has to cover the double quote besides the markup characters.
std::string Escape(const std::string& text) { return report::Escape(text); }

// A text for a CSS string: backslash escapes for the quote and the
// backslash, and every character that could end the style element as a
// code point.
std::string CssString(const std::string& text) {
  std::string quoted = "\"";
  for (const char c : text) {
    // Where char is signed, the bytes of a UTF-8 character beyond ASCII are negative and would
    // pass the test for less than 0x20. The cast keeps them at 128 or more, so they are copied
    // unchanged.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\' || c == '<' || c == '>' || c == '&' || byte < 0x20) {
      // The longest escape has a backslash, two hex digits, a space and the closing null, five
      // bytes in all, since no escaped byte is above 0x5c. The space ends the code point: a quote
      // followed by A becomes \22 and a space before the A, whereas without it CSS would read 22A
      // as one number.
      char code[8];
      std::snprintf(code, sizeof code, "\\%x ", byte);
      quoted += code;
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

// The selectors depend on class names written out in the functions below, such as los-A to los-F
// from LosCell, keep from WriteWarnings and reserve-part from WriteReserve. Renaming one side
// alone loses the style without any error. The print rules start each scenario on a new page, hide
// the contents list and let wide tables overflow instead of scrolling.
constexpr char kStyle[] = R"(
:root { color-scheme: light; }
* { box-sizing: border-box; }
body { margin: 0 auto; max-width: 80rem; padding: 1rem; color: #1a1a1a; background: #ffffff;
  font-family: system-ui, -apple-system, "Segoe UI", Roboto, "DejaVu Sans", "Liberation Sans",
    Arial, sans-serif; font-size: 1rem; line-height: 1.45; }
h1 { font-size: 1.6rem; margin: 0 0 .2rem; }
h2 { font-size: 1.3rem; margin: 2rem 0 .6rem; border-bottom: 2px solid #1a1a1a; }
h3 { font-size: 1.05rem; margin: 1.2rem 0 .4rem; }
.subtitle { font-size: 1.2rem; margin: 0 0 .8rem; font-weight: 600; }
dl.run { display: grid; grid-template-columns: max-content 1fr; gap: .15rem 1rem; margin: 0; }
dl.run dt { font-weight: 600; }
dl.run dd { margin: 0; overflow-wrap: anywhere; }
.table-wrap { max-width: 100%; overflow-x: auto; margin: .4rem 0 1rem; }
table { border-collapse: collapse; font-variant-numeric: tabular-nums; }
caption { text-align: left; font-weight: 600; padding: .2rem 0; }
th, td { border: 1px solid #8c8c8c; padding: .2rem .45rem; vertical-align: top; }
th { overflow-wrap: break-word; hyphens: manual; }
thead th { background: #e8e8e8; }
th[scope=row] { text-align: left; background: #f4f4f4; }
td.number { text-align: right; white-space: nowrap; }
td.remarks { min-width: 10rem; }
abbr { text-decoration: none; }
.unit { font-weight: normal; font-size: .85em; display: block; }
.los { font-weight: 700; text-align: center; }
.los-A { background: #1a9850; color: #ffffff; }
.los-B { background: #91cf60; }
.los-C { background: #d9ef8b; }
.los-D { background: #fee08b; }
.los-E { background: #fc8d59; }
.los-F { background: #d73027; color: #ffffff; }
.mark { font-weight: 700; }
.mark::before { content: "\25B2\00A0"; }
.not-evaluated { color: #4d4d4d; font-style: italic; }
.summary { font-size: 1.1rem; font-weight: 600; }
figure { margin: 1rem 0; }
figure svg { display: block; max-width: 100%; height: auto; }
figcaption { font-size: .9rem; color: #404040; }
ul.warnings { padding-left: 1.2rem; }
ul.warnings li { white-space: pre-wrap; font-family: ui-monospace, "DejaVu Sans Mono", "Liberation Mono", Consolas,
  monospace; font-size: .9rem; overflow-wrap: anywhere; }
.legend { font-size: .9rem; color: #404040; }
footer { margin-top: 2rem; }
@media (max-width: 40rem) {
  body { padding: .6rem; font-size: .95rem; }
  dl.run { grid-template-columns: 1fr; }
  dl.run dd { margin-bottom: .3rem; }
}
@media print {
  body { max-width: none; padding: 0; font-size: 10pt; }
  h2 { margin-top: 0; }
  section.scenario, section.about, .reserve-part { break-before: page; }
  table, figure, .keep { break-inside: avoid; }
  h2, h3 { break-after: avoid; }
  .table-wrap { overflow: visible; }
  figure svg { max-height: 130mm; width: auto; }
  a { color: inherit; text-decoration: none; }
  nav { display: none; }
  th, td { padding: .1rem .3rem; }
  table { font-size: 8.5pt; }
  .los, thead th, th[scope=row] { print-color-adjust: exact; -webkit-print-color-adjust: exact; }
}
)";

// What the lane-by-lane and side-by-side tables add to the style.
constexpr char kMethodsStyle[] = R"(
td.lane { white-space: nowrap; }
tr.approach-row td:not(.los) { background: #f4f4f4; font-style: italic; }
table.lanes tbody { border-top: 2px solid #1a1a1a; }
th[scope=rowgroup] { text-align: left; background: #f4f4f4; }
td.difference { color: #333333; font-style: italic; }
th.method { white-space: nowrap; }
table.reserve.lanes thead th { white-space: nowrap; }
dl.run dd + dd { grid-column: 2; }
@media (max-width: 40rem) {
  dl.run dd + dd { grid-column: auto; }
}
@media print {
  th[scope=rowgroup], tr.approach-row td {
    print-color-adjust: exact; -webkit-print-color-adjust: exact; }
}
)";

// Margins that fit both papers: A4 is the narrower, Letter the shorter.
std::string PageRule(Paper paper, const std::string& marginName) {
  // The rule ends up inside the style element, where HTML escapes are not decoded. The texts
  // therefore go through CssString and not through Escape. The two page counters are filled in by
  // the browser when it prints.
  std::ostringstream rule;
  rule << "@page { size: " << (paper == Paper::Letter ? "letter" : "A4")
       << " portrait; margin: 20mm 16mm 18mm 16mm;\n"
       << "  @top-right { content: " << CssString(marginName)
       << "; font-size: 8pt; color: #404040; font-family: system-ui, sans-serif; }\n"
       << "  @bottom-center { content: " << CssString(texts::PageNumber()) << " counter(page) "
       << CssString(texts::PageOf())
       << " counter(pages); font-size: 8pt; color: #404040; font-family: system-ui, sans-serif; "
          "}\n}\n";
  return rule.str();
}

// A thin writer over a string stream owned by the caller. It does not check that tags are
// balanced, so a function that opens a tag with Line must close it itself or leave it to a known
// partner, as WriteHead does with WriteTail.
class Page {
 public:
  explicit Page(std::ostringstream& out) : out_(out) {}

  // Writes its argument as markup, without escaping. Any text joined into it must have been
  // through Escape, or through a helper such as Cell that calls it.
  void Line(const std::string& html) { out_ << html << '\n'; }
  void Element(const std::string& name, const std::string& text,
               const std::string& attributes = "") {
    // Only the text is escaped. The element's name and the attributes are written as given, so
    // they have to be fixed strings or built from escaped parts. Passing finished markup as the
    // text would show its tags to the reader.
    out_ << '<' << name << (attributes.empty() ? "" : " " + attributes) << '>' << Escape(text)
         << "</" << name << ">\n";
  }

 private:
  // A reference, so the stream has to outlive the Page. The callers create the stream first and
  // read the document from it once the last writer has returned.
  std::ostringstream& out_;
};

// Takes plain text and returns markup. A class given by the caller replaces "number" instead of
// joining it, so a cell that should keep the right alignment has to name both, as DifferenceCell
// does.
std::string Cell(const std::string& text, const std::string& cls = "number") {
  return "<td class=\"" + cls + "\">" + Escape(text) + "</td>";
}

// `extra` holds whole attributes, such as rowspan="2", and goes in unescaped, while text and unit
// are escaped. An empty unit leaves out the unit's span, so no empty second line appears in the
// header.
std::string HeaderCell(const std::string& text, const std::string& unit = "",
                       const std::string& extra = "") {
  std::string cell = "<th scope=\"col\"" + (extra.empty() ? "" : " " + extra) + ">" + Escape(text);
  if (!unit.empty()) cell += "<span class=\"unit\">" + Escape(unit) + "</span>";
  return cell + "</th>";
}

// The letter serves both as the cell's text and as the end of its class name, and it is not
// escaped. The style sheet has colours for A to F.
std::string LosCell(char letter) {
  const std::string text(1, letter);
  return "<td class=\"los los-" + text + "\">" + text + "</td>";
}

// A null character stands for no level. Such a cell shows the undefined mark and keeps the class
// "los" for its alignment, but gets no colour class.
std::string LevelCell(char level) {
  return level != '\0' ? LosCell(level) : Cell(kUndefinedMark, "los");
}

// The first character decides the cell, and an empty string is turned into the null character, so
// reading level[0] is reached only when there is one.
std::string LevelCell(const std::string& level) {
  return LevelCell(level.empty() ? '\0' : level[0]);
}

// Counts from one, so scenario 0 becomes "scenario-1". WriteContents links to this name and the
// scenario sections carry it as their id, and both have to pass the same index.
std::string AnchorOf(std::size_t scenario) { return "scenario-" + std::to_string(scenario + 1); }

// `methods`: the line of each method the page shows.
void WriteTitleBlock(Page& page, const IntersectionInput& intersection, const HtmlReportRun& run,
                     const std::string& title, const std::vector<std::string>& methods) {
  page.Line("<header>");
  page.Element("h1", title);
  page.Element("p", texts::Intersection(intersection), "class=\"subtitle\"");
  page.Line("<dl class=\"run\">");
  // A term may have several values. The comparison gives two methods here, which makes two dd
  // elements after one dt, and the added style sheet puts the second one under the first in the
  // value column.
  const std::pair<std::string, std::vector<std::string>> items[] = {
      {texts::InputFile(), {run.inputFile}},
      {texts::Date(), {run.date}},
      {texts::Method(), methods},
      {texts::AnalysisPeriod(), {texts::Hours(intersection.periodHours)}},
      {texts::TrafficSide(), {texts::TrafficSideName(intersection.leftHandTraffic)}},
  };
  for (const auto& [term, values] : items) {
    page.Element("dt", term);
    for (const std::string& value : values) page.Element("dd", value);
  }
  page.Line("</dl>");
  page.Line("</header>");
}

// The targets "inputs" and "about" are the ids written by WriteHead and WriteAbout, and the
// scenarios use AnchorOf. The loop has to run over the same results in the same order as the
// sections, or the links lead to the wrong scenario.
void WriteContents(Page& page, const std::vector<const ScenarioResult*>& results) {
  page.Line("<nav aria-label=\"" + Escape(texts::Contents()) + "\"><ul>");
  page.Line("<li><a href=\"#inputs\">" + Escape(texts::Inputs()) + "</a></li>");
  for (std::size_t s = 0; s < results.size(); ++s) {
    page.Line("<li><a href=\"#" + AnchorOf(s) + "\">" +
              Escape(texts::ScenarioHeading(results[s]->name)) + "</a></li>");
  }
  page.Line("<li><a href=\"#about\">" + Escape(texts::AboutHeading()) + "</a></li>");
  page.Line("</ul></nav>");
}

void WriteLanesTable(Page& page, const IntersectionInput& intersection) {
  page.Element("h3", texts::LanesAndTraffic());
  page.Line("<div class=\"table-wrap\" tabindex=\"0\"><table>");
  page.Element("caption", texts::LanesCaption());
  const std::size_t laneTypes = layout::kLaneTypes.size();
  // Columns that have no subdivision span both header rows, while the lane types and the vehicle
  // mix have a group title above their own columns. The second row therefore holds just the lane
  // types and the two kinds of trucks, in the order in which the body fills them.
  page.Line("<thead><tr><th scope=\"col\" rowspan=\"2\">" + Escape(texts::Approach()) +
            "</th><th scope=\"colgroup\" colspan=\"" + std::to_string(laneTypes) + "\">" +
            Escape(texts::LanesByType()) + "</th>" +
            HeaderCell(texts::EntryLanes(), "", "rowspan=\"2\"") +
            "<th scope=\"colgroup\" colspan=\"2\">" + Escape(texts::VehicleMix()) + "</th>" +
            HeaderCell(texts::Pedestrians(), "", "rowspan=\"2\"") +
            HeaderCell(texts::Bicycles(), "", "rowspan=\"2\"") + "</tr>");
  std::string second = "<tr>";
  for (const auto& type : layout::kLaneTypes) second += HeaderCell(std::string(type.name));
  second += HeaderCell(texts::SingleUnit()) + HeaderCell(texts::TrailerTruck()) + "</tr></thead>";
  page.Line(second);
  page.Line("<tbody>");
  for (int a = 0; a < kApproaches; ++a) {
    const ApproachInput& approach = intersection.approaches[a];
    std::string row = "<tr><th scope=\"row\">" + Escape(texts::ApproachName(a)) + "</th>";
    // One cell per stored lane count, so approach.lanes must follow layout::kLaneTypes in number
    // and order, or the columns slide away from their headers. std::to_string widens the byte to
    // int and so prints a number, not a character.
    for (const std::uint8_t lanes : approach.lanes) row += Cell(std::to_string(lanes));
    row += Cell(std::to_string(EntryLaneCount(approach.lanes)));
    // Without a vehicle mix one cell covers both truck columns. The span of two keeps pedestrians
    // and bicycles under their headers.
    if (approach.vehicleMixOn) {
      row += Cell(ShortNumber(approach.singleUnitShare)) +
             Cell(ShortNumber(approach.trailerTruckShare));
    } else {
      row += "<td class=\"number\" colspan=\"2\">" + Escape(texts::MixOff()) + "</td>";
    }
    row += Cell(ShortNumber(approach.pedestrians));
    // The three bicycle values share one cell, divided by slashes, because the header has a single
    // column for them.
    row += Cell(ShortNumber(approach.bicycles[0]) + " / " + ShortNumber(approach.bicycles[1]) +
                " / " + ShortNumber(approach.bicycles[2]));
    page.Line(row + "</tr>");
  }
  page.Line("</tbody></table></div>");
}

// With `uTurns` (the HCM method's), each approach's U-turns come first.
void WriteVolumesTable(Page& page, const IntersectionInput& intersection, bool uTurns = false) {
  page.Element("h3", texts::Volumes());
  page.Line("<div class=\"table-wrap\" tabindex=\"0\"><table>");
  page.Element("caption", uTurns ? texts::VolumesCaptionUTurns() : texts::VolumesCaption());
  // Both header rows are built in the same pass over the approaches, so that an approach's group
  // title and its movement columns cannot get out of step. The title spans kMovements columns,
  // plus one when U-turns are shown.
  std::string first =
      "<thead><tr><th scope=\"col\" rowspan=\"2\">" + Escape(texts::Scenario()) + "</th>";
  std::string second = "<tr>";
  for (int a = 0; a < kApproaches; ++a) {
    first += "<th scope=\"colgroup\" colspan=\"" + std::to_string(kMovements + (uTurns ? 1 : 0)) +
             "\">" + Escape(texts::ApproachName(a)) + "</th>";
    if (uTurns) {
      second += "<th scope=\"col\"><abbr title=\"" + Escape(texts::UTurn()) + "\">" +
                Escape(texts::UTurnLetter()) + "</abbr></th>";
    }
    for (int m = 0; m < kMovements; ++m) {
      // The visible header is the short letter, which keeps the table narrow, and the full name of
      // the movement is in the title attribute.
      second += "<th scope=\"col\"><abbr title=\"" + Escape(texts::MovementName(m)) + "\">" +
                Escape(texts::MovementLetter(m)) + "</abbr></th>";
    }
  }
  page.Line(first + "</tr>");
  page.Line(second + "</tr></thead>");
  page.Line("<tbody>");
  // The rows come from the input's scenarios, not from the results, so a scenario of the file is
  // listed here whether or not the page has a section for it.
  for (const ScenarioInput& scenario : intersection.scenarios) {
    std::string row = "<tr><th scope=\"row\">" + Escape(scenario.name) + "</th>";
    for (int a = 0; a < kApproaches; ++a) {
      // The U-turn cell has to come before the movements, as in the header built above.
      if (uTurns) row += Cell(ShortNumber(scenario.uTurns[a]));
      for (const double volume : scenario.volumes[a]) row += Cell(ShortNumber(volume));
    }
    page.Line(row + "</tr>");
  }
  page.Line("</tbody></table></div>");
}

// Puts the separator before every name but the first: "A" and "B" give "A, B", and an empty list
// gives an empty string. It escapes nothing, so it serves for plain names as well as for finished
// markup joined by a line break tag.
std::string JoinNames(const std::vector<std::string>& names, const std::string& separator = ", ") {
  std::string joined;
  for (std::size_t i = 0; i < names.size(); ++i) joined += (i > 0 ? separator : "") + names[i];
  return joined;
}

bool Evaluated(const ApproachResult& approach) { return approach.evaluated(); }

bool IsOverCapacity(const ApproachResult& approach) { return approach.overCapacity; }

bool HasNoCapacity(const ApproachResult& approach) { return approach.noCapacity; }

// Why the approach was not evaluated, and its traffic the other entries miss.
std::string NotEvaluatedRemark(const ApproachResult& approach) {
  // Returns markup with its texts already escaped, so callers must insert it as it is. An approach
  // without traffic gets the reason alone, as there is no flow to report as left out.
  std::string text =
      "<span class=\"not-evaluated\">" + Escape(texts::NotEvaluated(approach.undefinedReason));
  if (approach.traffic != 0.0) {
    text += "; " + Escape(texts::TrafficLeftOut(ResultText(approach.traffic, 1)));
  }
  return text + "</span>";
}

// Returns markup for a remarks cell, with the parts on separate lines. An approach that is
// evaluated and within its capacity gives an empty string.
std::string RemarksOf(const ApproachResult& approach) {
  std::vector<std::string> parts;
  if (!Evaluated(approach)) parts.push_back(NotEvaluatedRemark(approach));
  // The mark for no capacity takes precedence. An approach that carries both flags gets that one
  // alone, since the second would add nothing.
  if (HasNoCapacity(approach)) {
    parts.push_back("<span class=\"mark\">" + Escape(texts::NoCapacity()) + "</span>");
  } else if (IsOverCapacity(approach)) {
    parts.push_back("<span class=\"mark\">" + Escape(texts::OverCapacity()) + "</span>");
  }
  return JoinNames(parts, "<br>");
}

void WriteResultsTable(Page& page, const ScenarioResult& result) {
  page.Line("<div class=\"table-wrap\" tabindex=\"0\"><table class=\"results\">");
  page.Element("caption", texts::ResultsCaption(result.name));
  // The header sets eleven columns, and the rows and the footer below have to add up to the same
  // number. A new column means a change in all three places, including the spans in the footer.
  page.Line("<thead><tr>" + HeaderCell(texts::Approach()) + HeaderCell(texts::EntryLanes()) +
            HeaderCell(texts::CirculatingFlow(), texts::UnitFlow()) +
            HeaderCell(texts::CapacityNoPeds(), texts::UnitFlow()) +
            HeaderCell(texts::CapacityWithPeds(), texts::UnitFlow()) +
            HeaderCell(texts::EntryFlow(), texts::UnitFlow()) + HeaderCell(texts::Saturation()) +
            HeaderCell(texts::ControlDelay(), texts::UnitDelay()) +
            HeaderCell(texts::LevelOfService()) + HeaderCell(texts::Queue(), texts::UnitQueue()) +
            HeaderCell(texts::Remarks()) + "</tr></thead>");
  page.Line("<tbody>");
  for (int a = 0; a < kApproaches; ++a) {
    const ApproachResult& approach = result.approaches[a];
    std::string row =
        "<tr><th scope=\"row\">" + Escape(texts::ApproachName(a)) + "</th>" +
        Cell(std::to_string(approach.entryLanes)) + Cell(ResultText(approach.circulatingFlow, 1)) +
        Cell(ResultText(approach.capacityBase, 1)) + Cell(ResultText(approach.capacity, 1)) +
        Cell(ResultText(approach.entryFlow, 1)) + Cell(ResultText(approach.saturation, 3)) +
        Cell(ResultText(approach.controlDelay, 1));
    row += LevelCell(approach.levelOfService) + Cell(ResultText(approach.queue95, 1)) +
           "<td class=\"remarks\">" + RemarksOf(approach) + "</td>";
    page.Line(row + "</tr>");
  }
  page.Line("</tbody>");
  // The footer fills eleven columns: the heading, a gap of six, the delay in the eighth, the level
  // in the ninth and a gap of two. The gaps place the intersection's two figures under the
  // approaches' own.
  std::string foot = "<tfoot><tr><th scope=\"row\">" + Escape(texts::IntersectionRow()) +
                     "</th><td colspan=\"6\"></td>" + Cell(ResultText(result.intersectionDelay, 1));
  page.Line(foot + LevelCell(result.levelOfService) + "<td colspan=\"2\"></td></tr></tfoot>");
  page.Line("</table></div>");
}

// The intersection's result, the approaches it leaves out and those over
// capacity, for either method.
void WriteSummary(Page& page, const ScenarioResult& result) {
  const std::string los = result.levelOfService.empty() ? kUndefinedMark : result.levelOfService;
  // The delay is empty when there is no result for the intersection. The other text then takes its
  // place and still receives the level, or the undefined mark if that is empty too.
  if (result.intersectionDelay) {
    page.Element("p", texts::IntersectionResult(ResultText(result.intersectionDelay, 1), los),
                 "class=\"summary\"");
  } else {
    page.Element("p", texts::NoApproachEvaluated(los), "class=\"summary\"");
  }
  // The approaches whose traffic the other entries' circulating flows miss;
  // one without traffic misses nothing.
  std::vector<std::string> notEvaluated;
  for (const int a : result.ExcludedApproaches()) {
    const ApproachResult& approach = result.approaches[a];
    // Builds plain text, such as an approach's name followed by its reason and flow in brackets.
    // Element escapes the joined list later, so nothing is escaped here.
    std::string item = texts::ApproachName(a) + " (" + texts::Reason(approach.undefinedReason);
    if (approach.traffic != 0.0) {
      item += ", " + ResultText(approach.traffic, 1) + " " + texts::UnitFlow();
    }
    notEvaluated.push_back(item + ")");
  }
  std::vector<std::string> overCapacity;
  // Tests the over capacity flag alone, so an approach that also has no capacity would be named
  // here although its remark in the table shows the other mark.
  for (int a = 0; a < kApproaches; ++a) {
    if (IsOverCapacity(result.approaches[a])) overCapacity.push_back(texts::ApproachName(a));
  }
  // The note qualifies the intersection's result, so it is written only when there is one. With no
  // delay the summary line above has already said that no approach was evaluated.
  if (!notEvaluated.empty() && result.intersectionDelay) {
    page.Element("p", texts::OptimisticNote(JoinNames(notEvaluated)));
  }
  // Each method says in its own words how it grades and what over capacity means.
  const MethodPageTexts& method = MethodOf(result.method).page;
  if (!overCapacity.empty()) {
    page.Element("p", Say(method.overCapacityNote, {JoinNames(overCapacity)}));
  }
  page.Element("p", Say(method.levelOfServiceNote) + " " + texts::UndefinedLegend(),
               "class=\"legend\"");
}

// `svg`: a picture drawn for the page, with an id prefix of its own.
void WriteFigure(Page& page, const std::string& svg, const std::string& caption) {
  page.Line("<figure>");
  // The picture is markup and goes in unescaped. Ids of inline pictures share one name space with
  // the rest of the document, so two pictures with the same prefix would make references inside
  // the second one reach into the first.
  page.Line(svg);
  page.Element("figcaption", caption);
  page.Line("</figure>");
}

// `heading`: the heading, where it is not the evaluation page's.
void WriteWarnings(Page& page, const ScenarioResult& result, const std::string& heading = "") {
  page.Line("<div class=\"keep\">");
  page.Element("h3", heading.empty() ? texts::Warnings() : heading);
  // The order of the tests matters. Unknown warnings come first, because a count of zero would
  // otherwise read as no warnings. Then come the lines themselves, then a bare count when the
  // lines were not kept, and only what remains is reported as free of warnings.
  if (!result.warningsKnown) {
    page.Element("p", texts::WarningsUnknown());
  } else if (!result.warningLines.empty()) {
    page.Line("<ul class=\"warnings\">");
    for (const LibraryWarning& line : result.warningLines) {
      page.Element("li", LibraryText(line.text));
    }
    page.Line("</ul>");
  } else if (result.warnings > 0) {
    page.Element("p", texts::WarningsNotShown(result.warnings));
  } else {
    page.Element("p", texts::NoWarnings());
  }
  page.Line("</div>");
}

// ---- The HCM method's inputs and lane-by-lane results ----

// The settings are the same in every scenario; only the volumes differ.
void WriteHcmInputsTable(Page& page, const IntersectionInput& intersection) {
  // Scenario 0 is converted just below to get at the settings, so without any scenario there is
  // nothing to read and the whole table is left out.
  if (intersection.scenarios.empty()) return;
  const hcm7::RoundaboutInput input = Hcm7Input(intersection, 0);
  page.Element("h3", texts::HcmInputs());
  // The calibration is optional. With one the page gives its intercept and slope, otherwise a text
  // says that there is none.
  const std::string models = input.calibration
                                 ? texts::Calibration(ShortNumber(input.calibration->intercept),
                                                      ShortNumber(input.calibration->slope))
                                 : texts::NoCalibration();
  page.Element("p", texts::HcmSettings(ShortNumber(input.peakHourFactor), models));
  page.Line("<div class=\"table-wrap\" tabindex=\"0\"><table>");
  page.Element("caption", texts::HcmInputsCaption());
  page.Line("<thead><tr>" + HeaderCell(texts::Approach()) + HeaderCell(texts::EntryLanes()) +
            HeaderCell(texts::CirculatingLanes()) + HeaderCell(texts::LaneAssignment()) +
            HeaderCell(texts::LeftLaneShare()) + HeaderCell(texts::BypassLane()) +
            HeaderCell(texts::ExitingLanes()) + HeaderCell(texts::HeavyVehicleShare()) +
            "</tr></thead>");
  page.Line("<tbody>");
  for (int a = 0; a < kApproaches; ++a) {
    const hcm7::ApproachInput& approach = input.approaches[a];
    // The left lane's share and the lane assignment have a meaning only with two lanes to divide
    // the traffic between. With any other number of entry lanes both columns show the undefined
    // mark.
    const bool twoLanes = approach.entryLanes == 2;
    std::string share = kUndefinedMark;
    if (twoLanes) {
      // A share given in the input is shown as it is. Without one the page computes the default
      // that belongs to the lane assignment and words it as a default, so the reader can tell the
      // two apart.
      share = approach.leftLaneShare ? ShortNumber(*approach.leftLaneShare)
                                     : texts::DefaultValue(ShortNumber(
                                           hcm7::DefaultLeftLaneShare(approach.laneAssignment)));
    }
    std::string row =
        "<tr><th scope=\"row\">" + Escape(texts::ApproachName(a)) + "</th>" +
        Cell(std::to_string(approach.entryLanes)) +
        Cell(std::to_string(approach.circulatingLanes)) +
        Cell(twoLanes ? hcm7::LaneAssignmentName(approach.laneAssignment) : kUndefinedMark) +
        Cell(share) + Cell(texts::BypassName(approach.bypass));
    // The number of exiting lanes is shown only for a bypass that yields, as that kind has to give
    // way to the exiting traffic. In the other cases the undefined mark stands there, whatever
    // number the input holds.
    row += Cell(approach.bypass == hcm7::Bypass::kYielding ? std::to_string(approach.exitingLanes)
                                                           : kUndefinedMark) +
           Cell(ShortNumber(approach.heavyVehicleShare));
    page.Line(row + "</tr>");
  }
  page.Line("</tbody></table></div>");
}

// A lane's marks: a bypass with its own lane, a lane without capacity or
// over it.
std::string LaneRemarks(const LaneResult& lane) {
  // A lane that does not yield gets this remark and nothing more, so the capacity tests below
  // apply to yielding lanes alone.
  if (!lane.yields) return Escape(texts::DoesNotYield());
  std::string remarks;
  if (lane.lane == hcm7::LaneKindName(hcm7::LaneKind::kBypass)) {
    remarks = Escape(texts::YieldsToExit());
  }
  // Returns the remark so far with a mark added and leaves `remarks` unchanged. A yielding bypass
  // over capacity thus gets both lines, and an ordinary lane gets the mark without a leading line
  // break.
  const auto mark = [&remarks](const std::string& text) {
    return remarks + (remarks.empty() ? "" : "<br>") + "<span class=\"mark\">" + Escape(text) +
           "</span>";
  };
  // Written as a negation so that a value that is not a number also counts as no capacity, which a
  // test for `<= 0.0` would let through. It has to come before the ratio, which says nothing
  // useful without a capacity.
  if (!(lane.capacityVeh > 0.0)) return mark(texts::NoCapacity());
  // A ratio of exactly 1.000 already counts as over capacity.
  if (lane.saturation >= 1.0) return mark(texts::OverCapacity());
  return remarks;
}

// One tbody per approach: its lanes, then the approach as a whole.
void WriteLaneResultsTable(Page& page, const ScenarioResult& result) {
  page.Line("<div class=\"table-wrap\" tabindex=\"0\"><table class=\"results lanes\">");
  page.Element("caption", texts::LaneResultsCaption(result.name));
  // The header sets twelve columns. The lane rows, the row for an approach without lanes, the
  // approach's own row and the footer reach that number in different ways, through row spans and
  // column spans, so a change here concerns all four.
  page.Line("<thead><tr>" + HeaderCell(texts::Approach()) + HeaderCell(texts::Lane()) +
            HeaderCell(texts::CirculatingFlow(), texts::UnitFlow()) +
            HeaderCell(texts::FlowRate(), texts::UnitFlow()) +
            HeaderCell(texts::FlowRate(), texts::UnitVehiclesPerHour()) +
            HeaderCell(texts::CapacityNoPeds(), texts::UnitFlow()) +
            HeaderCell(texts::CapacityWithPeds(), texts::UnitVehiclesPerHour()) +
            HeaderCell(texts::Saturation()) +
            HeaderCell(texts::ControlDelay(), texts::UnitDelay()) +
            HeaderCell(texts::LevelOfService()) + HeaderCell(texts::Queue(), texts::UnitQueue()) +
            HeaderCell(texts::Remarks()) + "</tr></thead>");
  for (int a = 0; a < kApproaches; ++a) {
    const ApproachResult& approach = result.approaches[a];
    page.Line("<tbody>");
    const std::string circulating = ResultText(approach.circulatingFlow, 1);
    // An approach without figures for its lanes gets one row: its name, the undefined mark, the
    // circulating flow and one cell over the remaining nine columns. The early `continue` keeps
    // the row spans below from being computed for an empty list.
    if (!Evaluated(approach) || approach.lanes.empty()) {
      // The list of lanes can be empty without a reason being given. The cell then stays blank
      // instead of showing a sentence with no reason in it.
      const std::string remarks =
          approach.undefinedReason.empty() ? "" : NotEvaluatedRemark(approach);
      std::string row = "<tr><th scope=\"row\">" + Escape(texts::ApproachName(a)) + "</th>" +
                        Cell(kUndefinedMark, "lane") + Cell(circulating);
      // Why there are no lanes, across the lanes' columns.
      row += "<td colspan=\"9\" class=\"remarks\">" + remarks + "</td>";
      page.Line(row + "</tr>");
      page.Line("</tbody>");
      continue;
    }
    // The extra row is the one for the approach as a whole. Two lanes give a span of 3, and a span
    // without the added one would leave that last row without its first column.
    const std::string rows = std::to_string(approach.lanes.size() + 1);
    for (std::size_t k = 0; k < approach.lanes.size(); ++k) {
      const LaneResult& lane = approach.lanes[k];
      std::string row = "<tr>";
      // The name, and below it the circulating flow, belong to the approach and not to a lane.
      // They are written in the first row and span the rest; written again in later rows they
      // would push the other cells to the right.
      if (k == 0) {
        row += "<th scope=\"rowgroup\" rowspan=\"" + rows + "\">" + Escape(texts::ApproachName(a)) +
               "</th>";
      }
      row += Cell(texts::LaneName(lane.lane), "lane");
      if (k == 0) {
        row += "<td class=\"number\" rowspan=\"" + rows + "\">" + Escape(circulating) + "</td>";
      }
      row += Cell(ResultText(lane.flowPce, 1)) + Cell(ResultText(lane.flowVeh, 1)) +
             Cell(ResultText(lane.capacityPce, 1)) + Cell(ResultText(lane.capacityVeh, 1)) +
             Cell(ResultText(lane.saturation, 3)) + Cell(ResultText(lane.controlDelay, 1)) +
             LevelCell(lane.levelOfService) + Cell(ResultText(lane.queue95, 1)) +
             "<td class=\"remarks\">" + LaneRemarks(lane) + "</td>";
      page.Line(row + "</tr>");
    }
    // The approach as the method grades it: its flow-weighted delay.
    std::string whole = "<tr class=\"approach-row\">" + Cell(texts::LaneApproach(), "lane") +
                        "<td colspan=\"5\"></td>" + Cell(ResultText(approach.controlDelay, 1)) +
                        LevelCell(approach.levelOfService) + "<td></td><td class=\"remarks\">";
    // The remark names the lane assignment the results were computed with, and the cell stays
    // empty if the result names none.
    if (!approach.laneAssignment.empty()) {
      whole += Escape(texts::LaneAssignmentInEffect(approach.laneAssignment));
    }
    page.Line(whole + "</td></tr>");
    page.Line("</tbody>");
  }
  // Two columns for the heading and six skipped bring the delay into the ninth column, the same
  // place as in the rows above. The level follows, and the last two columns stay empty.
  std::string foot = "<tfoot><tr><th scope=\"row\" colspan=\"2\">" +
                     Escape(texts::IntersectionRow()) + "</th><td colspan=\"6\"></td>" +
                     Cell(ResultText(result.intersectionDelay, 1)) +
                     LevelCell(result.levelOfService);
  page.Line(foot + "<td colspan=\"2\"></td></tr></tfoot>");
  page.Line("</table></div>");
}

// ---- The capacity reserve ----

std::string LimitText(const GrowthLimit& limit) {
  // A limit without a growth factor shows the undefined mark, so the column is never blank.
  return limit.growth ? GrowthText(*limit.growth) : kUndefinedMark;
}

// Makes one cell per limit in the order of kSaturationLimits, the order in which ReserveHead
// writes the headers. The array's size is part of the type, so the number of cells always equals
// the number of headers.
std::string LimitCells(const std::array<GrowthLimit, kSaturationLimits.size()>& limits) {
  std::string cells;
  for (const GrowthLimit& limit : limits) cells += Cell(LimitText(limit));
  return cells;
}

// `lead` is finished markup for the first columns: one header cell for the table by approach, two
// for the table by lane. The rest of the head is the same for both.
std::string ReserveHead(const std::string& lead) {
  std::string head = "<thead><tr>" + lead + HeaderCell(texts::VcNow());
  for (std::size_t l = 0; l < kSaturationLimits.size(); ++l) {
    head += HeaderCell(texts::GrowthAt(SaturationLimitName(l)));
  }
  return head + HeaderCell(texts::Remarks()) + "</tr></thead>";
}

// The FHWA method's limits, one row per approach.
void WriteApproachReserveTable(Page& page, const ScenarioReserveReport& report) {
  page.Line("<div class=\"table-wrap\" tabindex=\"0\"><table class=\"reserve\">");
  page.Element("caption", texts::ReserveCaption(report.now.name));
  page.Line(ReserveHead(HeaderCell(texts::Approach())));
  page.Line("<tbody>");
  // A growth factor of 1.0 stands for the traffic as it is now, so this point supplies the present
  // ratios that stand beside the limits.
  const GrowthPoint now = ToGrowthPoint(report.now, 1.0);
  for (int a = 0; a < kApproaches; ++a) {
    std::string row = "<tr><th scope=\"row\">" + Escape(texts::ApproachName(a)) + "</th>" +
                      Cell(ResultText(now.saturation[a], 3)) +
                      LimitCells(report.reserve.approaches[a].saturationLimits);
    row += "<td class=\"remarks\">" + RemarksOf(report.now.approaches[a]) + "</td>";
    page.Line(row + "</tr>");
  }
  page.Line("</tbody></table></div>");
}

// The HCM method's limits lane by lane, as its results table groups them:
// one tbody per approach, its lanes, then the approach, which reaches each
// limit with the first of its lanes.
void WriteLaneReserveTable(Page& page, const ScenarioReserveReport& report) {
  page.Line("<div class=\"table-wrap\" tabindex=\"0\"><table class=\"reserve lanes\">");
  page.Element("caption", texts::LaneReserveCaption(report.now.name));
  page.Line(ReserveHead(HeaderCell(texts::Approach()) + HeaderCell(texts::Lane())));
  const GrowthPoint now = ToGrowthPoint(report.now, 1.0);
  for (int a = 0; a < kApproaches; ++a) {
    const ApproachResult& approach = report.now.approaches[a];
    const ApproachReserve& reserve = report.reserve.approaches[a];
    const std::string vc = ResultText(now.saturation[a], 3);
    page.Line("<tbody>");
    // An approach for which the reserve has no lanes is written as a single row with its own
    // limits and remarks, and the undefined mark takes the place of the lane's name.
    if (reserve.lanes.empty()) {
      page.Line("<tr><th scope=\"row\">" + Escape(texts::ApproachName(a)) + "</th>" +
                Cell(kUndefinedMark, "lane") + Cell(vc) + LimitCells(reserve.saturationLimits) +
                "<td class=\"remarks\">" + RemarksOf(approach) + "</td></tr>");
      page.Line("</tbody>");
      continue;
    }
    // Counted from the reserve's lanes, which drive the loop below, plus the closing row of the
    // approach.
    const std::string rows = std::to_string(reserve.lanes.size() + 1);
    for (std::size_t k = 0; k < reserve.lanes.size(); ++k) {
      std::string row = "<tr>";
      if (k == 0) {
        row += "<th scope=\"rowgroup\" rowspan=\"" + rows + "\">" + Escape(texts::ApproachName(a)) +
               "</th>";
      }
      // The reserve's lanes, the present ratios and the evaluated lanes are three separate lists
      // matched by position. The index is checked against each before use, so a shorter list gives
      // an empty value here, and a blank remark below, rather than a read past its end.
      const std::optional<double> laneVc = k < now.laneSaturation[a].size()
                                               ? std::optional<double>(now.laneSaturation[a][k])
                                               : std::nullopt;
      row += Cell(texts::LaneName(reserve.lanes[k].lane), "lane") + Cell(ResultText(laneVc, 3)) +
             LimitCells(reserve.lanes[k].saturationLimits) + "<td class=\"remarks\">" +
             (k < approach.lanes.size() ? LaneRemarks(approach.lanes[k]) : "") + "</td>";
      page.Line(row + "</tr>");
    }
    // The remarks stay empty in this row because the lanes above carry them. The approach's name
    // is not repeated either, as the spanning cell of the first row reaches down to here.
    page.Line("<tr class=\"approach-row\">" + Cell(texts::LaneApproach(), "lane") + Cell(vc) +
              LimitCells(reserve.saturationLimits) + "<td class=\"remarks\"></td></tr>");
    page.Line("</tbody>");
  }
  page.Line("</table></div>");
  page.Element("p", texts::LaneReserveNote(), "class=\"legend\"");
}

void WriteReserve(Page& page, const IntersectionInput& intersection, const GrowthSettings& settings,
                  const ScenarioReserveReport& report, std::size_t scenario) {
  // Adds the reserve to a scenario's section: the intro, the limits on the saturation, the limits
  // on the level of service, the notes and the plot. WritePage calls it while that section is
  // still open. The wrapping div starts on a new page in print.
  page.Line("<div class=\"reserve-part\">");
  page.Element("h3", texts::Reserve());
  page.Element("p", texts::ReserveIntro(ShortNumber(settings.maxGrowth), settings.scaleAll));
  // The result itself decides whether the limits are shown lane by lane or by approach.
  if (ByLanes(report.now)) {
    WriteLaneReserveTable(page, report);
  } else {
    WriteApproachReserveTable(page, report);
  }

  page.Line("<div class=\"table-wrap\" tabindex=\"0\"><table class=\"reserve\">");
  page.Line("<thead><tr>" + HeaderCell(texts::Limit()) + HeaderCell("g") + "</tr></thead>");
  page.Line("<tbody>");
  // One row per limit on the level of service. The delay named in the row is looked up in the
  // grading of the method that produced the result, so the text follows the scale which that
  // method uses.
  for (std::size_t l = 0; l < kLosLimits.size(); ++l) {
    page.Line("<tr><th scope=\"row\">" +
              Escape(texts::LosWorseThan(
                  LosLimitName(l),
                  ShortNumber(
                      MethodOf(report.now.method).grading.levelOfServiceMaxDelay(kLosLimits[l])))) +
              "</th>" + Cell(LimitText(report.reserve.losLimits[l])) + "</tr>");
  }
  page.Line("</tbody></table></div>");
  const std::vector<std::string> notes = ReserveNotes(report);
  if (!notes.empty()) {
    page.Line("<ul class=\"notes\">");
    for (const std::string& note : notes) page.Element("li", texts::Note(note));
    page.Line("</ul>");
  }
  WriteFigure(
      page,
      ReservePlotSvg(intersection, settings, report, "reserve-" + std::to_string(scenario + 1)),
      texts::Plot(report.now.name));
  page.Line("</div>");
}

// ---- Both methods side by side ----

std::string DifferenceCell(const std::optional<double>& difference, int decimals) {
  // Names both classes because Cell replaces its default: "number" aligns the figure to the right
  // and "difference" sets it apart from the two methods' own figures.
  return Cell(SignedText(difference, decimals), "number difference");
}

// What the methods say of the approach beyond the figures: why a method did
// not evaluate it, and which methods find it without or over capacity.
std::string CompareRemarks(const MethodPair& methods, const ApproachResult& fhwa,
                           const ApproachResult& hcm7) {
  // The reasons are given per method, while the capacity marks are gathered by finding. If both
  // methods find the approach over capacity, one mark is followed by both titles instead of two
  // repeated marks. The result is markup with its texts escaped.
  std::vector<std::string> parts;
  std::vector<std::string> noCapacity;
  std::vector<std::string> overCapacity;
  // The list holds pointers to the results, so the loop copies two small pairs and not the results
  // themselves. The order puts the first method's title first in every list.
  for (const auto& [method, approach] :
       {std::pair{methods.first->id, &fhwa}, std::pair{methods.second->id, &hcm7}}) {
    const std::string title = MethodTitle(method);
    // An approach with a reason gets that reason alone, and its capacity flags are not looked at
    // for this method. Otherwise no capacity is tested before over capacity, as in RemarksOf.
    if (!approach->undefinedReason.empty()) {
      parts.push_back("<span class=\"not-evaluated\">" + Escape(title + ": ") +
                      Escape(texts::NotEvaluated(approach->undefinedReason)) + "</span>");
    } else if (HasNoCapacity(*approach)) {
      noCapacity.push_back(title);
    } else if (IsOverCapacity(*approach)) {
      overCapacity.push_back(title);
    }
  }
  if (!noCapacity.empty()) {
    parts.push_back("<span class=\"mark\">" + Escape(texts::NoCapacity()) +
                    "</span>: " + Escape(JoinNames(noCapacity)));
  }
  if (!overCapacity.empty()) {
    parts.push_back("<span class=\"mark\">" + Escape(texts::OverCapacity()) +
                    "</span>: " + Escape(JoinNames(overCapacity)));
  }
  return JoinNames(parts, "; ");
}

void WriteCompareTable(Page& page, const ScenarioResult& fhwa, const ScenarioResult& hcm7) {
  page.Line("<div class=\"table-wrap\" tabindex=\"0\"><table class=\"results compare\">");
  page.Element("caption", texts::CompareCaption(fhwa.name));
  // The titles come from the methods recorded in the results, so the column headings follow the
  // data and not the names of the parameters.
  const MethodPair methods{&MethodOf(fhwa.method), &MethodOf(hcm7.method)};
  const std::string fhwaTitle = methods.first->title;
  const std::string hcmTitle = methods.second->title;
  const auto group = [](const std::string& title, const std::string& unit, int columns) {
    std::string cell =
        "<th scope=\"colgroup\" colspan=\"" + std::to_string(columns) + "\">" + Escape(title);
    if (!unit.empty()) cell += "<span class=\"unit\">" + Escape(unit) + "</span>";
    return cell + "</th>";
  };
  // The groups span 3, 3, 3, 2 and 3 columns, which with the approach makes fifteen. The level of
  // service has two because letters have no numeric difference. The loop below has to put its
  // columns under these groups in the same order.
  page.Line("<thead><tr>" + HeaderCell(texts::Approach(), "", "rowspan=\"2\"") +
            group(texts::Capacity(), texts::UnitFlow(), 3) + group(texts::Saturation(), "", 3) +
            group(texts::ControlDelay(), texts::UnitDelay(), 3) +
            group(texts::LevelOfService(), "", 2) + group(texts::Queue(), texts::UnitQueue(), 3) +
            "</tr>");
  std::string second = "<tr>";
  // `g` counts the groups above: 0 capacity, 1 saturation, 2 delay, 3 level of service, 4 queue.
  // Group 0 has a difference in percent, group 3 has none, and the others have one in the group's
  // own unit, so it is not named again.
  for (int g = 0; g < 5; ++g) {
    second += HeaderCell(fhwaTitle, "", "class=\"method\"") +
              HeaderCell(hcmTitle, "", "class=\"method\"");
    const std::string difference = "class=\"difference\"";
    if (g == 0) second += HeaderCell(texts::Difference(), texts::UnitPercent(), difference);
    if (g == 1 || g == 2 || g == 4) second += HeaderCell(texts::Difference(), "", difference);
  }
  page.Line(second + "</tr></thead>");
  page.Line("<tbody>");
  for (int a = 0; a < kApproaches; ++a) {
    const ApproachResult& f = fhwa.approaches[a];
    const ApproachResult& h = hcm7.approaches[a];
    // The capacity is compared by its relative difference, the other figures by a plain one. Every
    // pair is passed with the same method first, so a sign means the same direction across the
    // whole table.
    std::string row = "<tr><th scope=\"row\">" + Escape(texts::ApproachName(a)) + "</th>" +
                      Cell(ResultText(f.capacity, 1)) + Cell(ResultText(h.capacity, 1)) +
                      DifferenceCell(RelativeDifference(f.capacity, h.capacity), 1) +
                      Cell(ResultText(f.saturation, 3)) + Cell(ResultText(h.saturation, 3)) +
                      DifferenceCell(Difference(f.saturation, h.saturation), 3);
    row += Cell(ResultText(f.controlDelay, 1)) + Cell(ResultText(h.controlDelay, 1)) +
           DifferenceCell(Difference(f.controlDelay, h.controlDelay), 1) +
           LevelCell(f.levelOfService) + LevelCell(h.levelOfService) +
           Cell(ResultText(f.queue95, 1)) + Cell(ResultText(h.queue95, 1)) +
           DifferenceCell(Difference(f.queue95, h.queue95), 1);
    page.Line(row + "</tr>");
  }
  page.Line("</tbody>");
  // The heading and a gap of six, for capacity and saturation, bring the three delay cells into
  // columns eight to ten. The two levels follow, and a gap of three covers the queue.
  std::string foot = "<tfoot><tr><th scope=\"row\">" + Escape(texts::IntersectionRow()) +
                     "</th><td colspan=\"6\"></td>" + Cell(ResultText(fhwa.intersectionDelay, 1)) +
                     Cell(ResultText(hcm7.intersectionDelay, 1)) +
                     DifferenceCell(Difference(fhwa.intersectionDelay, hcm7.intersectionDelay), 1);
  foot += LevelCell(fhwa.levelOfService) + LevelCell(hcm7.levelOfService);
  page.Line(foot + "<td colspan=\"3\"></td></tr></tfoot>");
  page.Line("</table></div>");
  // The remarks below the table, which is wide enough without them.
  std::vector<std::string> remarks;
  // An approach about which neither method has anything to say is skipped, and if that goes for
  // all of them no list is written. The remark is markup already, so only the approach's name is
  // escaped here.
  for (int a = 0; a < kApproaches; ++a) {
    const std::string text = CompareRemarks(methods, fhwa.approaches[a], hcm7.approaches[a]);
    if (!text.empty()) remarks.push_back(Escape(texts::ApproachName(a)) + ": " + text);
  }
  if (remarks.empty()) return;
  page.Line("<ul class=\"remarks\" aria-label=\"" + Escape(texts::Remarks()) + "\">");
  for (const std::string& item : remarks) page.Line("<li>" + item + "</li>");
  page.Line("</ul>");
}

void WriteCompareSummary(Page& page, const ScenarioResult& fhwa, const ScenarioResult& hcm7) {
  // Loops over the addresses so that the two results are not copied into the list.
  for (const ScenarioResult* result : {&fhwa, &hcm7}) {
    page.Element("p",
                 texts::MethodResult(
                     result->method, ResultText(result->intersectionDelay, 1),
                     result->levelOfService.empty() ? kUndefinedMark : result->levelOfService),
                 "class=\"summary\"");
  }
  page.Element("p", texts::CompareNote() + " " + texts::UndefinedLegend(), "class=\"legend\"");
}

// ---- The page's frame ----

// The methods a page shows: one, or two side by side.
using PageMethods = std::vector<const MethodAdapter*>;

// What `method` leaves out; `named`: the heading names the method, where the
// page shows two.
void WriteLeftOut(Page& page, const MethodAdapter& method, bool named) {
  // With two methods on the page the heading has to say which one is meant, as this part is then
  // written twice in a row.
  page.Element("h3", named ? texts::MethodLeavesOut(method.id) : texts::LeavesOut());
  page.Line("<ul>");
  for (const Text item : method.page.leftOut) page.Element("li", Say(item));
  page.Line("</ul>");
}

// The inputs this file gives that `method` leaves out, when there are any.
void WriteFileLeftOut(Page& page, const IntersectionInput& intersection, Method method) {
  const std::vector<std::string> inputs = LeftOutInputs(intersection, method, Language::kChosen);
  // The list of inputs is plain text, which Element escapes. An empty list writes no paragraph at
  // all.
  if (!inputs.empty()) page.Element("p", texts::FileLeftOut(JoinNames(inputs)));
}

// Whether the page of `method` alone names the inputs of the file that the
// method leaves out, as the comparison names them for both.
bool NamesFileLeftOutAlone(const MethodAdapter& method) {
  // The switch has no default, so that compilers which check enumerations can point here when a
  // method is added. The return after it covers a value outside the named ones and leans towards
  // telling the reader.
  switch (method.id) {
    case Method::kFhwa:
      return false;
    case Method::kHcm7:
      return true;
  }
  return true;
}

// Writes the closing section, whose id is the target of the last link in the contents. For each
// method it lists what the method leaves out and, where that applies, what it leaves out of this
// file. How the figures were computed follows once for the whole page. `methods` must not be
// empty, as its first entry is read.
void WriteAbout(Page& page, const IntersectionInput& intersection, const HtmlReportRun& run,
                const PageMethods& methods) {
  page.Line("<section class=\"about\" id=\"about\">");
  page.Element("h2", texts::AboutHeading());
  const bool compared = methods.size() > 1;
  for (const MethodAdapter* method : methods) {
    WriteLeftOut(page, *method, compared);
    if (compared || NamesFileLeftOutAlone(*method)) {
      WriteFileLeftOut(page, intersection, method->id);
    }
  }
  page.Element("h3", texts::HowComputed());
  page.Element("p", compared ? texts::CompareHowComputedText(run.libraryVersion)
                             : Say(methods.front()->page.howComputed, {run.libraryVersion}));
  page.Line("</section>");
}

// Whether the page needs the styles of lane tables and of methods side by side.
bool ShowsMethodsStyle(const PageMethods& methods) {
  // The size is tested first, so a page with two methods gets the styles without a look at their
  // kind. A single method needs them when it reports by lanes. The list must hold at least one
  // method.
  return methods.size() > 1 || methods.front()->lanes;
}

// The inputs a method reads beyond what every method reads, when it has any.
void WriteMethodInputs(Page& page, const IntersectionInput& intersection,
                       const MethodAdapter& method) {
  // Each method has its case, even one that adds nothing, so that a new method has to be decided
  // on here.
  switch (method.id) {
    case Method::kFhwa:
      break;
    case Method::kHcm7:
      WriteHcmInputsTable(page, intersection);
      break;
  }
}

// From the document's start to the inputs' end.
void WriteHead(Page& page, const IntersectionInput& intersection,
               const std::vector<const ScenarioResult*>& results, const HtmlReportRun& run,
               const std::string& title, const PageMethods& pageMethods) {
  // Leaves html, body and main open for the scenario sections that follow, and WriteTail closes
  // them. The intersection's name is used twice, in the title, where Element escapes it, and in
  // the print margin, where PageRule quotes it for CSS.
  const std::string intersectionName = texts::Intersection(intersection);
  page.Line("<!DOCTYPE html>");
  page.Line("<html lang=\"" + texts::Language() + "\">");
  page.Line("<head>");
  page.Line("<meta charset=\"utf-8\">");
  // The page runs nothing and loads nothing: its pictures are inline.
  page.Line(
      "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
      "style-src 'unsafe-inline'; img-src data:\">");
  page.Line("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">");
  page.Element("title", title + ": " + intersectionName);
  // The added rules and the page rule come after the basic style, as CSS lets the later of two
  // equally specific rules win. The whole text is written by Line without escaping, which is why
  // the one text that varies within it passes through CssString.
  std::string style = kStyle;
  if (ShowsMethodsStyle(pageMethods)) style += kMethodsStyle;
  page.Line("<style>" + style + PageRule(run.paper, intersectionName) + "</style>");
  page.Line("</head>");
  page.Line("<body>");
  std::vector<std::string> methods;
  for (const MethodAdapter* method : pageMethods) {
    // The method's name as every output gives it, in the chosen language.
    methods.push_back(Say(method->page.name, {MethodText(method->id)}));
  }
  WriteTitleBlock(page, intersection, run, title, methods);
  WriteContents(page, results);
  page.Line("<main>");
  page.Line("<section id=\"inputs\">");
  page.Element("h2", texts::Inputs());
  WriteLanesTable(page, intersection);
  bool uTurns = false;
  // Writes the inputs peculiar to each method and notes whether one of them reads U-turns. The
  // volumes table comes after the loop, because it is written once and needs the U-turn columns as
  // soon as a single method uses them.
  for (const MethodAdapter* method : pageMethods) {
    WriteMethodInputs(page, intersection, *method);
    uTurns = uTurns || method->uTurns;
  }
  WriteVolumesTable(page, intersection, uTurns);
  page.Line("</section>");
}

// The counterpart of WriteHead: adds the closing section and then shuts main, body and html, in
// the reverse of the order in which they were opened. It has to be the last writer called.
void WriteTail(Page& page, const IntersectionInput& intersection, const HtmlReportRun& run,
               const PageMethods& methods) {
  WriteAbout(page, intersection, run, methods);
  page.Line("</main>");
  page.Line("</body>");
  page.Line("</html>");
}

// The page of one method's evaluation, and with `settings` and `reports` of
// its reserve.
std::string WritePage(const IntersectionInput& intersection,
                      const std::vector<const ScenarioResult*>& results,
                      const GrowthSettings* settings,
                      const std::vector<ScenarioReserveReport>* reports, const HtmlReportRun& run) {
  std::ostringstream out;
  Page page(out);
  // The first result decides the method for the whole page, including the layout of each
  // scenario's table, so the results must all come from one method. Without results the default
  // method supplies the texts and the page has no scenario sections.
  const MethodAdapter& method = results.empty() ? DefaultMethod() : MethodOf(results[0]->method);
  const PageMethods methods = {&method};
  // The presence of reports tells the two kinds of page apart and selects the title.
  WriteHead(page, intersection, results, run, reports ? texts::ReserveTitle() : texts::PageTitle(),
            methods);
  for (std::size_t s = 0; s < results.size(); ++s) {
    const ScenarioResult& result = *results[s];
    page.Line("<section class=\"scenario\" id=\"" + AnchorOf(s) + "\">");
    page.Element("h2", texts::ScenarioHeading(result.name));
    if (method.lanes) {
      WriteLaneResultsTable(page, result);
    } else {
      WriteResultsTable(page, result);
    }
    WriteSummary(page, result);
    WriteFigure(page, RoundaboutSvg(intersection, result, "roundabout-" + std::to_string(s + 1)),
                texts::Diagram(result.name));
    // Only the host library warns.
    if (method.hostLibrary) WriteWarnings(page, result);
    // Both pointers are needed for the reserve. The reports are read at the scenario's index, so
    // they have to match the results in number and order, which HtmlReserveReport ensures by
    // taking the results out of the reports themselves.
    if (reports && settings) WriteReserve(page, intersection, *settings, (*reports)[s], s);
    page.Line("</section>");
  }
  WriteTail(page, intersection, run, methods);
  return out.str();
}

}  // namespace

std::string HtmlReport(const IntersectionInput& intersection,
                       const std::vector<ScenarioResult>& results, const HtmlReportRun& run) {
  // Collects pointers to avoid copying the results. They refer to the caller's vector and are used
  // only until the page is finished, before this function returns. The two null pointers ask for a
  // page without the reserve.
  std::vector<const ScenarioResult*> scenarios;
  for (const ScenarioResult& result : results) scenarios.push_back(&result);
  return WritePage(intersection, scenarios, nullptr, nullptr, run);
}

std::string HtmlReserveReport(const IntersectionInput& intersection, const GrowthSettings& settings,
                              const std::vector<ScenarioReserveReport>& reports,
                              const HtmlReportRun& run) {
  // The present results are part of the reports, so scenario s and report s belong together by
  // construction.
  std::vector<const ScenarioResult*> scenarios;
  for (const ScenarioReserveReport& report : reports) scenarios.push_back(&report.now);
  return WritePage(intersection, scenarios, &settings, &reports, run);
}

std::string HtmlCompareReport(const IntersectionInput& intersection,
                              const std::vector<ScenarioResult>& fhwa,
                              const std::vector<ScenarioResult>& hcm7, const HtmlReportRun& run) {
  std::ostringstream out;
  Page page(out);
  std::vector<const ScenarioResult*> scenarios;
  // The methods' results are paired by position, not by name. If one list is longer, its surplus
  // scenarios are dropped. The first method's results also supply the names for the contents and
  // the headings.
  for (std::size_t s = 0; s < fhwa.size() && s < hcm7.size(); ++s) scenarios.push_back(&fhwa[s]);
  const PageMethods methods = {&MethodOfResults(fhwa), &MethodOfResults(hcm7)};
  WriteHead(page, intersection, scenarios, run, texts::CompareTitle(), methods);
  for (std::size_t s = 0; s < scenarios.size(); ++s) {
    page.Line("<section class=\"scenario\" id=\"" + AnchorOf(s) + "\">");
    page.Element("h2", texts::ScenarioHeading(fhwa[s].name));
    WriteCompareTable(page, fhwa[s], hcm7[s]);
    WriteCompareSummary(page, fhwa[s], hcm7[s]);
    // Warnings are shown for one result of the pair, the one WarnedResult selects, and under a
    // heading of their own because the section covers two methods.
    WriteWarnings(page, WarnedResult(fhwa[s], hcm7[s]), texts::LibraryWarnings());
    page.Line("</section>");
  }
  WriteTail(page, intersection, run, methods);
  return out.str();
}

std::string RunDate() {
  // The clock's time is only the starting value. SOURCE_DATE_EPOCH, the usual variable for
  // reproducible output, replaces it when it holds a valid number of seconds, so that the same
  // input gives the same page on any day. An empty variable counts as not set.
  std::time_t now = std::time(nullptr);
  if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH"); epoch != nullptr && *epoch != '\0') {
    char* end = nullptr;
    const long long seconds = std::strtoll(epoch, &end, 10);
    // Up to the last second of the year 9999, which a four-digit year holds.
    constexpr long long kLastSecond = 253402300799;
    // The end pointer must have reached the closing null, so "12x" is refused. A number too large
    // for the type comes back as the largest value and fails the upper bound. A refused value is
    // reported on the error stream and the clock's time stays in use.
    if (end != nullptr && *end == '\0' && seconds >= 0 && seconds <= kLastSecond) {
      now = static_cast<std::time_t>(seconds);
    } else {
      std::cerr << Say(Text::kErrorSourceDateEpoch, {epoch}) << '\n';
    }
  }
  std::tm utc{};
  // std::gmtime returns a pointer to storage that a later call may overwrite, or null when it
  // cannot convert, so the fields are copied at once. Using UTC keeps the date independent of the
  // machine's time zone: 86400 seconds give 1970-01-02.
  if (const std::tm* broken = std::gmtime(&now); broken != nullptr) utc = *broken;
  char text[32];
  // A return of 0 means that the text did not fit and the buffer's content is unspecified, so an
  // empty string is returned instead. A date with a four-digit year takes ten characters and the
  // closing null, well within the 32 bytes.
  if (std::strftime(text, sizeof text, "%Y-%m-%d", &utc) == 0) return "";
  return text;
}

}  // namespace gyrocap::tool
