// The HCM method through the tool: the manual's two worked examples written
// as intersection files give their published figures, both methods side by
// side, what each method leaves out, lane assignments from the lane coding,
// the reserve lane by lane, and left-hand traffic as the mirror image.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "html_checks.h"
#include "input/input.h"
#include "methods/hcm7/hcm7_evaluation.h"
#include "methods/hcm7/hcm7_input.h"
#include "output/json.h"
#include "output/table.h"
#include "results/results.h"
#include "tool_runner.h"

namespace gyrocap::testing {
namespace {

using nlohmann::json;

std::string Fixture(const std::string& name) {
  return std::string(GYROCAP_HCM7_FIXTURES) + "/" + name;
}

struct PublishedLane {
  const char* approach;
  std::size_t lane;
  const char* kind;
  double capacityVeh;  // published; 0 for a bypass that does not yield
  double delay;        // published, s/veh
  const char* level;
};

// Carried at full precision from the volumes, capacities come out within
// 2 veh/h and delays within 0.5 s of the manual's rounded figures.
void ExpectPublished(const json& scenario, std::initializer_list<PublishedLane> lanes) {
  for (const PublishedLane& figures : lanes) {
    SCOPED_TRACE(std::string(figures.approach) + " lane " + std::to_string(figures.lane));
    const json& lane = scenario["approaches"][figures.approach]["lanes"].at(figures.lane);
    EXPECT_EQ(lane["lane"], figures.kind);
    if (figures.capacityVeh > 0) {
      EXPECT_NEAR(lane["capacity_veh"].get<double>(), figures.capacityVeh, 2.0);
    } else {
      EXPECT_EQ(lane["capacity_veh"], "inf");
    }
    EXPECT_NEAR(lane["control_delay"].get<double>(), figures.delay, 0.5);
    EXPECT_EQ(lane["level_of_service"], figures.level);
  }
}

TEST_F(ToolTest, SingleLaneExampleProblemAsAFile) {
  const ToolRun run =
      Run({"--method", "hcm7", "--json", Fixture("single-lane-with-bypasses.json")});
  ASSERT_EQ(run.status, 0) << run.err;
  const json scenario = json::parse(run.out)["scenarios"][0];
  EXPECT_EQ(scenario["method"], "hcm7");
  ExpectPublished(scenario, {
                                {"northbound", 0, "entry", 597, 22.6, "C"},
                                {"southbound", 0, "entry", 618, 14.0, "B"},
                                {"southbound", 1, "bypass", 0, 0.0, "A"},
                                {"eastbound", 0, "entry", 824, 22.0, "C"},
                                {"westbound", 0, "entry", 694, 26.8, "D"},
                                {"westbound", 1, "bypass", 851, 20.2, "C"},
                            });
  const json& northbound = scenario["approaches"]["northbound"];
  EXPECT_NEAR(northbound["circulating_flow"].get<double>(), 796, 2.0);
  EXPECT_NEAR(northbound["lanes"][0]["queue_95"].get<double>(), 5.7, 0.1);
  EXPECT_NEAR(scenario["approaches"]["westbound"]["control_delay"].get<double>(), 23.3, 0.5);
  EXPECT_EQ(scenario["approaches"]["westbound"]["level_of_service"], "C");
  EXPECT_NEAR(scenario["intersection_delay"].get<double>(), 17.5, 0.5);
  EXPECT_EQ(scenario["level_of_service"], "C");
}

TEST_F(ToolTest, MultilaneExampleProblemAsAFile) {
  // The file takes the heavy vehicles once from the vehicle mix and once as
  // the HCM share, and the lane assignments from the lane coding.
  const ToolRun run = Run({"--method", "hcm7", "--json", Fixture("multilane.json")});
  ASSERT_EQ(run.status, 0) << run.err;
  const json scenario = json::parse(run.out)["scenarios"][0];
  ExpectPublished(scenario, {
                                {"northbound", 0, "entry", 607, 11.8, "B"},
                                {"southbound", 0, "left", 651, 13.0, "B"},
                                {"southbound", 1, "right", 723, 14.6, "B"},
                                {"eastbound", 0, "left", 675, 14.0, "B"},
                                {"eastbound", 1, "right", 675, 16.1, "C"},
                                {"westbound", 0, "left", 964, 8.8, "A"},
                                {"westbound", 1, "right", 964, 7.8, "A"},
                            });
  EXPECT_EQ(scenario["approaches"]["southbound"]["lane_assignment"], "LT,R");
  // Two exclusive through lanes are LT,TR; more left turns than the rest make
  // the left lane a de facto left-turn lane.
  EXPECT_EQ(scenario["approaches"]["westbound"]["lane_assignment"], "L,TR");
  EXPECT_NEAR(scenario["intersection_delay"].get<double>(), 12.3, 0.5);
  EXPECT_EQ(scenario["level_of_service"], "B");
}

// ---- Both methods ------------------------------------------------------------

TEST_F(ToolTest, CompareShowsBothMethodsAndTheirDifferences) {
  const ToolRun evaluated = Run({"--json", Example("bypass-roundabout.json")});
  const ToolRun byHcm = Run({"--json", "--method", "hcm7", Example("bypass-roundabout.json")});
  const ToolRun run = Run({"compare", "--json", Example("bypass-roundabout.json")});
  ASSERT_EQ(run.status, 0) << run.err;
  const json fhwa = json::parse(evaluated.out);
  const json hcm7 = json::parse(byHcm.out);
  const json compared = json::parse(run.out);
  EXPECT_EQ(compared["methods"], json::array({"fhwa", "hcm7"}));
  ASSERT_EQ(compared["scenarios"].size(), 2u);
  for (std::size_t s = 0; s < 2; ++s) {
    SCOPED_TRACE(s);
    EXPECT_EQ(fhwa["scenarios"][s]["method"], "fhwa");
    const json& scenario = compared["scenarios"][s];
    for (const char* name : {"northbound", "eastbound", "southbound", "westbound"}) {
      SCOPED_TRACE(name);
      const json& approach = scenario["approaches"][name];
      const json& alone = fhwa["scenarios"][s]["approaches"][name];
      EXPECT_EQ(approach["fhwa"]["capacity"], alone["capacity"]);
      EXPECT_EQ(approach["fhwa"]["control_delay"], alone["control_delay"]);
      EXPECT_EQ(approach["hcm7"]["control_delay"],
                hcm7["scenarios"][s]["approaches"][name]["control_delay"]);
      EXPECT_DOUBLE_EQ(approach["difference"]["control_delay"].get<double>(),
                       approach["hcm7"]["control_delay"].get<double>() -
                           approach["fhwa"]["control_delay"].get<double>());
      EXPECT_DOUBLE_EQ(approach["difference"]["capacity_percent"].get<double>(),
                       (approach["hcm7"]["capacity"].get<double>() -
                        approach["fhwa"]["capacity"].get<double>()) /
                           approach["fhwa"]["capacity"].get<double>() * 100.0);
    }
    EXPECT_EQ(scenario["intersection"]["fhwa"]["intersection_delay"],
              fhwa["scenarios"][s]["intersection_delay"]);
    EXPECT_EQ(scenario["intersection"]["hcm7"]["level_of_service"],
              hcm7["scenarios"][s]["level_of_service"]);
  }
  const ToolRun table = Run({"compare", Example("bypass-roundabout.json")});
  EXPECT_EQ(table.status, 0);
  EXPECT_NE(table.out.find("FHWA and HCM 7 methods"), std::string::npos);
}

// --methods A,B takes any two methods of the table in either order: the
// default's figures, the columns and the differences' sign turned round.
TEST_F(ToolTest, CompareTakesTheTwoMethodsInTheOrderGiven) {
  const std::string example = Example("bypass-roundabout.json");
  const ToolRun given = Run({"compare", "--json", "--methods", "fhwa,hcm7", example});
  const ToolRun turned = Run({"compare", "--json", "--methods", "hcm7,fhwa", example});
  ASSERT_EQ(turned.status, 0) << turned.err;
  EXPECT_EQ(given.out, Run({"compare", "--json", example}).out);
  const json before = json::parse(given.out);
  const json after = json::parse(turned.out);
  EXPECT_EQ(after["methods"], json::array({"hcm7", "fhwa"}));
  EXPECT_EQ(after["left_out"]["fhwa"], before["left_out"]["fhwa"]);
  const json& was = before["scenarios"][0]["approaches"]["eastbound"];
  const json& is = after["scenarios"][0]["approaches"]["eastbound"];
  EXPECT_EQ(is["fhwa"], was["fhwa"]);
  EXPECT_EQ(is["hcm7"], was["hcm7"]);
  EXPECT_DOUBLE_EQ(is["difference"]["control_delay"].get<double>(),
                   -was["difference"]["control_delay"].get<double>());
  // The library's warnings are the FHWA run's, whichever comes first.
  EXPECT_EQ(after["scenarios"][0]["warnings"], before["scenarios"][0]["warnings"]);

  const ToolRun table = Run({"compare", "--methods", "hcm7,fhwa", "--csv", "turned.csv", example});
  ASSERT_EQ(table.status, 0) << table.err;
  EXPECT_NE(table.out.find("HCM 7 and FHWA methods: "), std::string::npos) << table.out;
  EXPECT_NE(table.out.find("FHWA-HCM"), std::string::npos) << table.out;
  const std::string csv = ReadFile(Path("turned.csv"));
  EXPECT_EQ(csv.rfind("file,intersection number,intersection name,scenario,approach,"
                      "HCM 7 capacity (PCE/h),FHWA capacity (PCE/h),capacity FHWA-HCM (PCE/h),",
                      0),
            0u)
      << csv;
}

TEST_F(ToolTest, CompareRefusesMethodsItDoesNotHave) {
  const std::string example = Example("bypass-roundabout.json");
  for (const char* methods : {"hcm", "fhwa", "fhwa,fhwa", "fhwa,hcm7,hcm7", "", ",hcm7"}) {
    SCOPED_TRACE(methods);
    const ToolRun run = Run({"compare", "--methods", methods, example});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(std::string("gyrocap compare: --methods ") + methods +
                           ": expected two different methods of fhwa or hcm7, separated by a "
                           "comma"),
              std::string::npos)
        << run.err;
  }
}

// Several files as the evaluation takes them: each compared in turn, a bad
// one said and skipped with exit status 2, JSON as one array, one CSV file.
TEST_F(ToolTest, CompareTakesSeveralFilesAsTheEvaluationDoes) {
  WriteFile(Path("broken.json"), "{");
  const std::string bypass = Example("bypass-roundabout.json");
  const std::string worked = Example("worked-example.json");
  const ToolRun run =
      Run({"compare", "--json", "--csv", "both.csv", bypass, "broken.json", worked});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("broken.json"), std::string::npos) << run.err;
  const json files = json::parse(run.out);
  ASSERT_EQ(files.size(), 3u);
  EXPECT_EQ(files[0]["file"], bypass);
  EXPECT_EQ(files[0]["results"], json::parse(Run({"compare", "--json", bypass}).out));
  EXPECT_EQ(files[1], json({{"file", "broken.json"}, {"results", nullptr}}));
  EXPECT_EQ(files[2]["results"]["scenarios"].size(), 1u);
  // A header, then 2 scenarios of the first file and 1 of the last, 4 approaches each.
  const std::string csv = ReadFile(Path("both.csv"));
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 1 + 3 * 4) << csv;
  EXPECT_EQ(csv.find("broken.json"), std::string::npos);
  // The tables one after the other, an empty line between them.
  const ToolRun tables = Run({"compare", bypass, worked});
  EXPECT_EQ(tables.status, 0) << tables.err;
  EXPECT_NE(tables.out.find("\n\nFHWA and HCM 7 methods: Intersection #1 Worked example"),
            std::string::npos)
      << tables.out;
}

