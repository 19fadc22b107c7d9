// The worksheet: every intermediate of both methods, read from --json against
// the manual's published figures, the page's worksheet against --json cell by
// cell, and the FHWA method's pedestrian step against the library's capacity.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "results/result_fields.h"
#include "text/text.h"
#include "tool_runner.h"

namespace gyrocap::testing {
namespace {

using nlohmann::json;

std::string Fixture(const std::string& name) {
  return std::string(GYROCAP_HCM7_FIXTURES) + "/" + name;
}

// A figure of the JSON by its path: "/scenarios/0/approaches/westbound/exiting_flow".
struct PublishedFigure {
  const char* label;
  const char* path;
  double published;
  double tolerance;  // the manual's rounding; where ours differs more, a note says why
};

void ExpectFigures(const json& document, std::initializer_list<PublishedFigure> figures) {
  for (const PublishedFigure& figure : figures) {
    SCOPED_TRACE(figure.label);
    const json& value = document.at(json::json_pointer(figure.path));
    ASSERT_TRUE(value.is_number()) << figure.path << ": " << value.dump();
    EXPECT_NEAR(value.get<double>(), figure.published, figure.tolerance) << figure.path;
  }
}

// The manual rounds each movement's flow rate to whole vehicles and then to
// whole PCE before it adds them; carried at full precision ours differ by up
// to 1 PCE/h a movement and 2 PCE/h a sum (the westbound bypass's exiting
// flow: published 454, ours 455.7).
TEST_F(ToolTest, SingleLaneExampleProblemIntermediatesFromJson) {
  const ToolRun run =
      Run({"--method", "hcm7", "--json", Fixture("single-lane-with-bypasses.json")});
  ASSERT_EQ(run.status, 0) << run.err;
  const json document = json::parse(run.out);
  constexpr const char* nb = "/scenarios/0/approaches/northbound";
  const std::string n(nb);
  const std::string w = "/scenarios/0/approaches/westbound";
  const std::string e = "/scenarios/0/approaches/eastbound";
  const std::string s = "/scenarios/0/approaches/southbound";
  const std::vector<std::string> paths = {
      "/scenarios/0/peak_hour_factor",  n + "/heavy_vehicle_factor",
      n + "/heavy_vehicle_equivalent",  n + "/movements/0/flow_rate",
      n + "/movements/1/flow_rate",     n + "/movements/2/flow_rate",
      n + "/movements/3/flow_rate",     n + "/movements/0/movement_pce",
      n + "/movements/1/movement_pce",  n + "/movements/2/movement_pce",
      n + "/movements/3/movement_pce",  n + "/circulating_flow",
      e + "/circulating_flow",          s + "/circulating_flow",
      w + "/circulating_flow",          w + "/exiting_flow",
      n + "/lanes/0/capacity_pce",      n + "/lanes/0/pedestrian_factor",
      n + "/lanes/0/capacity_veh",      w + "/lanes/1/capacity_pce",
      w + "/lanes/1/pedestrian_factor", w + "/lanes/1/capacity_veh",
  };
  ExpectFigures(document, {
                              {"PHF", paths[0].c_str(), 0.94, 0.0},
                              {"f_HV, 2 % heavy vehicles", paths[1].c_str(), 0.980, 0.0005},
                              {"E_T", paths[2].c_str(), 2.0, 0.0},
                              {"northbound U-turn veh/h", paths[3].c_str(), 32, 0.5},
                              {"northbound left veh/h", paths[4].c_str(), 112, 0.5},
                              {"northbound through veh/h", paths[5].c_str(), 223, 0.5},
                              {"northbound right veh/h", paths[6].c_str(), 53, 0.5},
                              {"northbound U-turn PCE/h", paths[7].c_str(), 33, 1.0},
                              {"northbound left PCE/h", paths[8].c_str(), 114, 1.0},
                              {"northbound through PCE/h", paths[9].c_str(), 228, 1.0},
                              {"northbound right PCE/h", paths[10].c_str(), 54, 1.0},
                              {"northbound conflicting flow", paths[11].c_str(), 796, 2.0},
                              {"eastbound conflicting flow", paths[12].c_str(), 487, 2.0},
                              {"southbound conflicting flow", paths[13].c_str(), 769, 2.0},
                              {"westbound conflicting flow", paths[14].c_str(), 655, 2.0},
                              {"westbound bypass exiting flow", paths[15].c_str(), 454, 2.0},
                              {"northbound capacity PCE/h", paths[16].c_str(), 613, 2.0},
                              {"northbound f_ped, 50 p/h", paths[17].c_str(), 0.993, 0.0005},
                              {"northbound capacity veh/h", paths[18].c_str(), 597, 2.0},
                              {"westbound bypass capacity PCE/h", paths[19].c_str(), 868, 2.0},
                              {"bypass not impeded by pedestrians", paths[20].c_str(), 1.0, 0.0},
                              {"westbound bypass capacity veh/h", paths[21].c_str(), 851, 2.0},
                          });
  // Which movement of which leg makes up the flows a reviewer checks.
  const json& westbound = document["scenarios"][0]["approaches"]["westbound"];
  const json exitingParts = json::parse(R"([
    {"approach": "southbound", "movement": "u_turn"},
    {"approach": "eastbound", "movement": "left"},
    {"approach": "northbound", "movement": "through"}])");
  ASSERT_EQ(westbound["exiting_flow_parts"].size(), exitingParts.size());
  double sum = 0.0;
  for (std::size_t k = 0; k < exitingParts.size(); ++k) {
    EXPECT_EQ(westbound["exiting_flow_parts"][k]["approach"], exitingParts[k]["approach"]);
    EXPECT_EQ(westbound["exiting_flow_parts"][k]["movement"], exitingParts[k]["movement"]);
    sum += westbound["exiting_flow_parts"][k]["movement_pce"].get<double>();
  }
  EXPECT_NEAR(sum, westbound["exiting_flow"].get<double>(), 1e-9);
  const json& northbound = document["scenarios"][0]["approaches"]["northbound"];
  ASSERT_EQ(northbound["circulating_flow_parts"].size(), 6u);
  sum = 0.0;
  for (const json& part : northbound["circulating_flow_parts"]) {
    sum += part["movement_pce"].get<double>();
  }
  EXPECT_NEAR(sum, northbound["circulating_flow"].get<double>(), 1e-9);
  // The downstream leg's U-turns pass first: westbound traffic enters just after.
  EXPECT_EQ(northbound["circulating_flow_parts"][0]["approach"], "westbound");
  EXPECT_EQ(northbound["circulating_flow_parts"][0]["movement"], "u_turn");
  // A bypass that does not yield has no exiting flow to yield to.
  EXPECT_TRUE(document["scenarios"][0]["approaches"]["southbound"]["exiting_flow"].is_null());
  EXPECT_TRUE(document["scenarios"][0]["approaches"]["southbound"]["exiting_flow_parts"].empty());
}

TEST_F(ToolTest, MultilaneExampleProblemIntermediatesFromJson) {
  const ToolRun run = Run({"--method", "hcm7", "--json", Fixture("multilane.json")});
  ASSERT_EQ(run.status, 0) << run.err;
  const json document = json::parse(run.out);
  ExpectFigures(document,
                {
                    {"PHF", "/scenarios/0/peak_hour_factor", 0.95, 0.0},
                    {"eastbound f_HV, 5 %",
                     "/scenarios/0/approaches/eastbound/heavy_vehicle_factor", 0.952, 0.0005},
                    {"northbound f_HV, 2 %",
                     "/scenarios/0/approaches/northbound/heavy_vehicle_factor", 0.980, 0.0005},
                    {"eastbound left PCE/h",
                     "/scenarios/0/approaches/eastbound/movements/1/movement_pce", 254, 1.0},
                    {"eastbound through PCE/h",
                     "/scenarios/0/approaches/eastbound/movements/2/movement_pce", 464, 1.0},
                    {"eastbound right PCE/h",
                     "/scenarios/0/approaches/eastbound/movements/3/movement_pce", 88, 1.0},
                    {"westbound left PCE/h",
                     "/scenarios/0/approaches/westbound/movements/1/movement_pce", 442, 1.0},
                    {"northbound conflicting flow",
                     "/scenarios/0/approaches/northbound/circulating_flow", 976, 2.0},
                    {"southbound conflicting flow",
                     "/scenarios/0/approaches/southbound/circulating_flow", 772, 2.0},
                    {"eastbound conflicting flow",
                     "/scenarios/0/approaches/eastbound/circulating_flow", 764, 2.0},
                    {"westbound conflicting flow",
                     "/scenarios/0/approaches/westbound/circulating_flow", 372, 2.0},
                    {"eastbound left lane PCE/h",
                     "/scenarios/0/approaches/eastbound/lanes/0/flow_pce", 379, 1.0},
                    {"eastbound right lane PCE/h",
                     "/scenarios/0/approaches/eastbound/lanes/1/flow_pce", 427, 1.0},
                    {"westbound left lane PCE/h",
                     "/scenarios/0/approaches/westbound/lanes/0/flow_pce", 442, 1.0},
                    {"westbound right lane PCE/h",
                     "/scenarios/0/approaches/westbound/lanes/1/flow_pce", 376, 1.0},
                    {"northbound capacity PCE/h",
                     "/scenarios/0/approaches/northbound/lanes/0/capacity_pce", 619, 2.0},
                    {"southbound left capacity PCE/h",
                     "/scenarios/0/approaches/southbound/lanes/0/capacity_pce", 664, 2.0},
                    {"southbound right capacity PCE/h",
                     "/scenarios/0/approaches/southbound/lanes/1/capacity_pce", 737, 2.0},
                    {"eastbound left capacity PCE/h",
                     "/scenarios/0/approaches/eastbound/lanes/0/capacity_pce", 709, 2.0},
                    {"westbound right capacity PCE/h",
                     "/scenarios/0/approaches/westbound/lanes/1/capacity_pce", 1012, 2.0},
                    {"no pedestrians, f_ped 1",
                     "/scenarios/0/approaches/westbound/lanes/1/pedestrian_factor", 1.0, 0.0},
                    {"westbound right capacity veh/h",
                     "/scenarios/0/approaches/westbound/lanes/1/capacity_veh", 964, 2.0},
                });
  const json& approaches = document["scenarios"][0]["approaches"];
  // Marked LT,TR, used as L,TR: more left turns than through and right turns.
  EXPECT_EQ(approaches["westbound"]["lane_assignment_marked"], "LT,TR");
  EXPECT_EQ(approaches["westbound"]["lane_assignment"], "L,TR");
  EXPECT_EQ(approaches["westbound"]["lane_assignment_source"], "de facto");
  EXPECT_EQ(approaches["eastbound"]["lane_assignment_marked"], "LT,TR");
  EXPECT_EQ(approaches["eastbound"]["lane_assignment"], "LT,TR");
  EXPECT_NE(approaches["eastbound"]["lane_assignment_source"], "de facto");
  EXPECT_TRUE(approaches["northbound"]["lane_assignment_source"].is_null());
}

// ---- The page's worksheet against --json ------------------------------------

// The number a JSON value shows as, with the decimals of its key.
std::string Shown(const json& value, const std::string& key) {
  int decimals = 0;
  for (const tool::ResultField& field : tool::ResultFields()) {
    if (key == field.key) decimals = field.decimals;
  }
  if (value.is_null()) return tool::ResultText(std::nullopt, decimals);
  if (value.is_string()) {
    const std::string text = value.get<std::string>();
    const double special = text == "inf"    ? std::numeric_limits<double>::infinity()
                           : text == "-inf" ? -std::numeric_limits<double>::infinity()
                                            : std::numeric_limits<double>::quiet_NaN();
    return tool::ResultText(special, decimals);
  }
  return tool::ResultText(value.get<double>(), decimals);
}

// The JSON value a worksheet cell shows: a part of a flow, a movement's or a
// lane's figure, the approach's or the scenario's.
const json& CellValue(const json& scenario, const std::string& approach, const std::string& key,
                      const std::string& part, const std::string& column) {
  const json& item = scenario["approaches"][approach];
  if (!part.empty()) return item[key].at(std::stoul(part))["movement_pce"];
  if (!column.empty()) {
    for (const char* list : {"movements", "lanes"}) {
      for (const json& entry : item[list]) {
        const char* name = std::string(list) == "movements" ? "movement" : "lane";
        if (entry[name] == column && entry.contains(key)) return entry[key];
      }
    }
    // A lane's f_HV is its approach's.
    if (item.contains(key)) return item[key];
    ADD_FAILURE() << approach << " " << key << " " << column << ": no such cell in the JSON";
    return item;
  }
  return item.contains(key) ? item[key] : scenario[key];
}

// Each number of every worksheet table, found by its row's data-key (and
// data-part) and its cell's data-column, is the JSON's figure as shown.
int ExpectWorksheetMatchesJson(const std::string& page, const json& scenario) {
  const std::regex table(
      R"re(<table class="worksheet" data-approach="(\w+)">([\s\S]*?)</table>)re");
  const std::regex row(R"re(<tr data-key="(\w+)"(?: data-part="(\d+)")?>([\s\S]*?)</tr>)re");
  const std::regex cell(
      R"re(<td class="(number|text)"(?: data-column="(\w+)")?(?: colspan="\d+")?>([^<]*)</td>)re");
  int numbers = 0;
  for (std::sregex_iterator t(page.begin(), page.end(), table), end; t != end; ++t) {
    const std::string approach = (*t)[1];
    const std::string body = (*t)[2];
    for (std::sregex_iterator r(body.begin(), body.end(), row); r != end; ++r) {
      const std::string key = (*r)[1];
      const std::string part = (*r)[2];
      const std::string cells = (*r)[3];
      for (std::sregex_iterator c(cells.begin(), cells.end(), cell); c != end; ++c) {
        SCOPED_TRACE(approach + " " + key + " " + part + " " + std::string((*c)[2]));
        const json& value = CellValue(scenario, approach, key, part, (*c)[2]);
        if ((*c)[1] == "number") {
          EXPECT_EQ(std::string((*c)[3]), Shown(value, part.empty() ? key : "movement_pce"));
          ++numbers;
        } else {
          EXPECT_TRUE(value.is_string()) << value.dump();
          EXPECT_FALSE(std::string((*c)[3]).empty());
        }
      }
    }
  }
  return numbers;
}

struct PageCase {
  const char* label;
  std::vector<std::string> arguments;
  int leastNumbers;  // the worksheet's numbers, at least
};

TEST_F(ToolTest, WorksheetOnThePageIsTheJsonCellByCell) {
  const std::vector<PageCase> cases = {
      {"HCM, example problem 1",
       {"--method", "hcm7", Fixture("single-lane-with-bypasses.json")},
       150},
      {"HCM, example problem 2", {"--method", "hcm7", Fixture("multilane.json")}, 150},
      {"FHWA, vehicle mix and bicycles", {Example("two-lane-roundabout.json")}, 60},
  };
  for (const PageCase& c : cases) {
    SCOPED_TRACE(c.label);
    std::vector<std::string> html = c.arguments;
    html.insert(html.begin(), {"--html", Path("page.html").string()});
    ASSERT_EQ(RunList(html).status, 0);
    std::vector<std::string> asJson = c.arguments;
    asJson.insert(asJson.begin(), "--json");
    const ToolRun run = RunList(asJson);
    ASSERT_EQ(run.status, 0) << run.err;
    const json document = json::parse(run.out);
    const std::string page = ReadFile(Path("page.html"));
    // Only the first scenario's section, against the first scenario.
    const std::size_t second = page.find("id=\"scenario-2\"");
    EXPECT_GE(ExpectWorksheetMatchesJson(page.substr(0, second), document["scenarios"][0]),
              c.leastNumbers);
  }
}

TEST_F(ToolTest, ExampleProblemFiguresReadStraightOffThePage) {
  ASSERT_EQ(Run({"--method", "hcm7", "--html", Path("page.html").string(),
                 Fixture("single-lane-with-bypasses.json")})
                .status,
            0);
  const std::string page = ReadFile(Path("page.html"));
  const std::size_t westbound = page.find("data-approach=\"westbound\"");
  ASSERT_NE(westbound, std::string::npos);
  EXPECT_NE(page.find("<tr data-key=\"exiting_flow\"><th scope=\"row\">Exiting flow<span "
                      "class=\"unit\">PCE/h</span></th><td class=\"number\" colspan=\"4\">455.7",
                      westbound),
            std::string::npos);
  const std::size_t northbound = page.find("data-approach=\"northbound\"");
  const std::size_t factor = page.find("<tr data-key=\"pedestrian_factor\">", northbound);
  ASSERT_NE(factor, std::string::npos);
  EXPECT_LT(factor, page.find("</table>", northbound));
  EXPECT_NE(page.find("data-column=\"entry\">0.993</td>", factor), std::string::npos);
}

// ---- The FHWA worksheet -------------------------------------------------------

// One one-lane northbound entry whose circulating flow is the eastbound
// through traffic (its upstream leg's), and `pedestrians` across it.
std::string PedestrianFile(double circulating, double pedestrians) {
  return R"({"approaches": {
    "northbound": {"lanes": {"leftthrurite": 1}, "pedestrians": )" +
         std::to_string(pedestrians) + R"(},
    "eastbound": {"lanes": {"leftthrurite": 1}}},
  "scenarios": [{"volumes": {
    "northbound": {"left": 0, "through": 300, "right": 0},
    "eastbound": {"left": 0, "through": )" +
         std::to_string(circulating) + R"(, "right": 0}}}]})";
}

struct PedestrianCase {
  const char* label;
  double circulating;  // PCE/h
  double pedestrians;  // p/h
  const char* step;
  double factor;  // capacity over base capacity, published
};

TEST_F(ToolTest, FhwaPedestrianStepAndFactorAreTheLibrarys) {
  const PedestrianCase cases[] = {
      {"few pedestrians", 400, 50, "few pedestrians", 1.0},
      {"75 exactly", 400, 75, "few pedestrians", 1.0},
      {"flat factor", 400, 100, "flat factor", 0.99},
      {"125 exactly", 400, 125, "flat factor", 0.99},
      {"polynomial", 400, 200, "polynomial", 0.8774360533},
      {"busy circle", 950, 200, "busy circle", 1.0},
      {"900 exactly", 900, 126, "busy circle", 1.0},
  };
  for (const PedestrianCase& c : cases) {
    SCOPED_TRACE(c.label);
    WriteFile(Path("ped.json"), PedestrianFile(c.circulating, c.pedestrians));
    const ToolRun run = Run({"--json", Path("ped.json").string()});
    ASSERT_EQ(run.status, 0) << run.err;
    const json northbound = json::parse(run.out)["scenarios"][0]["approaches"]["northbound"];
    EXPECT_EQ(northbound["pedestrian_step"], c.step);
    EXPECT_NEAR(northbound["pedestrian_factor"].get<double>(), c.factor, 1e-9);
    EXPECT_NEAR(northbound["capacity"].get<double>(),
                northbound["capacity_base"].get<double>() * c.factor, 1e-6);
    EXPECT_EQ(northbound["pedestrians"], c.pedestrians);
  }
}

TEST_F(ToolTest, FhwaWorksheetHoldsTheFlowsByVehicleClass) {
  const ToolRun run = Run({"--json", Example("two-lane-roundabout.json")});
  ASSERT_EQ(run.status, 0) << run.err;
  const json scenario = json::parse(run.out)["scenarios"][0];
  EXPECT_FALSE(scenario.contains("peak_hour_factor"));
  for (const auto& [name, approach] : scenario["approaches"].items()) {
    SCOPED_TRACE(name);
    ASSERT_EQ(approach["movements"].size(), 3u);
    for (const json& movement : approach["movements"]) {
      EXPECT_FALSE(movement.contains("flow_rate"));
      double sum = movement["car_pce"].get<double>() + movement["bicycle_pce"].get<double>();
      for (const char* key : {"single_unit_pce", "trailer_pce"}) {
        if (movement.contains(key)) sum += movement[key].get<double>();
      }
      EXPECT_NEAR(sum, movement["movement_pce"].get<double>(), 1e-9);
    }
    double parts = 0.0;
    for (const json& part : approach["circulating_flow_parts"]) {
      parts += part["movement_pce"].get<double>();
    }
    EXPECT_LE(approach["circulating_flow_parts"].size(), 3u);
    EXPECT_NEAR(parts, approach["circulating_flow"].get<double>(), 1e-9);
  }
}

}  // namespace
}  // namespace gyrocap::testing

namespace gyrocap::testing {
namespace {

// The table keeps its form; --worksheet adds each scenario's worksheet after
// it, in worker processes too.
TEST_F(ToolTest, WorksheetOptionAddsTheWorksheetToTheTable) {
  const std::string file = Fixture("single-lane-with-bypasses.json");
  const ToolRun table = Run({"--method", "hcm7", file});
  const ToolRun worksheet = Run({"--method", "hcm7", "--worksheet", file});
  ASSERT_EQ(worksheet.status, 0) << worksheet.err;
  const std::size_t at = worksheet.out.find("\nWorksheet, scenario");
  ASSERT_NE(at, std::string::npos) << worksheet.out;
  EXPECT_EQ(worksheet.out.substr(0, at), table.out);
  const std::string westbound = worksheet.out.substr(worksheet.out.find("Worksheet, westbound"));
  EXPECT_NE(westbound.find("Exiting flow (PCE/h)"), std::string::npos);
  EXPECT_NE(westbound.find("455.7"), std::string::npos);
  EXPECT_NE(worksheet.out.find("Pedestrian factor f_ped            0.993"), std::string::npos)
      << worksheet.out;

  const ToolRun jobs = Run({"--worksheet", "--jobs", "2", Example("worked-example.json"),
                            Example("two-lane-roundabout.json")});
  ASSERT_EQ(jobs.status, 0) << jobs.err;
  std::size_t worksheets = 0;
  for (std::size_t k = jobs.out.find("Worksheet, scenario"); k != std::string::npos;
       k = jobs.out.find("Worksheet, scenario", k + 1)) {
    ++worksheets;
  }
  EXPECT_EQ(worksheets, 3u) << "one scenario of the first file, two of the second";
  EXPECT_NE(jobs.out.find("Pedestrian impedance by"), std::string::npos);
}

}  // namespace
}  // namespace gyrocap::testing
