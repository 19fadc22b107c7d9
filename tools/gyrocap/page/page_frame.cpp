/*
 * Writes what surrounds the scenario results on the HTML page: the head with its style sheet, the
 * title block, the contents, the tables of inputs, and the closing notes on the methods. WriteHead
 * leaves the body and main elements open and WriteTail closes them, so they must be called in that
 * order on one Page, with the scenario sections in between. Both take the same list of methods,
 * which decides on extra styles, extra input tables, a U-turn column and the wording of the notes.
 * Markup passed to Line has its texts put through SayHtml or Escape first, while Element is handed
 * them plain. RunDate stands apart and gives the date that the title block can show.
 */
#include "page/page_frame.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

#include "gyrocap/record_layout.h"
#include "messages/texts.h"
#include "methods/hcm7/hcm7_evaluation.h"
#include "methods/left_out.h"
#include "methods/method_table.h"
#include "page/page_css.h"
#include "pictures/level_of_service.h"
#include "text/headings.h"
#include "text/text.h"

namespace gyrocap::tool::html {
namespace {

// A BCP 47 tag as the page's lang attribute takes it, "en" for anything
// else a message file says: 2 to 8 letters, then subtags of 1 to 8 letters
// and digits, each after a hyphen.
std::string LanguageTag() {
  // The tag is checked piece by piece between hyphens, and the first piece that breaks the rule
  // makes the whole tag "en". WriteHead puts the result into an attribute unescaped, which works
  // because only letters, digits and hyphens can get through.
  const std::string tag = Say(Text::kHtmlLanguage);
  std::size_t start = 0;
  // The test is <= so that an empty last piece is still looked at. For "en-" the second round has
  // start 3 and size 3, finds length 0 and returns "en"; with < the trailing hyphen would pass. An
  // empty tag fails in the first round the same way. After a good last piece start is size + 1,
  // which ends the loop.
  for (bool primary = true; start <= tag.size(); primary = false) {
    std::size_t end = tag.find('-', start);
    if (end == std::string::npos) end = tag.size();
    const std::size_t length = end - start;
    if (length < (primary ? 2u : 1u) || length > 8) return "en";
    for (std::size_t i = start; i < end; ++i) {
      const char c = tag[i];
      const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
      // Digits are refused in the first piece only, so "es-419" passes and "e1" does not.
      if (!letter && (primary || c < '0' || c > '9')) return "en";
    }
    start = end + 1;
  }
  return tag;
}

// A text for a CSS string: backslash escapes for the quote and the
// backslash, and every character that could end the style element as a
// code point.
std::string CssString(const std::string& text) {
  std::string quoted = "\"";
  for (const char c : text) {
    // Where char is signed, the bytes of a UTF-8 character beyond ASCII are negative and would
    // count as below 0x20. As unsigned values they are 0x80 or more and are copied as they are.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\' || c == '<' || c == '>' || c == '&' || byte < 0x20) {
      char code[8];
      // The space ends the escape. A quote followed by "a" becomes \22 a, whereas \22a would be
      // read as one code point, 22A. The longest result is a backslash, two hex digits, the space
      // and the terminating null, five of the eight bytes.
      std::snprintf(code, sizeof code, "\\%x ", byte);
      quoted += code;
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

// The project as every printed page's head names it: its title, number and
// alternative, those the file gives; empty without them.
std::string ProjectMarginName(const IntersectionInput& intersection) {
  if (!intersection.project) return "";
  const ProjectInput& project = *intersection.project;
  std::string name;
  for (const std::string* text : {&project.title, &project.number, &project.alternative}) {
    if (text->empty()) continue;
    // The separator goes in only once something stands before it, so an empty number between title
    // "A" and alternative "B" gives "A · B" with a single dot.
    if (!name.empty()) name += " \u00B7 ";
    name += *text;
  }
  return name;
}

// Margins that fit both papers: A4 is the narrower, Letter the shorter.
// `projectName`: the head's left, where not empty.
std::string PageRule(Paper paper, const std::string& marginName, const std::string& projectName) {
  std::ostringstream rule;
  rule << "@page { size: " << (paper == Paper::Letter ? "letter" : "A4")
       << " portrait; margin: 20mm 16mm 18mm 16mm;\n";
  if (!projectName.empty()) {
    rule << "  @top-left { content: " << CssString(projectName)
         << "; font-size: 8pt; color: #404040; font-family: system-ui, sans-serif; }\n";
  }
  // CSS joins the parts of a content value without a gap, and the blanks between them here only
  // separate tokens. Any space wanted around the page numbers has to be in the message texts
  // themselves. The browser fills in the two counters when it lays out the printed pages.
  rule << "  @top-right { content: " << CssString(marginName)
       << "; font-size: 8pt; color: #404040; font-family: system-ui, sans-serif; }\n"
       << "  @bottom-center { content: " << CssString(Say(Text::kHtmlPageNumber))
       << " counter(page) " << CssString(Say(Text::kHtmlPageOf))
       << " counter(pages); font-size: 8pt; color: #404040; font-family: system-ui, sans-serif; "
          "}\n}\n";
  return rule.str();
}

// The page's style sheet: page.css, embedded at build time, with a rule for
// each level of service in the colours of the pictures.
std::string Style(const PageMethods& methods) {
  // The pieces are joined in a fixed order because, between CSS rules of equal specificity, the
  // later one wins; moving a piece can change which rule applies. The last step looks at
  // methods.front(), so the list must hold at least one method.
  std::string style(kCssPage);
  for (const LosBand& band : kLosBands) {
    // A band with letter A gives the class .los-A. Only bands marked dark get a text colour of
    // their own; the others keep the one they inherit.
    style += std::string(".los-") + band.letter + " { background: " + band.colour + ";" +
             (band.dark ? std::string(" color: ") + kInkOnDark + ";" : "") + " }\n";
  }
  style += kCssPageEnd;
  // The styles of lane tables and of methods side by side.
  if (methods.size() > 1 || methods.front()->lanes) style += kCssMethods;
  return style;
}

// `methods`: the line of each method the page shows.
void WriteTitleBlock(Page& page, const IntersectionInput& intersection, const HtmlReportRun& run,
                     const std::string& title, const std::vector<std::string>& methods) {
  page.Line("<header>");
  page.Element("h1", title);
  page.Element("p", IntersectionHeading(intersection), "class=\"subtitle\"");
  page.Line("<dl class=\"run\">");
  if (intersection.project) {
    const ProjectInput& project = *intersection.project;
    // The pairs hold pointers into the intersection, so the texts are not copied. Items the file
    // leaves empty are skipped below together with their term, unlike the run's items further
    // down, which are written even when empty.
    const std::pair<Text, const std::string*> projectItems[] = {
        {Text::kHtmlProjectTitle, &project.title},
        {Text::kHtmlProjectNumber, &project.number},
        {Text::kHtmlProjectAgency, &project.agency},
        {Text::kHtmlProjectAnalyst, &project.analyst},
        {Text::kHtmlProjectAlternative, &project.alternative},
        {Text::kHtmlProjectDate, &project.date},
        {Text::kHtmlProjectNotes, &project.notes},
    };
    for (const auto& [term, value] : projectItems) {
      if (value->empty()) continue;
      page.Element("dt", Say(term));
      page.Element("dd", *value);
    }
  }
  // Each term has a list of values because a comparison shows two methods under one term, as two
  // dd elements after one dt. The period goes through the JSON library for its short form: a
  // floating-point 0.25 is written as 0.25, where std::to_string would give 0.250000.
  const std::pair<std::string, std::vector<std::string>> items[] = {
      {Say(Text::kHtmlInputFile), {run.inputFile}},
      {Say(Text::kHtmlDate), {run.date}},
      {Say(Text::kHtmlMethod), methods},
      {Say(Text::kHtmlAnalysisPeriod),
       {Say(Text::kHtmlHours, {nlohmann::json(intersection.periodHours).dump()})}},
      {Say(Text::kHtmlTrafficSide),
       {Say(intersection.leftHandTraffic ? Text::kHtmlLeftHand : Text::kHtmlRightHand)}},
  };
  for (const auto& [term, values] : items) {
    page.Element("dt", term);
    for (const std::string& value : values) page.Element("dd", value);
  }
  page.Line("</dl>");
  page.Line("</header>");
}

// Links to the scenarios are built from their position in `results`, so the section of scenario s
// must carry AnchorOf(s) as its id, counted in the same order. The other two targets, "inputs" and
// "about", are the ids written by WriteHead and WriteAbout and must change together with them. The
// pointers in `results` must not be null.
void WriteContents(Page& page, const std::vector<const ScenarioResult*>& results) {
  page.Line("<nav aria-label=\"" + SayHtml(Text::kHtmlContents) + "\"><ul>");
  page.Line("<li><a href=\"#inputs\">" + SayHtml(Text::kHtmlInputs) + "</a></li>");
  for (std::size_t s = 0; s < results.size(); ++s) {
    page.Line("<li><a href=\"#" + AnchorOf(s) + "\">" +
              SayHtml(Text::kHtmlScenarioHeading, {results[s]->name}) + "</a></li>");
  }
  page.Line("<li><a href=\"#about\">" + SayHtml(Text::kHtmlAboutHeading) + "</a></li>");
  page.Line("</ul></nav>");
}

// The head has two rows: cells with rowspan 2 reach through both, and the second row fills only
// the columns below the lane types and the vehicle mix. With n lane types that makes n + 6
// columns, and every body row must come to the same number. The lanes of an approach must
// therefore match kLaneTypes in count and order.
void WriteLanesTable(Page& page, const IntersectionInput& intersection) {
  page.Element("h3", Say(Text::kHtmlLanesAndTraffic));
  page.Line("<div class=\"table-wrap\" tabindex=\"0\"><table>");
  page.Element("caption", Say(Text::kHtmlLanesCaption));
  const std::size_t laneTypes = layout::kLaneTypes.size();
  page.Line("<thead><tr><th scope=\"col\" rowspan=\"2\">" + SayHtml(Text::kHtmlApproach) +
            "</th><th scope=\"colgroup\" colspan=\"" + std::to_string(laneTypes) + "\">" +
            SayHtml(Text::kHtmlLanesByType) + "</th>" +
            HeaderCell(Say(Text::kHtmlEntryLanes), "", "rowspan=\"2\"") +
            "<th scope=\"colgroup\" colspan=\"2\">" + SayHtml(Text::kHtmlVehicleMix) + "</th>" +
            HeaderCell(Say(Text::kHtmlPedestrians), "", "rowspan=\"2\"") +
            HeaderCell(Say(Text::kHtmlBicycles), "", "rowspan=\"2\"") + "</tr>");
  std::string second = "<tr>";
  for (const auto& type : layout::kLaneTypes) second += HeaderCell(std::string(type.name));
  second += HeaderCell(Say(Text::kHtmlSingleUnit)) + HeaderCell(Say(Text::kHtmlTrailerTruck)) +
            "</tr></thead>";
  page.Line(second);
  page.Line("<tbody>");
  for (int a = 0; a < kApproachCount; ++a) {
    const ApproachInput& approach = intersection.approaches[a];
    std::string row = "<tr><th scope=\"row\">" + Escape(ApproachName(a)) + "</th>";
    for (const std::uint8_t lanes : approach.lanes) row += Cell(std::to_string(lanes));
    row += Cell(std::to_string(EntryLaneCount(approach.lanes)));
    if (approach.vehicleMixOn) {
      row += Cell(ShortNumber(approach.singleUnitShare)) +
             Cell(ShortNumber(approach.trailerTruckShare));
    } else {
      // One cell two columns wide stands in for both shares, so the pedestrian and bicycle cells
      // stay under their headings.
      row += "<td class=\"number\" colspan=\"2\">" + SayHtml(Text::kHtmlMixOff) + "</td>";
    }
    row += Cell(ShortNumber(approach.pedestrians));
    row += Cell(ShortNumber(approach.bicycles[0]) + " / " + ShortNumber(approach.bicycles[1]) +
                " / " + ShortNumber(approach.bicycles[2]));
    page.Line(row + "</tr>");
  }
  page.Line("</tbody></table></div>");
}

// `movement` indexes the table unchecked, so it must be 0 for left, 1 for through or 2 for right.
// The volumes of a scenario are printed in stored order under these letters and must follow the
// same order.
std::string MovementLetter(int movement) {
  static constexpr Text kLetters[] = {Text::kHtmlLeftLetter, Text::kHtmlThroughLetter,
                                      Text::kHtmlRightLetter};
  return Say(kLetters[movement]);
}

// Takes the same index as MovementLetter; the two tables must be kept in step, since the name is
// the title of the abbreviated letter.
std::string MovementName(int movement) {
  static constexpr Text kNames[] = {Text::kHtmlLeft, Text::kHtmlThrough, Text::kHtmlRight};
  return Say(kNames[movement]);
}

// With `uTurns` (the HCM method's), each approach's U-turns come first.
void WriteVolumesTable(Page& page, const IntersectionInput& intersection, bool uTurns = false) {
  page.Element("h3", Say(Text::kHtmlVolumes));
  page.Line("<div class=\"table-wrap\" tabindex=\"0\"><table>");
  page.Element("caption",
               uTurns ? Say(Text::kHtmlVolumesCaptionUTurns) : Say(Text::kHtmlVolumesCaption));
  std::string first =
      "<thead><tr><th scope=\"col\" rowspan=\"2\">" + SayHtml(Text::kHtmlScenario) + "</th>";
  std::string second = "<tr>";
  for (int a = 0; a < kApproachCount; ++a) {
    // Each approach spans its movements plus one more column with U-turns, so three movements give
    // 3 or 4. The same flag adds the U-turn heading and the U-turn cell in the rows, each ahead of
    // the movements; changing one without the others shifts every later column.
    first += "<th scope=\"colgroup\" colspan=\"" +
             std::to_string(kMovementCount + (uTurns ? 1 : 0)) + "\">" + Escape(ApproachName(a)) +
             "</th>";
    if (uTurns) {
      second += "<th scope=\"col\"><abbr title=\"" + SayHtml(Text::kHtmlUTurn) + "\">" +
                SayHtml(Text::kHtmlUTurnLetter) + "</abbr></th>";
    }
    for (int m = 0; m < kMovementCount; ++m) {
      second += "<th scope=\"col\"><abbr title=\"" + Escape(MovementName(m)) + "\">" +
                Escape(MovementLetter(m)) + "</abbr></th>";
    }
  }
  page.Line(first + "</tr>");
  page.Line(second + "</tr></thead>");
  page.Line("<tbody>");
  for (const ScenarioInput& scenario : intersection.scenarios) {
    std::string row = "<tr><th scope=\"row\">" + Escape(scenario.name) + "</th>";
    for (int a = 0; a < kApproachCount; ++a) {
      if (uTurns) row += Cell(ShortNumber(scenario.uTurns[a]));
      for (const double volume : scenario.volumes[a]) row += Cell(ShortNumber(volume));
    }
    page.Line(row + "</tr>");
  }
  page.Line("</tbody></table></div>");
}

// Any value other than the two kinds of bypass reads as none.
std::string BypassShown(hcm7::Bypass bypass) {
  return Say(bypass == hcm7::Bypass::kYielding      ? Text::kHtmlBypassYielding
             : bypass == hcm7::Bypass::kNonYielding ? Text::kHtmlBypassNonYielding
                                                    : Text::kHtmlBypassNone);
}

// The settings are the same in every scenario; only the volumes differ.
void WriteHcmInputsTable(Page& page, const IntersectionInput& intersection) {
  // The settings are taken from scenario 0 below, which an empty list does not have, so the whole
  // table is left out.
  if (intersection.scenarios.empty()) return;
  const hcm7::RoundaboutInput input = Hcm7Input(intersection, 0);
  page.Element("h3", Say(Text::kHtmlHcmInputs));
  const std::string models =
      input.calibration ? Say(Text::kHtmlCalibration, {ShortNumber(input.calibration->intercept),
                                                       ShortNumber(input.calibration->slope)})
                        : Say(Text::kHtmlNoCalibration);
  page.Element("p", Say(Text::kHtmlHcmSettings, {ShortNumber(input.peakHourFactor), models}));
  page.Line("<div class=\"table-wrap\" tabindex=\"0\"><table>");
  page.Element("caption", Say(Text::kHtmlHcmInputsCaption));
  page.Line("<thead><tr>" + HeaderCell(Say(Text::kHtmlApproach)) +
            HeaderCell(Say(Text::kHtmlEntryLanes)) + HeaderCell(Say(Text::kHtmlCirculatingLanes)) +
            HeaderCell(Say(Text::kHtmlLaneAssignment)) + HeaderCell(Say(Text::kHtmlLeftLaneShare)) +
            HeaderCell(Say(Text::kHtmlBypassLane)) + HeaderCell(Say(Text::kHtmlExitingLanes)) +
            HeaderCell(Say(Text::kHtmlHeavyVehicleShare)) + "</tr></thead>");
  page.Line("<tbody>");
  for (int a = 0; a < kApproachCount; ++a) {
    const hcm7::ApproachInput& approach = input.approaches[a];
    const bool twoLanes = approach.entryLanes == 2;
    // The left lane's share has three outcomes: the undefined mark unless the entry has two lanes,
    // the file's own value where given, or else the default for the lane assignment, worded as a
    // default so that the reader can tell it from an input.
    std::string share = kUndefinedMark;
    if (twoLanes) {
      share = approach.leftLaneShare
                  ? ShortNumber(*approach.leftLaneShare)
                  : Say(Text::kHtmlDefaultValue,
                        {ShortNumber(hcm7::DefaultLeftLaneShare(approach.laneAssignment))});
    }
    std::string row =
        "<tr><th scope=\"row\">" + Escape(ApproachName(a)) + "</th>" +
        Cell(std::to_string(approach.entryLanes)) +
        Cell(std::to_string(approach.circulatingLanes)) +
        Cell(twoLanes ? hcm7::LaneAssignmentName(approach.laneAssignment) : kUndefinedMark) +
        Cell(share) + Cell(BypassShown(approach.bypass));
    // The number of exiting lanes is shown only beside a yielding bypass; other approaches get the
    // undefined mark even though the field holds a value.
    row += Cell(approach.bypass == hcm7::Bypass::kYielding ? std::to_string(approach.exitingLanes)
                                                           : kUndefinedMark) +
           Cell(ShortNumber(approach.heavyVehicleShare));
    page.Line(row + "</tr>");
  }
  page.Line("</tbody></table></div>");
}

// What `method` leaves out; `named`: the heading names the method, where the
// page shows two.
void WriteLeftOut(Page& page, const MethodAdapter& method, bool named) {
  page.Element("h3",
               named ? Say(Text::kHtmlMethodLeavesOut, {method.title}) : Say(Text::kHtmlLeavesOut));
  page.Line("<ul>");
  for (const Text item : method.page.leftOut) page.Element("li", Say(item));
  page.Line("</ul>");
}

// The inputs this file gives that `method` leaves out, when there are any.
void WriteFileLeftOut(Page& page, const IntersectionInput& intersection, Method method) {
  const std::vector<std::string> inputs = LeftOutInputs(intersection, method, Language::kChosen);
  if (!inputs.empty()) page.Element("p", Say(Text::kHtmlFileLeftOut, {JoinNames(inputs)}));
}

// Whether the page of `method` alone names the inputs of the file that the
// method leaves out, as the comparison names them for both.
bool NamesFileLeftOutAlone(const MethodAdapter& method) {
  // There is no default label, so a compiler that warns about unhandled enumerators points here
  // when a method is added. Such a method falls through to the last return and has its left-out
  // inputs named.
  switch (method.id) {
    case Method::kFhwa:
      return false;
    case Method::kHcm7:
      return true;
  }
  return true;
}

// The inputs a method reads beyond what every method reads, when it has any.
void WriteMethodInputs(Page& page, const IntersectionInput& intersection,
                       const MethodAdapter& method) {
  // A method with inputs of its own needs a case here; without one the page prints no table for
  // them and says nothing about it.
  switch (method.id) {
    case Method::kFhwa:
      break;
    case Method::kHcm7:
      WriteHcmInputsTable(page, intersection);
      break;
  }
}

// With one method the headings stay general and the explanation is that method's own. With two,
// each method's list is headed by its title, the left-out inputs are named for both, and one
// shared text explains the computation.
void WriteAbout(Page& page, const IntersectionInput& intersection, const HtmlReportRun& run,
                const PageMethods& methods) {
  page.Line("<section class=\"about\" id=\"about\">");
  page.Element("h2", Say(Text::kHtmlAboutHeading));
  const bool compared = methods.size() > 1;
  for (const MethodAdapter* method : methods) {
    WriteLeftOut(page, *method, compared);
    if (compared || NamesFileLeftOutAlone(*method)) {
      WriteFileLeftOut(page, intersection, method->id);
    }
  }
  page.Element("h3", Say(Text::kHtmlHowComputed));
  page.Element("p", compared ? Say(Text::kHtmlCompareHowComputedText, {run.libraryVersion})
                             : Say(methods.front()->page.howComputed, {run.libraryVersion}));
  page.Line("</section>");
}

}  // namespace

// From the document's start to the inputs' end.
void WriteHead(Page& page, const IntersectionInput& intersection,
               const std::vector<const ScenarioResult*>& results, const HtmlReportRun& run,
               const std::string& title, const PageMethods& pageMethods) {
  const std::string intersectionName = IntersectionHeading(intersection);
  page.Line("<!DOCTYPE html>");
  // LanguageTag lets nothing through that would need escaping here.
  page.Line("<html lang=\"" + LanguageTag() + "\">");
  page.Line("<head>");
  // Browsers look for the encoding only near the start of the document, so this stays ahead of the
  // title and the long style sheet.
  page.Line("<meta charset=\"utf-8\">");
  // The page runs nothing and loads nothing: its pictures are inline.
  page.Line(
      "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
      "style-src 'unsafe-inline'; img-src data:\">");
  page.Line("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">");
  page.Element("title", title + ": " + intersectionName);
  // HTML entities are not decoded inside a style element, so the names are escaped by CSS rules in
  // PageRule and not with Escape.
  page.Line("<style>" + Style(pageMethods) +
            PageRule(run.paper, intersectionName, ProjectMarginName(intersection)) + "</style>");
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
  page.Element("h2", Say(Text::kHtmlInputs));
  WriteLanesTable(page, intersection);
  // There is one volumes table for all methods, so a single method that reads U-turns is enough to
  // give it their column. The flag is complete only after the loop, which is why the table follows
  // the methods' own inputs.
  bool uTurns = false;
  for (const MethodAdapter* method : pageMethods) {
    WriteMethodInputs(page, intersection, *method);
    uTurns = uTurns || method->uTurns;
  }
  WriteVolumesTable(page, intersection, uTurns);
  page.Line("</section>");
}

// Closes main, body and html, which WriteHead opened, so nothing may be written to the page after
// it.
void WriteTail(Page& page, const IntersectionInput& intersection, const HtmlReportRun& run,
               const PageMethods& methods) {
  WriteAbout(page, intersection, run, methods);
  page.Line("</main>");
  page.Line("</body>");
  page.Line("</html>");
}

}  // namespace gyrocap::tool::html

namespace gyrocap::tool {

std::string RunDate() {
  std::time_t now = std::time(nullptr);
  // An empty variable counts as unset and gives the present time without a message.
  if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH"); epoch != nullptr && *epoch != '\0') {
    char* end = nullptr;
    const long long seconds = std::strtoll(epoch, &end, 10);
    // Up to the last second of the year 9999, which a four-digit year holds.
    constexpr long long kLastSecond = 253402300799;
    // The whole text must be a number: "123abc" stops at the "a" and is refused, and so is a text
    // of blanks, where nothing is read at all. A number too large for long long comes back as the
    // largest one, which lies above kLastSecond and is refused too. A value of 86400 is accepted
    // and gives 1970-01-02.
    if (end != nullptr && *end == '\0' && seconds >= 0 && seconds <= kLastSecond) {
      now = static_cast<std::time_t>(seconds);
    } else {
      // A refused value is reported but does not stop the run; `now` still holds the present time.
      std::cerr << Say(Text::kErrorSourceDateEpoch, {epoch}) << '\n';
    }
  }
  std::tm utc{};
  // gmtime returns a pointer to storage that later time calls may overwrite, so the fields are
  // copied at once.
  if (const std::tm* broken = std::gmtime(&now); broken != nullptr) utc = *broken;
  char text[32];
  // strftime returns 0 when the text does not fit. A date with a four-digit year takes 10
  // characters and the terminating null, well within the 32.
  if (std::strftime(text, sizeof text, "%Y-%m-%d", &utc) == 0) return "";
  return text;
}

}  // namespace gyrocap::tool