TEST_F(ToolTest, EachMethodSaysOnceWhatItLeavesOut) {
  WriteFile(Path("bicycles.json"), R"({"approaches": {"northbound": {"lanes": {"thru": 1},
      "bicycles": {"through": 5}}}, "scenarios": [{"volumes": {"northbound": {"through": 300}}},
      {"volumes": {"northbound": {"through": 400}}}]})");
  struct Case {
    const char* label;
    std::initializer_list<std::string> arguments;
    json leftOut;
  };
  const std::string example = Example("bypass-roundabout.json");
  const Case cases[] = {
      {"FHWA of the bypass example",
       {"--json", example},
       {"U-turns", "peak hour factor", "bypass lanes", "circulating and exiting lanes"}},
      {"HCM of the bypass example", {"--json", "--method", "hcm7", example}, json::array()},
      {"HCM with bicycles", {"--json", "--method", "hcm7", "bicycles.json"}, {"bicycles"}},
      {"FHWA with bicycles", {"--json", "bicycles.json"}, json::array()},
      {"FHWA of a file without HCM inputs",
       {"--json", Example("worked-example.json")},
       json::array()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const ToolRun run = Run(c.arguments);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(json::parse(run.out)["left_out"], c.leftOut);
  }
  // Once per run, not once per scenario.
  const ToolRun table = Run({"--method", "hcm7", "bicycles.json"});
  const std::string line = "The HCM 7 method leaves out: bicycles\n";
  const std::size_t at = table.out.find(line);
  ASSERT_NE(at, std::string::npos) << table.out;
  EXPECT_EQ(table.out.find(line, at + 1), std::string::npos);
  EXPECT_EQ(json::parse(Run({"reserve", "--json", example}).out)["left_out"], cases[0].leftOut);
  const ToolRun compared = Run({"compare", example});
  EXPECT_NE(compared.out.find("The FHWA method leaves out: U-turns, peak hour factor, bypass "
                              "lanes, circulating and exiting lanes\n"),
            std::string::npos);
}

