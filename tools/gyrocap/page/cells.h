// The parts every page of the tool is built of: the writer of its lines, its
// texts escaped for HTML, the cells of its tables and the remarks in them,
// its figures and the library's warnings.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "messages/texts.h"
#include "results/results.h"

namespace gyrocap::tool::html {

// `text` for HTML: its markup characters as references.
std::string Escape(const std::string& text);
// Say(text, arguments), escaped for HTML.
std::string SayHtml(Text text, std::initializer_list<std::string_view> arguments = {});

// Writes a page line by line into `out`; Element escapes its text.
class Page {
 public:
  explicit Page(std::ostringstream& out) : out_(out) {}

  void Line(const std::string& html) { out_ << html << '\n'; }
  void Element(const std::string& name, const std::string& text,
               const std::string& attributes = "") {
    out_ << '<' << name << (attributes.empty() ? "" : " " + attributes) << '>' << Escape(text)
         << "</" << name << ">\n";
  }

 private:
  std::ostringstream& out_;
};

// A table's cells, their texts escaped: a figure (class "number" unless
// `cls` says otherwise); a column's header with its unit below it and
// `extra` attributes; a level of service in its colour, the undefined mark
// where there is none.
std::string Cell(const std::string& text, const std::string& cls = "number");
std::string HeaderCell(const std::string& text, const std::string& unit = "",
                       const std::string& extra = "");
std::string LevelCell(LevelOfService level);

// The id of a scenario's section, "scenario-1" for the first.
std::string AnchorOf(std::size_t scenario);
std::string JoinNames(const std::vector<std::string>& names, const std::string& separator = ", ");

bool Evaluated(const ApproachResult& approach);
bool IsOverCapacity(const ApproachResult& approach);
bool HasNoCapacity(const ApproachResult& approach);

// Why the approach was not evaluated, and its traffic the other entries miss.
std::string NotEvaluatedRemark(const ApproachResult& approach);
// An approach's marks as HTML: why it was not evaluated, without or over capacity.
std::string RemarksOf(const ApproachResult& approach);
// A lane's marks: a bypass with its own lane, a lane without capacity or
// over it.
std::string LaneRemarks(const LaneResult& lane);
// A lane's name for people.
std::string LaneName(LaneKind lane);
// An approach's v/c, and below it the lane it is of where it is its
// critical lane's.
std::string SaturationCell(const ApproachResult& approach);

// `svg`: a picture drawn for the page, with an id prefix of its own.
void WriteFigure(Page& page, const std::string& svg, const std::string& caption);
// The library's warnings of the scenario; `heading`: the heading, where it
// is not the evaluation page's.
void WriteWarnings(Page& page, const ScenarioResult& result, const std::string& heading = "");

}  // namespace gyrocap::tool::html
