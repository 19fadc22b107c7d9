// The pictures layer on its own: the roundabout picture and the reserve plot
// drawn from results built here. Well-formed XML whatever the names and
// figures hold, ids that stay apart when a page holds several pictures, each
// entry in the colour of its level, and the texts a reader sees.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

// The layer under test, the results it draws and the search it plots.
#include "built_results.h"
#include "input/input.h"
#include "pictures/level_of_service.h"
#include "pictures/reserve_plot_svg.h"
#include "pictures/roundabout_svg.h"
#include "reserve/reserve.h"
#include "reserve/reserve_report.h"
#include "results/results.h"
#include "text/reserve_text.h"

namespace gyrocap::tool {
namespace {

using built::ByLanes;
using built::Evaluated;
using built::Intersection;
using built::Lane;
using built::Mixed;
using built::NotEvaluated;
using built::NothingEvaluated;

constexpr char kNotEvaluatedFill[] = "#bdbdbd";

// Levels A, C and E, and an approach not evaluated.
ScenarioResult Graded() {
  ScenarioResult result;
  result.name = "AM";
  result.approaches = {
      Evaluated(1, 540.0, 1200.0, 450.0, 5.0, 1.0),
      Evaluated(1, 310.0, 1000.0, 600.0, 20.0, 4.0),
      Evaluated(2, 100.0, 900.0, 700.0, 45.0, 9.0),
      NotEvaluated(3, 480.0, ApproachState::kTooManyLanes, 320.0),
  };
  result.intersectionDelay = 21.0;
  result.levelOfService = LevelOfService::kC;
  return result;
}

// The scenario at growth g: every flow and v/c times g, the delays growing
// with the square of g.
ScenarioResult Grown(const ScenarioResult& now, double g) {
  ScenarioResult grown = now;
  for (ApproachResult& approach : grown.approaches) {
    if (!approach.evaluated()) continue;
    *approach.entryFlow *= g;
    *approach.saturation *= g;
    *approach.controlDelay *= g * g;
    MarkApproach(approach, kRulesGrading);
  }
  if (grown.intersectionDelay) {
    *grown.intersectionDelay *= g * g;
    grown.levelOfService = LevelOfServiceOf(GyrocapLevelOfService(*grown.intersectionDelay));
  }
  return grown;
}

ScenarioReserveReport ReserveOf(const ScenarioResult& now, const GrowthSettings& settings) {
  return {now, FindReserve([&](double g) { return ToGrowthPoint(Grown(now, g), g); }, settings,
                           LaneNames(now))};
}

// Whether xmllint reads `svg` as well-formed XML. Handed over a pipe: the
// tests of this program run in parallel, and a shared file would mix them.
bool WellFormed(const std::string& svg) {
  const std::string command = std::string(GYROCAP_XMLLINT) + " --noout - >/dev/null 2>&1";
  FILE* pipe = popen(command.c_str(), "w");
  if (pipe == nullptr) return false;
  const bool written = std::fwrite(svg.data(), 1, svg.size(), pipe) == svg.size();
  const int status = pclose(pipe);
  return written && status == 0;
}

std::vector<std::string> Matches(const std::string& text, const std::regex& pattern) {
  std::vector<std::string> found;
  for (auto at = std::sregex_iterator(text.begin(), text.end(), pattern);
       at != std::sregex_iterator(); ++at) {
    found.push_back((*at)[1].str());
  }
  return found;
}

// Every id once; every reference (url(#…), aria-…by) to an id of the
// picture; with a prefix, every id begins with it, so that two pictures on
// one page keep theirs apart.
void ExpectIdsApart(const std::string& svg, const std::string& prefix) {
  const std::vector<std::string> ids = Matches(svg, std::regex(R"re( id="([^"]*)")re"));
  const std::set<std::string> distinct(ids.begin(), ids.end());
  EXPECT_EQ(distinct.size(), ids.size()) << "an id given twice";
  for (const std::string& id : ids) {
    if (!prefix.empty()) {
      EXPECT_EQ(id.rfind(prefix + "-", 0), 0u) << id;
    }
  }
  std::vector<std::string> references = Matches(svg, std::regex(R"re(url\(#([^)]*)\))re"));
  for (const std::string& reference :
       Matches(svg, std::regex(R"re(aria-(?:labelledby|describedby)="([^"]*)")re"))) {
    references.push_back(reference);
  }
  if (!prefix.empty()) {
    EXPECT_FALSE(references.empty());
  }
  for (const std::string& reference : references) {
    EXPECT_TRUE(distinct.count(reference)) << "a reference to no id: " << reference;
  }
}

// The fills of the entries (`opacity` 0.85) or of their lanes (0.95), in
// the order drawn.
std::vector<std::string> EntryFills(const std::string& svg, const char* opacity = "0.85") {
  const std::size_t legs = svg.find("<g id=\"legs\">");
  const std::string group = svg.substr(legs, svg.find("</g>", legs) - legs);
  return Matches(group, std::regex(std::string(R"re(fill="(#[0-9a-f]{6})" fill-opacity=")re") +
                                   opacity + "\""));
}

// ---- The roundabout ------------------------------------------------------------

// Whatever the results hold, and names with markup, the picture is XML
// that reads, with its ids apart.
TEST(RoundaboutPicture, IsWellFormedWithAnyResultsAndNames) {
  const IntersectionInput markup = Intersection("Mill & <Station> \"1\"");
  IntersectionInput plain = Intersection();
  plain.leftHandTraffic = true;
  const IntersectionInput& leftHand = plain;
  for (const ScenarioResult& result : {Graded(), Mixed(), NothingEvaluated(), ByLanes()}) {
    for (const IntersectionInput* intersection : {&markup, &leftHand}) {
      for (const std::string prefix : {"", "scenario-2"}) {
        SCOPED_TRACE(result.name + (prefix.empty() ? "" : " in a page"));
        const std::string svg = RoundaboutSvg(*intersection, result, prefix);
        EXPECT_TRUE(WellFormed(svg)) << svg;
        ExpectIdsApart(svg, prefix);
        // A standalone document says it is XML; one for a page does not.
        EXPECT_EQ(svg.rfind("<?xml", 0) == 0, prefix.empty());
      }
    }
  }
  const std::string svg = RoundaboutSvg(markup, Graded());
  EXPECT_NE(svg.find("<title>Roundabout evaluation: Intersection #12 Mill &amp; &lt;Station&gt; "
                     "&quot;1&quot;, scenario \u201cAM\u201d</title>"),
            std::string::npos)
      << svg;
}

// Each entry in the colour of its level of service, grey where it was not
// evaluated, none for a leg the intersection does not have; by the HCM
// method each lane in the colour of its own level.
TEST(RoundaboutPicture, EachEntryInTheColourOfItsLevel) {
  EXPECT_EQ(EntryFills(RoundaboutSvg(Intersection(), Graded())),
            (std::vector<std::string>{LosBandOf('A').colour, LosBandOf('C').colour,
                                      LosBandOf('E').colour, kNotEvaluatedFill}));
  EXPECT_EQ(EntryFills(RoundaboutSvg(Intersection(), NothingEvaluated())),
            std::vector<std::string>(3, kNotEvaluatedFill));

  ScenarioResult byLanes = Graded();
  byLanes.method = Method::kHcm7;
  ApproachResult& northbound = byLanes.approaches[0];
  northbound = Evaluated(2, 500.0, 1800.0, 900.0, 30.0, 3.0);
  northbound.lanes = {Lane(LaneKind::kLeft, 400.0, 900.0, 12.0, LevelOfService::kB),
                      Lane(LaneKind::kRight, 500.0, 900.0, 40.0, LevelOfService::kE)};
  const std::string svg = RoundaboutSvg(Intersection(), byLanes);
  EXPECT_EQ(EntryFills(svg)[0], LosBandOf('D').colour);
  EXPECT_EQ(EntryFills(svg, "0.95"),
            (std::vector<std::string>{LosBandOf('B').colour, LosBandOf('E').colour}));
}

// What a reader sees: each entry's box with its figures or why it was not
// evaluated, the intersection's level on the island, and the description a
// screen reader reads.
TEST(RoundaboutPicture, LabelsSayEachEntrysFiguresOrWhyNot) {
  const std::string svg = RoundaboutSvg(Intersection(), Graded());
  for (const std::string text :
       {">northbound</text>", ">westbound</text>", ">more than 2 lanes</text>",
        ">5.0 s/veh, LOS A</text>", ">20.0 s/veh, LOS C</text>", ">0.778</text>",
        ">540.0 PCE/h</text>", ">LOS C</text>", ">21.0 s/veh</text>",
        "Northbound traffic enters at the south leg: entry flow 450.0 PCE/h, circulating flow "
        "540.0 PCE/h, v/c 0.375, control delay 5.0 s/veh, level of service A.",
        "Westbound traffic enters at the east leg: not evaluated (more than 2 lanes)."}) {
    EXPECT_NE(svg.find(text), std::string::npos) << text;
  }
  for (const char* approach : kApproachNames) {
    EXPECT_NE(svg.find(std::string("<g id=\"") + approach + "\">"), std::string::npos) << approach;
  }
  const std::string mixed = RoundaboutSvg(Intersection(), Mixed());
  for (const std::string text :
       {"entry flow 1e+300 PCE/h", "no capacity (capacity \u2264 0)", ">LOS F</text>"}) {
    EXPECT_NE(mixed.find(text), std::string::npos) << text;
  }
}

// Names with markup reach both pictures' titles escaped, and the pictures
// stay XML that reads.
TEST(Pictures, NamesWithMarkupAreEscaped) {
  IntersectionInput intersection = Intersection("Mill & <Station>");
  intersection.scenarios[0].name = "\"peak\" & more";
  ScenarioResult result = Graded();
  result.name = intersection.scenarios[0].name;
  GrowthSettings settings;
  const std::string escaped =
      "Mill &amp; &lt;Station&gt;, scenario \u201c&quot;peak&quot; &amp; more\u201d";
  for (const std::string& svg :
       {RoundaboutSvg(intersection, result),
        ReservePlotSvg(intersection, settings, ReserveOf(result, settings))}) {
    EXPECT_TRUE(WellFormed(svg)) << svg;
    EXPECT_NE(svg.find("<title>"), std::string::npos);
    EXPECT_NE(svg.find(escaped), std::string::npos) << svg.substr(0, 600);
  }
}

// ---- The reserve plot ----------------------------------------------------------

TEST(ReservePlot, IsWellFormedAndSaysTheLimitsTheSearchFound) {
  GrowthSettings settings;
  const IntersectionInput markup = Intersection("Mill & <Station>");
  for (const ScenarioResult& now : {Graded(), NothingEvaluated(), ByLanes()}) {
    for (const std::string prefix : {"", "reserve-1"}) {
      SCOPED_TRACE(now.name + (prefix.empty() ? "" : " in a page"));
      const std::string svg = ReservePlotSvg(markup, settings, ReserveOf(now, settings), prefix);
      EXPECT_TRUE(WellFormed(svg)) << svg;
      ExpectIdsApart(svg, prefix);
    }
  }

  const ScenarioReserveReport report = ReserveOf(Graded(), settings);
  const std::string svg = ReservePlotSvg(Intersection(), settings, report);
  ASSERT_TRUE(report.reserve.losLimits[0].growth);
  EXPECT_NE(svg.find("<title>Capacity reserve: Intersection #12 Ring, &quot;north&quot;, "
                     "scenario \u201cAM\u201d</title>"),
            std::string::npos);
  EXPECT_NE(svg.find(">worse than D from g = " + GrowthText(*report.reserve.losLimits[0].growth) +
                     "</text>"),
            std::string::npos)
      << svg;
  // The reason, wrapped to the legend's width.
  EXPECT_NE(svg.find(">not evaluated: more than</text>"), std::string::npos);
  EXPECT_NE(svg.find(">2 lanes</text>"), std::string::npos);
  for (const char letter : {'A', 'F'}) {
    EXPECT_NE(svg.find(std::string(">LOS ") + letter + "</text>"), std::string::npos) << letter;
  }
}

}  // namespace
}  // namespace gyrocap::tool