TEST_F(ToolTest, ReportWriterTakesTheFhwaEvaluationOnly) {
  const ToolRun run =
      Run({"--method", "hcm7", "--report", "report.xml", Example("worked-example.json")});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err,
            "gyrocap: --report: the report writer reports the FHWA evaluation only; expected "
            "--method fhwa\n");
  EXPECT_EQ(Run({"--method", "hcm6", Example("worked-example.json")}).status, 2);
}

// The lanes as the page names them.
const std::map<std::string, std::string> kLaneNames = {{"entry", "entry lane"},
                                                       {"left", "left lane"},
                                                       {"right", "right lane"},
                                                       {"bypass", "bypass lane"}};

// The part of the page that shows scenario `s` (from 0).
std::string ScenarioPart(const std::string& page, std::size_t s) {
  const std::size_t from =
      page.find("<section class=\"scenario\" id=\"scenario-" + std::to_string(s + 1) + "\">");
  return from == std::string::npos ? "" : page.substr(from, page.find("</section>", from) - from);
}

// The page of an HCM run gives each lane the figures of --json, in the
// method's own terms, and nothing of the FHWA method's.
TEST_F(ToolTest, HtmlPageShowsTheHcmLanesAsTheJsonGivesThem) {
  const std::string file = Example("bypass-roundabout.json");
  const ToolRun byJson = Run({"--method", "hcm7", "--json", file});
  const ToolRun run = Run({"--method", "hcm7", "--html", "page.html", file});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string page = ReadFile(Path("page.html"));
  ExpectWellFormedPage(page, "en", 2);
  const json results = json::parse(byJson.out);
  ASSERT_EQ(results["scenarios"].size(), 2u);
  for (std::size_t s = 0; s < 2; ++s) {
    const json& scenario = results["scenarios"][s];
    const std::string part = ScenarioPart(page, s);
    for (const auto& [name, approach] : scenario["approaches"].items()) {
      const json& lanes = approach["lanes"];
      for (std::size_t k = 0; k < lanes.size(); ++k) {
        SCOPED_TRACE(std::to_string(s) + " " + name + " lane " + std::to_string(k));
        const json& lane = lanes[k];
        std::string row = "<td class=\"lane\">" + kLaneNames.at(lane["lane"]) + "</td>";
        if (k == 0) {
          row = "<tr><th scope=\"rowgroup\" rowspan=\"" + std::to_string(lanes.size() + 1) + "\">" +
                name + "</th>" + row + "<td class=\"number\" rowspan=\"" +
                std::to_string(lanes.size() + 1) + "\">" + Figure(approach["circulating_flow"], 1) +
                "</td>";
        }
        row += NumberCell(lane["flow_pce"], 1) + NumberCell(lane["flow_veh"], 1) +
               NumberCell(lane["capacity_pce"], 1) + NumberCell(lane["capacity_veh"], 1) +
               NumberCell(lane["v_c"], 3) + NumberCell(lane["control_delay"], 1) +
               LosCell(lane["level_of_service"]) + NumberCell(lane["queue_95"], 1);
        EXPECT_NE(part.find(row), std::string::npos) << row;
      }
      const std::string whole = "<td class=\"lane\">approach</td><td colspan=\"5\"></td>" +
                                NumberCell(approach["control_delay"], 1) +
                                LosCell(approach["level_of_service"]);
      EXPECT_NE(part.find(whole), std::string::npos) << name << ": " << whole;
    }
    EXPECT_NE(
        part.find(NumberCell(scenario["intersection_delay"], 1) +
                  LosCell(scenario["level_of_service"]) + "<td colspan=\"2\"></td></tr></tfoot>"),
        std::string::npos);
  }
  for (const std::string& text : {
           std::string("<dd>HCM 7 roundabout method (HCM 7th edition, Chapter 22)"),
           std::string("Peak hour factor 0.92; the manual\u2019s capacity models."),
           // The U-turns among the volumes, and the bypasses among the inputs.
           std::string("<tr><th scope=\"row\">AM peak</th><td class=\"number\">15</td><td "
                       "class=\"number\">140</td>"),
           std::string("<td class=\"number\">yielding</td><td class=\"number\">1</td>"),
           std::string("<td class=\"number\">not yielding</td>"),
           std::string("does not yield: no conflict, no delay"),
           std::string("lane assignment L,TR"),
           std::string("<li>bicycles: the method evaluates motor vehicles"),
       }) {
    EXPECT_NE(page.find(text), std::string::npos) << text;
  }
  // The FHWA page's method, notes and library warnings.
  for (const char* text : {"linear entry capacity", "The method grades only the intersection",
                           "<h3>Warnings</h3>", "Of this file"}) {
    EXPECT_EQ(page.find(text), std::string::npos) << text;
  }

  // An approach the method does not evaluate, its flow in PCE/h (450 veh/h
  // with a tenth heavy vehicles), and the bicycles the method leaves out.
  WriteFile(Path("bicycles.json"), R"({"approaches": {"northbound": {"lanes": {"thru": 1},
      "bicycles": {"through": 5}}, "eastbound": {"lanes": {"thru": 3},
      "hcm": {"heavy_vehicle_share": 0.1}}},
      "scenarios": [{"volumes": {"northbound": {"through": 300},
                                 "eastbound": {"through": 400, "left": 50}}}]})");
  ASSERT_EQ(Run({"--method", "hcm7", "--html", "bicycles.html", "bicycles.json"}).status, 0);
  const std::string bicycles = ReadFile(Path("bicycles.html"));
  ExpectWellFormedPage(bicycles, "en", 1);
  for (const char* text :
       {"not evaluated: more than 2 lanes; its 495.0 PCE/h are left out of the other entries",
        "Not evaluated: eastbound (more than 2 lanes, 495.0 PCE/h).",
        "Of this file\u2019s inputs the method leaves out: bicycles."}) {
    EXPECT_NE(bicycles.find(text), std::string::npos) << text;
  }
}

