#include "page/cells.h"

#include <utility>

#include "methods/hcm7/hcm7_evaluation.h"
#include "results/result_fields.h"
#include "text/field_text.h"
#include "text/text.h"
#include "xml_text.h"

namespace gyrocap::tool::html {

std::string Escape(const std::string& text) { return report::Escape(text); }

std::string SayHtml(Text text, std::initializer_list<std::string_view> arguments) {
  return Escape(Say(text, arguments));
}

namespace {

std::string LosCell(char letter) {
  const std::string text(1, letter);
  return "<td class=\"los los-" + text + "\">" + text + "</td>";
}

}  // namespace

std::string Cell(const std::string& text, const std::string& cls) {
  return "<td class=\"" + cls + "\">" + Escape(text) + "</td>";
}

std::string HeaderCell(const std::string& text, const std::string& unit, const std::string& extra) {
  std::string cell = "<th scope=\"col\"" + (extra.empty() ? "" : " " + extra) + ">" + Escape(text);
  if (!unit.empty()) cell += "<span class=\"unit\">" + Escape(unit) + "</span>";
  return cell + "</th>";
}

std::string LevelCell(LevelOfService level) {
  return level != LevelOfService::kNone ? LosCell(static_cast<char>(level))
                                        : Cell(kUndefinedMark, "los");
}

std::string AnchorOf(std::size_t scenario) { return "scenario-" + std::to_string(scenario + 1); }

std::string JoinNames(const std::vector<std::string>& names, const std::string& separator) {
  std::string joined;
  for (std::size_t i = 0; i < names.size(); ++i) joined += (i > 0 ? separator : "") + names[i];
  return joined;
}

bool Evaluated(const ApproachResult& approach) { return approach.evaluated(); }

bool IsOverCapacity(const ApproachResult& approach) { return approach.overCapacity; }

bool HasNoCapacity(const ApproachResult& approach) { return approach.noCapacity; }

// Why the approach was not evaluated, and its traffic the other entries miss.
std::string NotEvaluatedRemark(const ApproachResult& approach) {
  std::string text = "<span class=\"not-evaluated\">" +
                     SayHtml(Text::kHtmlNotEvaluated, {ReasonText(approach.state)});
  if (approach.traffic != 0.0) {
    text += "; " + SayHtml(Text::kHtmlTrafficLeftOut,
                           {FieldText(FieldId::kTraffic, ValueOf(FieldId::kTraffic, approach))});
  }
  return text + "</span>";
}

std::string RemarksOf(const ApproachResult& approach) {
  std::vector<std::string> parts;
  if (!Evaluated(approach)) parts.push_back(NotEvaluatedRemark(approach));
  if (HasNoCapacity(approach)) {
    parts.push_back("<span class=\"mark\">" + SayHtml(Text::kHtmlNoCapacity) + "</span>");
  } else if (IsOverCapacity(approach)) {
    parts.push_back("<span class=\"mark\">" + SayHtml(Text::kHtmlOverCapacity) + "</span>");
  }
  if (approach.queueLength && approach.queueLength->overStorage) {
    parts.push_back("<span class=\"mark\">" + SayHtml(Text::kHtmlOverStorage) + "</span>");
  }
  return JoinNames(parts, "<br>");
}

// A lane's marks: a bypass with its own lane, a lane without capacity or
// over it.
std::string LaneRemarks(const LaneResult& lane) {
  if (!lane.yields) return SayHtml(Text::kHtmlDoesNotYield);
  std::string remarks;
  if (lane.lane == LaneKind::kBypass) {
    remarks = SayHtml(Text::kHtmlYieldsToExit);
  }
  const auto mark = [&remarks](const std::string& text) {
    return remarks + (remarks.empty() ? "" : "<br>") + "<span class=\"mark\">" + Escape(text) +
           "</span>";
  };
  if (!(lane.capacityVeh > 0.0)) {
    remarks = mark(Say(Text::kHtmlNoCapacity));
  } else if (lane.saturation >= 1.0) {
    remarks = mark(Say(Text::kHtmlOverCapacity));
  }
  if (lane.queueLength && lane.queueLength->overStorage) {
    remarks = mark(Say(Text::kHtmlOverStorage));
  }
  return remarks;
}

std::string LaneName(LaneKind lane) {
  return LaneText(lane, {Text::kHtmlLaneEntry, Text::kHtmlLaneLeft, Text::kHtmlLaneRight,
                         Text::kHtmlLaneBypass});
}

std::string SaturationCell(const ApproachResult& approach) {
  const std::string text =
      Escape(FieldText(FieldId::kSaturation, ValueOf(FieldId::kSaturation, approach)));
  const LaneResult* lane = CriticalLane(approach);
  if (lane == nullptr) return "<td class=\"number\">" + text + "</td>";
  return "<td class=\"number\">" + text + "<span class=\"unit\">" + Escape(LaneName(lane->lane)) +
         "</span></td>";
}

// `svg`: a picture drawn for the page, with an id prefix of its own.
void WriteFigure(Page& page, const std::string& svg, const std::string& caption) {
  page.Line("<figure>");
  page.Line(svg);
  page.Element("figcaption", caption);
  page.Line("</figure>");
}

// `heading`: the heading, where it is not the evaluation page's.
void WriteWarnings(Page& page, const ScenarioResult& result, const std::string& heading) {
  page.Line("<div class=\"keep\">");
  page.Element("h3", heading.empty() ? Say(Text::kHtmlWarnings) : heading);
  if (!result.warningsKnown) {
    page.Element("p", Say(Text::kHtmlWarningsUnknown));
  } else if (!result.warningLines.empty()) {
    page.Line("<ul class=\"warnings\">");
    for (const LibraryWarning& line : result.warningLines) {
      page.Element("li", LibraryText(line.text));
    }
    page.Line("</ul>");
  } else if (result.warnings > 0) {
    page.Element("p", Say(Text::kHtmlWarningsNotShown, {std::to_string(result.warnings)}));
  } else {
    page.Element("p", Say(Text::kHtmlNoWarnings));
  }
  page.Line("</div>");
}

}  // namespace gyrocap::tool::html