TEST_F(ToolTest, ReserveByTheHcmMethodGoesLaneByLane) {
  const ToolRun run =
      Run({"reserve", "--json", "--method", "hcm7", Example("bypass-roundabout.json")});
  ASSERT_EQ(run.status, 0) << run.err;
  const json scenario = json::parse(run.out)["scenarios"][0];
  EXPECT_EQ(scenario["method"], "hcm7");
  const json& northbound = scenario["approaches"]["northbound"];
  ASSERT_EQ(northbound["lanes"].size(), 3u);
  EXPECT_EQ(northbound["lanes"][2]["lane"], "bypass");
  // The approach reaches a limit with its first lane.
  double first = 1e9;
  for (const json& lane : northbound["lanes"]) {
    if (lane["v_c_1_00"]["growth"].is_number()) {
      first = std::min(first, lane["v_c_1_00"]["growth"].get<double>());
    }
  }
  EXPECT_DOUBLE_EQ(northbound["v_c_1_00"]["growth"].get<double>(), first);
  // A bypass that does not yield never reaches a limit.
  const json& southbound = scenario["approaches"]["southbound"];
  EXPECT_EQ(southbound["lanes"][2]["v_c_0_85"]["growth"], nullptr);
}

// The reserve's page gives each lane and approach the growth limits of
// --json, in the lanes' rows of the method's results.
TEST_F(ToolTest, ReservePageShowsTheHcmLimitsAsTheJsonGivesThem) {
  const std::string file = Example("bypass-roundabout.json");
  const ToolRun byJson = Run({"reserve", "--method", "hcm7", "--json", file});
  const ToolRun run = Run({"reserve", "--method", "hcm7", "--html", "reserve.html", file});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string page = ReadFile(Path("reserve.html"));
  // Per scenario its roundabout and its reserve plot.
  ExpectWellFormedPage(page, "en", 4);
  const auto limits = [](const json& item) {
    std::string cells = NumberCell(item["v_c"], 3);
    for (const char* limit : {"v_c_0_85", "v_c_1_00"}) {
      const json& growth = item[limit]["growth"];
      cells += growth.is_null() ? std::string("<td class=\"number\">\u2014</td>")
                                : NumberCell(growth, 3);
    }
    return cells;
  };
  const json results = json::parse(byJson.out);
  ASSERT_EQ(results["scenarios"].size(), 2u);
  bool notReached = false;
  for (std::size_t s = 0; s < 2; ++s) {
    const json& scenario = results["scenarios"][s];
    const std::string part = ScenarioPart(page, s);
    const std::string reserve = part.substr(part.find("<table class=\"reserve lanes\">"));
    for (const auto& [name, approach] : scenario["approaches"].items()) {
      const json& lanes = approach["lanes"];
      ASSERT_FALSE(lanes.empty()) << name;
      for (std::size_t k = 0; k < lanes.size(); ++k) {
        SCOPED_TRACE(std::to_string(s) + " " + name + " lane " + std::to_string(k));
        std::string row =
            "<td class=\"lane\">" + kLaneNames.at(lanes[k]["lane"]) + "</td>" + limits(lanes[k]);
        if (k == 0) {
          row = "<tr><th scope=\"rowgroup\" rowspan=\"" + std::to_string(lanes.size() + 1) + "\">" +
                name + "</th>" + row;
        }
        EXPECT_NE(reserve.find(row), std::string::npos) << row;
        notReached = notReached || lanes[k]["v_c_0_85"]["growth"].is_null();
      }
      const std::string whole =
          "<tr class=\"approach-row\"><td class=\"lane\">approach</td>" + limits(approach);
      EXPECT_NE(reserve.find(whole), std::string::npos) << name << ": " << whole;
    }
    for (const auto& [key, level] :
         {std::pair{"worse_than_d", "D"}, std::pair{"worse_than_e", "E"}}) {
      const std::string row = std::string("level of service worse than ") + level +
                              " (delay above " + (level[0] == 'D' ? "35" : "50") + " s/veh)</th>" +
                              NumberCell(scenario["intersection"][key]["growth"], 3);
      EXPECT_NE(reserve.find(row), std::string::npos) << row;
    }
  }
  // The bypass that does not yield reaches no limit.
  EXPECT_TRUE(notReached);
  // The method's page, not the FHWA method's.
  EXPECT_EQ(page.find("<h3>Warnings</h3>"), std::string::npos);
}

// ---- The HCM inputs, in the tool's own terms ----------------------------------

TEST(HcmInputDefaults, LaneAssignmentFromTheLaneCoding) {
  using hcm7::LaneAssignment;
  struct Case {
    const char* label;
    std::string lanes;
    std::optional<LaneAssignment> assignment;
  };
  const Case cases[] = {
      {"leftthru + ritethru", R"({"leftthru": 1, "ritethru": 1})",
       LaneAssignment::kLeftThroughAndThroughRight},
      {"left + ritethru", R"({"left": 1, "ritethru": 1})", LaneAssignment::kLeftAndThroughRight},
      {"leftthru + rite", R"({"leftthru": 1, "rite": 1})", LaneAssignment::kLeftThroughAndRight},
      {"left + leftthrurite", R"({"left": 1, "leftthrurite": 1})",
       LaneAssignment::kLeftAndLeftThroughRight},
      {"leftthrurite + rite", R"({"leftthrurite": 1, "rite": 1})",
       LaneAssignment::kLeftThroughRightAndRight},
      {"thru 2", R"({"thru": 2})", LaneAssignment::kLeftThroughAndThroughRight},
      {"thru 2 ignores a right-turn lane", R"({"thru": 2, "rite": 1})",
       LaneAssignment::kLeftThroughAndThroughRight},
      {"left + rite says none", R"({"left": 1, "rite": 1})", std::nullopt},
      {"one lane says none", R"({"leftthrurite": 1})", std::nullopt},
      {"two leftthru say none", R"({"leftthru": 2})", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const tool::IntersectionInput input = tool::ParseIntersection(
        R"({"approaches": {"northbound": {"lanes": )" + c.lanes + R"(}}, "scenarios": [{}]})",
        "lanes.json");
    EXPECT_EQ(tool::LaneCodingAssignment(input.approaches[0].lanes), c.assignment);
  }
}

TEST(HcmInputDefaults, HeavyVehiclesFromTheVehicleMixUnlessGiven) {
  const tool::IntersectionInput input = tool::ParseIntersection(R"({"approaches": {
      "northbound": {"vehicle_mix": {"single_unit_share": 0.03, "trailer_truck_share": 0.02}},
      "eastbound": {"vehicle_mix": {"on": false, "single_unit_share": 0.03}},
      "southbound": {"vehicle_mix": {"single_unit_share": 0.03},
                     "hcm": {"heavy_vehicle_share": 0.1}}}, "scenarios": [{}]})",
                                                                "mix.json");
  EXPECT_DOUBLE_EQ(tool::HcmHeavyVehicleShare(input, 0), 0.05);
  EXPECT_EQ(tool::HcmHeavyVehicleShare(input, 1), 0.0);
  EXPECT_EQ(tool::HcmHeavyVehicleShare(input, 2), 0.1);
  EXPECT_EQ(tool::HcmHeavyVehicleShare(input, 3), 0.0);
}

// ---- Left-hand traffic ----------------------------------------------------------

// The intersection reflected in its north-south axis: east and west legs
// exchanged, left and right exchanged in the lanes, volumes and lane
// assignments, and driven on the other side.
tool::IntersectionInput Mirrored(const tool::IntersectionInput& input) {
  constexpr int kMirrorLeg[] = {0, 3, 2, 1};
  constexpr std::size_t kMirrorLaneType[] = {4, 3, 2, 1, 0, 5};  // left <-> rite, ...
  tool::IntersectionInput mirrored = input;
  mirrored.leftHandTraffic = !input.leftHandTraffic;
  for (int a = 0; a < tool::kApproachCount; ++a) {
    tool::ApproachInput approach = input.approaches[a];
    for (std::size_t k = 0; k < approach.lanes.size(); ++k) {
      approach.lanes[kMirrorLaneType[k]] = input.approaches[a].lanes[k];
    }
    std::swap(approach.bicycles[0], approach.bicycles[2]);
    mirrored.approaches[kMirrorLeg[a]] = approach;
    for (std::size_t s = 0; s < input.scenarios.size(); ++s) {
      auto volumes = input.scenarios[s].volumes[a];
      std::swap(volumes[0], volumes[2]);
      mirrored.scenarios[s].volumes[kMirrorLeg[a]] = volumes;
      mirrored.scenarios[s].uTurns[kMirrorLeg[a]] = input.scenarios[s].uTurns[a];
    }
  }
  return mirrored;
}

TEST(HcmLeftHandTraffic, IsTheMirrorImageOfRightHandTraffic) {
  const tool::IntersectionInput right =
      tool::ReadIntersectionFile(Example("bypass-roundabout.json"));
  const tool::IntersectionInput left = Mirrored(right);
  constexpr int kMirrorLeg[] = {0, 3, 2, 1};
  for (std::size_t s = 0; s < right.scenarios.size(); ++s) {
    const tool::ScenarioResult r = tool::EvaluateHcm7(right, s);
    const tool::ScenarioResult l = tool::EvaluateHcm7(left, s);
    EXPECT_EQ(r.intersectionDelay, l.intersectionDelay);
    for (int a = 0; a < tool::kApproachCount; ++a) {
      SCOPED_TRACE(a);
      const tool::ApproachResult& ra = r.approaches[a];
      const tool::ApproachResult& la = l.approaches[kMirrorLeg[a]];
      EXPECT_EQ(ra.circulatingFlow, la.circulatingFlow);
      EXPECT_EQ(ra.controlDelay, la.controlDelay);
      ASSERT_EQ(ra.lanes.size(), la.lanes.size());
      // Entry lanes left to right: the mirrored right lane comes first.
      const std::size_t entries =
          ra.lanes.size() - (ra.lanes.back().lane == tool::LaneKind::kBypass ? 1 : 0);
      for (std::size_t k = 0; k < ra.lanes.size(); ++k) {
        const std::size_t m = k < entries ? entries - 1 - k : k;
        EXPECT_EQ(ra.lanes[k].controlDelay, la.lanes[m].controlDelay) << k;
        EXPECT_EQ(ra.lanes[k].queue95, la.lanes[m].queue95) << k;
      }
    }
  }
}

}  // namespace
}  // namespace gyrocap::testing

namespace gyrocap::testing {
namespace {

// Inputs the reader lets through but the method's range does not cover give
// defined results in every output, never a crash.
TEST_F(ToolTest, HcmResultsBeyondNumbersAreSpelledOut) {
  struct Case {
    const char* label;
    std::string file;
    const char* capacityVeh;  // of northbound's first lane, as JSON writes it
    const char* level;        // of that lane
  };
  const Case cases[] = {
      // e^(-1 · 900) underflows: the lane has no capacity and serves nobody.
      {"a calibration without capacity",
       R"({"hcm": {"calibration": {"intercept": 1000, "slope": 1}},
           "approaches": {"northbound": {"lanes": {"thru": 1}}, "eastbound": {"lanes": {"thru": 1}}},
           "scenarios": [{"volumes": {"northbound": {"through": 300},
                                      "eastbound": {"through": 900}}}]})",
       "0.0", "F"},
      // A volume near the largest double becomes infinite in PCE/h.
      {"an infinite flow",
       R"({"hcm": {"peak_hour_factor": 0.5}, "approaches": {"northbound": {"lanes": {"thru": 1}}},
           "scenarios": [{"volumes": {"northbound": {"through": 1e308}}}]})",
       nullptr, "F"},
      // Headways of the smallest double make the capacity unbounded too.
      {"an infinite flow against an infinite capacity",
       R"({"hcm": {"peak_hour_factor": 0.5, "calibration": {"critical_headway_s": 5e-324,
                                                             "follow_up_headway_s": 5e-324}},
           "approaches": {"northbound": {"lanes": {"thru": 1}}, "eastbound": {"lanes": {"thru": 1}}},
           "scenarios": [{"volumes": {"northbound": {"through": 1e308},
                                      "eastbound": {"through": 100}}}]})",
       "\"inf\"", "F"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    WriteFile(Path("hostile.json"), c.file);
    const ToolRun run = Run({"--method", "hcm7", "--json", "hostile.json"});
    ASSERT_EQ(run.status, 0) << run.err;
    const json lane = json::parse(run.out)["scenarios"][0]["approaches"]["northbound"]["lanes"][0];
    if (c.capacityVeh != nullptr) {
      EXPECT_EQ(lane["capacity_veh"].dump(), c.capacityVeh);
    }
    EXPECT_EQ(lane["level_of_service"], c.level);
    // Over capacity without bound: one v/c, "inf", in the JSON, the CSV, the
    // table and the picture, and nothing that is not a number.
    EXPECT_EQ(lane["v_c"], "inf");
    EXPECT_EQ(run.out.find("nan"), std::string::npos) << run.out;
    ASSERT_EQ(
        Run({"--method", "hcm7", "--csv", "hostile.csv", "--svg", "hostile.svg", "hostile.json"})
            .status,
        0);
    const std::string csv = ReadFile(Path("hostile.csv"));
    const std::size_t row = csv.find(",northbound,1,,");
    ASSERT_NE(row, std::string::npos) << csv;
    std::vector<std::string> fields;
    // A comma after the record, so that getline reads its last field, empty or not.
    std::istringstream record(csv.substr(row + 1, csv.find("\r\n", row) - row - 1) + ",");
    for (std::string field; std::getline(record, field, ',');) fields.push_back(field);
    // From "approach" on; the queue-length, worksheet, project and
    // approach-mark columns at the end, and the lane's factors among them.
    ASSERT_EQ(fields.size(), 71u) << csv;
    EXPECT_EQ(fields[6], "inf") << csv;  // v/c
    EXPECT_EQ(fields[13], "lane") << csv;
    EXPECT_EQ(csv.find("nan"), std::string::npos) << csv;
    const std::string svg = ReadFile(Path("hostile.svg"));
    EXPECT_NE(svg.find("entry lane v/c inf, inf s/veh, level of service F"), std::string::npos);
    const std::string table = Run({"--method", "hcm7", "hostile.json"}).out;
    EXPECT_EQ(table.find("nan"), std::string::npos) << table;
    for (const std::initializer_list<std::string>& arguments :
         {std::initializer_list<std::string>{"--method", "hcm7", "hostile.json"},
          std::initializer_list<std::string>{"compare", "hostile.json"},
          std::initializer_list<std::string>{"compare", "--json", "hostile.json"},
          std::initializer_list<std::string>{"--method", "hcm7", "--svg", "r.svg", "hostile.json"},
          std::initializer_list<std::string>{"reserve", "--method", "hcm7", "hostile.json"},
          std::initializer_list<std::string>{"--method", "hcm7", "--html", "p.html",
                                             "hostile.json"},
          std::initializer_list<std::string>{"compare", "--html", "c.html", "hostile.json"}}) {
      EXPECT_EQ(Run(arguments).status, 0) << *arguments.begin();
    }
    ExpectWellFormedPage(ReadFile(Path("p.html")), "en", 1);
    ExpectWellFormedPage(ReadFile(Path("c.html")), "en", 0);
  }
}

}  // namespace
}  // namespace gyrocap::testing

namespace gyrocap::testing {
namespace {

// An approach the rules would evaluate but whose geometry the HCM method
// does not cover (three circulating lanes, which no file can give) is not
// evaluated in every output, and the note counts its traffic in PCE/h as the
// method converts it: volume / PHF / f_HV.
TEST(HcmNotCovered, IsNotEvaluatedAndItsTrafficIsCountedInPce) {
  tool::IntersectionInput input = tool::ParseIntersection(R"({
      "hcm": {"peak_hour_factor": 0.9},
      "approaches": {
        "northbound": {"lanes": {"thru": 1}, "hcm": {"heavy_vehicle_share": 0.1}},
        "eastbound": {"lanes": {"thru": 1}}, "southbound": {"lanes": {"thru": 1}},
        "westbound": {"lanes": {"thru": 1}}},
      "scenarios": [{"volumes": {
        "northbound": {"u_turn": 20, "left": 100, "through": 300},
        "eastbound": {"through": 200}, "southbound": {"through": 200},
        "westbound": {"through": 200}}}]})",
                                                          "not-covered.json");
  tool::HcmInputOf(input).approaches[0].circulatingLanes = 3;
  const double pce = 1.1 / 0.9;  // per veh/h: 1 / PHF / f_HV, f_HV = 1 / 1.1
  for (const bool leftHand : {false, true}) {
    SCOPED_TRACE(leftHand ? "left-hand" : "right-hand");
    const tool::IntersectionInput given = leftHand ? Mirrored(input) : input;
    const tool::ScenarioResult result = tool::EvaluateHcm7(given, 0);
    const tool::ApproachResult& northbound = result.approaches[0];
    EXPECT_FALSE(northbound.evaluated());
    EXPECT_EQ(northbound.state, tool::ApproachState::kNotCovered);
    EXPECT_STREQ(tool::ApproachStateText(northbound.state), "not covered by the method");
    EXPECT_TRUE(northbound.lanes.empty());
    EXPECT_EQ(result.ExcludedApproaches(), std::vector<int>{0});
    EXPECT_NEAR(result.ExcludedTraffic(), 420.0 * pce, 1e-9);
    // Its U-turns pass the entry downstream, its left turns and U-turns the
    // opposite one, all of it the upstream one (in left-hand traffic the
    // mirror image: east and west exchanged).
    const int downstream = leftHand ? 3 : 1;
    const int upstream = leftHand ? 1 : 3;
    EXPECT_EQ(result.OptimisticApproaches(), (std::vector<int>{1, 2, 3}));
    EXPECT_NEAR(result.approaches[downstream].missingCirculatingFlow, 20.0 * pce, 1e-9);
    EXPECT_NEAR(result.approaches[2].missingCirculatingFlow, 120.0 * pce, 1e-9);
    EXPECT_NEAR(result.approaches[upstream].missingCirculatingFlow, 420.0 * pce, 1e-9);

    std::ostringstream table;
    tool::WriteTable(table, given, {result});
    EXPECT_NE(table.str().find("not evaluated: northbound (not covered by the method); its "
                               "traffic, 513.3 PCE/h, is left out of the circulating flow of "),
              std::string::npos)
        << table.str();
    const json scenario = tool::JsonDocument(given, {result})["scenarios"][0];
    EXPECT_EQ(scenario["not_evaluated"], json::array({"northbound"}));
    EXPECT_EQ(scenario["approaches"]["northbound"]["level_of_service"], nullptr);
    EXPECT_EQ(scenario["approaches"]["northbound"]["undefined_reason"],
              "not covered by the method");
  }
}

}  // namespace
}  // namespace gyrocap::testing
