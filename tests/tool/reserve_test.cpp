// gyrocap reserve end to end: v/c limits that follow from the capacity in
// closed form, level-of-service limits checked against the evaluation at the
// growth found, an approach that is not evaluated, and a capacity that jumps
// as the traffic grows.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tool_runner.h"

namespace gyrocap::testing {
namespace {

using nlohmann::json;

// The relative tolerance the tool promises for every limit.
constexpr double kPromisedTolerance = 0.001;

void ExpectLimit(const json& limit, double exact, const std::string& what) {
  ASSERT_TRUE(limit["growth"].is_number()) << what << ": " << limit.dump();
  const double found = limit["growth"].get<double>();
  // The tool reports the first growth it found at the limit: never below it.
  EXPECT_GE(found, exact * (1.0 - 1e-12)) << what;
  EXPECT_LE(found, exact * (1.0 + kPromisedTolerance)) << what;
  EXPECT_TRUE(limit["not_held_at"].is_null()) << what;
}

// One exclusive through lane northbound, nothing else loaded, no
// pedestrians: no circulating flow, so c = 1200 PCE/h and
// v/c = (g × V + B / 2) / 1200 with the bicycles B as given, or
// g × (V + B / 2) / 1200 when they grow too. The levels of service follow
// from the delay, which the evaluation itself gives.
TEST_F(ToolTest, SingleApproachLimitsFollowFromTheFormulas) {
  struct Case {
    double volume, bicycles;
    bool scaleAll;
  };
  const Case cases[] = {{600, 0, false}, {500, 100, false}, {500, 100, true}, {1100, 0, false}};
  constexpr double kCapacity = 1200.0;
  constexpr double kPeriod = 0.25;
  // The level of service that the tool's own evaluation gives `input` with
  // every movement volume times g (and the bicycles too when `scaleAll`).
  const auto levelAtGrowth = [&](const json& input, double g, bool scaleAll) {
    json grown = input;
    for (json& scenario : grown["scenarios"]) {
      for (auto& [name, volumes] : scenario["volumes"].items()) {
        for (auto& [movement, volume] : volumes.items()) volume = volume.get<double>() * g;
      }
    }
    for (auto& [name, approach] : grown["approaches"].items()) {
      if (!scaleAll || !approach.contains("bicycles")) continue;
      for (auto& [movement, bicycles] : approach["bicycles"].items()) {
        bicycles = bicycles.get<double>() * g;
      }
    }
    WriteFile(Path("grown.json"), grown.dump());
    const ToolRun evaluation = Run({"--json", "grown.json"});
    EXPECT_EQ(evaluation.status, 0) << evaluation.err;
    return json::parse(evaluation.out)["scenarios"][0]["level_of_service"].get<std::string>();
  };
  // A level-of-service limit, checked against real evaluations: at the
  // growth found the level is worse than `level`, 0.1 % below it not yet.
  const auto expectLevelLimit = [&](const json& limit, const json& input, bool scaleAll,
                                    const std::string& level) {
    ASSERT_TRUE(limit["growth"].is_number()) << level << ": " << limit.dump();
    const double growth = limit["growth"].get<double>();
    EXPECT_TRUE(limit["not_held_at"].is_null()) << level;
    EXPECT_GT(levelAtGrowth(input, growth, scaleAll), level);
    EXPECT_LE(levelAtGrowth(input, growth * (1.0 - kPromisedTolerance), scaleAll), level);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "V " << c.volume << ", B " << c.bicycles << (c.scaleAll ? ", all grown" : ""));
    const json input{
        {"period_hours", kPeriod},
        {"approaches",
         {{"northbound", {{"lanes", {{"thru", 1}}}, {"bicycles", {{"through", c.bicycles}}}}}}},
        {"scenarios",
         {{{"name", "single"}, {"volumes", {{"northbound", {{"through", c.volume}}}}}}}}};
    WriteFile(Path("single.json"), input.dump());
    const ToolRun run = c.scaleAll ? Run({"reserve", "--json", "--scale-all", "single.json"})
                                   : Run({"reserve", "--json", "single.json"});
    ASSERT_EQ(run.status, 0) << run.err;
    const json scenario = json::parse(run.out)["scenarios"][0];
    const double bicycleFlow = 0.5 * c.bicycles;
    // The growth at which the entry flow is `flow`.
    const auto growthAt = [&](double flow) {
      return c.scaleAll ? flow / (c.volume + bicycleFlow) : (flow - bicycleFlow) / c.volume;
    };
    const json& northbound = scenario["approaches"]["northbound"];
    EXPECT_DOUBLE_EQ(northbound["v_c"].get<double>(), (c.volume + bicycleFlow) / kCapacity);
    ExpectLimit(northbound["v_c_0_85"], growthAt(0.85 * kCapacity), "v/c 0.85");
    ExpectLimit(northbound["v_c_1_00"], growthAt(1.0 * kCapacity), "v/c 1.00");
    expectLevelLimit(scenario["intersection"]["worse_than_d"], input, c.scaleAll, "D");
    expectLevelLimit(scenario["intersection"]["worse_than_e"], input, c.scaleAll, "E");
    for (const char* name : {"eastbound", "southbound", "westbound"}) {
      const json& approach = scenario["approaches"][name];
      EXPECT_EQ(approach["undefined_reason"], "no traffic") << name;
      EXPECT_TRUE(approach["v_c"].is_null()) << name;
      EXPECT_TRUE(approach["v_c_0_85"]["growth"].is_null()) << name;
    }
    EXPECT_EQ(scenario["notes"], json::array());
  }
}

// The example's scenarios, checked against the evaluation itself: at each
// limit found the limit is reached, and 0.1 % below it not yet.
TEST_F(ToolTest, LimitsOfTheExampleHoldInTheEvaluation) {
  const std::string example = Example("two-lane-roundabout.json");
  const ToolRun run = Run({"reserve", "--json", example});
  ASSERT_EQ(run.status, 0) << run.err;
  const json reserve = json::parse(run.out);
  const json input = json::parse(ReadFile(example));

  // The example with every movement volume times g, evaluated.
  const auto evaluate = [&](double g) {
    json grown = input;
    grown.erase("$schema");
    for (json& scenario : grown["scenarios"]) {
      for (auto& [name, volumes] : scenario["volumes"].items()) {
        for (auto& [movement, volume] : volumes.items()) volume = volume.get<double>() * g;
      }
    }
    WriteFile(Path("grown.json"), grown.dump());
    const ToolRun evaluation = Run({"--json", "grown.json"});
    EXPECT_EQ(evaluation.status, 0) << evaluation.err;
    return json::parse(evaluation.out)["scenarios"];
  };
  const json given = evaluate(1.0);

  for (std::size_t s = 0; s < 2; ++s) {
    const json& scenario = reserve["scenarios"][s];
    SCOPED_TRACE(scenario["name"].get<std::string>());
    EXPECT_EQ(scenario["notes"], json::array());
    for (const auto& [name, approach] : scenario["approaches"].items()) {
      SCOPED_TRACE(name);
      EXPECT_DOUBLE_EQ(approach["v_c"].get<double>(),
                       given[s]["approaches"][name]["v_c"].get<double>());
      EXPECT_TRUE(approach["v_c_falls_between"].is_null());
      const double near = approach["v_c_0_85"]["growth"].get<double>();
      const double at = approach["v_c_1_00"]["growth"].get<double>();
      EXPECT_LT(near, at);
      for (const auto& [limit, growth] : {std::pair{0.85, near}, std::pair{1.0, at}}) {
        EXPECT_GE(evaluate(growth)[s]["approaches"][name]["v_c"].get<double>(), limit);
        EXPECT_LT(evaluate(growth * (1.0 - kPromisedTolerance))[s]["approaches"][name]["v_c"]
                      .get<double>(),
                  limit);
      }
    }
    const json& intersection = scenario["intersection"];
    EXPECT_EQ(intersection["level_of_service"], given[s]["level_of_service"]);
    const double worseThanD = intersection["worse_than_d"]["growth"].get<double>();
    const double worseThanE = intersection["worse_than_e"]["growth"].get<double>();
    EXPECT_LT(worseThanD, worseThanE);
    for (const auto& [level, growth] : {std::pair{"D", worseThanD}, std::pair{"E", worseThanE}}) {
      EXPECT_GT(evaluate(growth)[s]["level_of_service"].get<std::string>(), level);
      EXPECT_LE(
          evaluate(growth * (1.0 - kPromisedTolerance))[s]["level_of_service"].get<std::string>(),
          level);
    }
  }
}

TEST_F(ToolTest, ApproachNotEvaluatedHasNoLimitsAndSaysWhy) {
  const ToolRun table = Run({"reserve", Example("worked-example.json")});
  ASSERT_EQ(table.status, 0) << table.err;
  EXPECT_NE(table.out.find("westbound           \u2014         \u2014         \u2014   more than 2 "
                           "lanes\n"),
            std::string::npos)
      << table.out;
  // The lane warnings of the scenario as given, once each.
  const std::string lanes =
      "Intersection #1 [westbound]: More than 2 lanes.  Calculation failed.\n";
  EXPECT_EQ(table.err.find(lanes), table.err.rfind(lanes)) << table.err;
  EXPECT_NE(table.err.find(lanes), std::string::npos) << table.err;

  const ToolRun run = Run({"reserve", "--json", Example("worked-example.json")});
  ASSERT_EQ(run.status, 0) << run.err;
  const json scenario = json::parse(run.out)["scenarios"][0];
  const json& westbound = scenario["approaches"]["westbound"];
  EXPECT_EQ(westbound["undefined_reason"], "more than 2 lanes");
  for (const char* key : {"v_c", "v_c_falls_between"}) EXPECT_TRUE(westbound[key].is_null());
  for (const char* key : {"v_c_0_85", "v_c_1_00"}) {
    EXPECT_TRUE(westbound[key]["growth"].is_null()) << key;
  }
  // The others are evaluated and their limits found; the westbound traffic
  // stays out of the circle and out of the average delay.
  for (const char* name : {"northbound", "eastbound", "southbound"}) {
    EXPECT_TRUE(scenario["approaches"][name]["v_c_1_00"]["growth"].is_number()) << name;
  }
  EXPECT_EQ(scenario["intersection"]["level_of_service"], "A");
}

// Northbound meets 600 × g PCE/h of circulating eastbound traffic and 1000
// pedestrians an hour. Below 900 PCE/h of circulating flow the pedestrians
// lower its capacity; from 900 on they do not, so at g = 1.5 the capacity
// jumps up and v/c falls: the limits reached before are lost again.
TEST_F(ToolTest, CapacityThatJumpsIsReportedAsNotMonotone) {
  WriteFile(Path("jump.json"), R"({"approaches": {
      "northbound": {"lanes": {"thru": 1}, "pedestrians": 1000},
      "eastbound": {"lanes": {"thru": 1}}},
    "scenarios": [{"volumes": {"northbound": {"through": 300}, "eastbound": {"through": 600}}}]})");
  const ToolRun run = Run({"reserve", "--json", "jump.json"});
  ASSERT_EQ(run.status, 0) << run.err;
  const json scenario = json::parse(run.out)["scenarios"][0];
  const json& northbound = scenario["approaches"]["northbound"];
  EXPECT_EQ(northbound["v_c_falls_between"], json::array({1.475, 1.5}));
  for (const char* key : {"v_c_0_85", "v_c_1_00"}) {
    EXPECT_LT(northbound[key]["growth"].get<double>(), 1.5) << key;
    EXPECT_EQ(northbound[key]["not_held_at"], 1.5) << key;
  }
  // Eastbound meets no circulating flow: c = 1200 and v/c = 600 × g / 1200.
  const json& eastbound = scenario["approaches"]["eastbound"];
  ExpectLimit(eastbound["v_c_0_85"], 1.7, "eastbound v/c 0.85");
  ExpectLimit(eastbound["v_c_1_00"], 2.0, "eastbound v/c 1.00");
  EXPECT_TRUE(eastbound["v_c_falls_between"].is_null());
  const std::vector<std::string> notes = scenario["notes"];
  ASSERT_FALSE(notes.empty());
  EXPECT_EQ(notes[0], "northbound v/c falls between g = 1.475 and g = 1.500 as the traffic grows");

  const ToolRun table = Run({"reserve", "jump.json"});
  EXPECT_NE(table.out.find("note: northbound v/c falls between g = 1.475 and g = 1.500"),
            std::string::npos)
      << table.out;
}

TEST_F(ToolTest, ReserveRefusesBadCommandLinesAndInput) {
  const std::string example = Example("worked-example.json");
  const std::vector<std::vector<std::string>> cases = {
      {"reserve"},
      {"reserve", "--max-growth", "0", example},
      {"reserve", "--max-growth", "lots", example},
      {"reserve", "--bogus", example},
      {"reserve", example, "extra.json"},
      {"reserve", "no-such-file.json"},
  };
  for (const auto& arguments : cases) {
    std::string command = "cd";
    AppendQuoted(command, folder_.string());
    command += " &&";
    AppendQuoted(command, GYROCAP_TOOL);
    for (const std::string& argument : arguments) AppendQuoted(command, argument);
    const int result = std::system((command + " >/dev/null 2>&1").c_str());
    EXPECT_EQ(WEXITSTATUS(result), 2) << command;
  }
  WriteFile(Path("bad.json"), R"({"scenarios": [{"volumes": {"northbound": {"left": -1}}}]})");
  const ToolRun bad = Run({"reserve", "bad.json"});
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.err,
            "gyrocap reserve: bad.json: scenarios[0].volumes.northbound.left: -1 is negative; "
            "expected vehicles per hour, 0 or more\n");
  const ToolRun help = Run({"reserve", "--help"});
  EXPECT_EQ(help.status, 0);
  for (const char* option : {"--json", "--svg", "--max-growth", "--scale-all", "--left-hand"}) {
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  }
}

TEST_F(ToolTest, MaxGrowthBoundsTheSearch) {
  const json small = json::parse(
      Run({"reserve", "--json", "--max-growth", "1.5", Example("worked-example.json")}).out);
  EXPECT_EQ(small["max_growth"], 1.5);
  const json& scenario = small["scenarios"][0];
  // Eastbound reaches v/c 0.85 at g = 1.363 and 1.0 only beyond 1.5.
  EXPECT_LT(scenario["approaches"]["eastbound"]["v_c_0_85"]["growth"].get<double>(), 1.5);
  EXPECT_TRUE(scenario["approaches"]["eastbound"]["v_c_1_00"]["growth"].is_null());
  EXPECT_TRUE(scenario["approaches"]["northbound"]["v_c_0_85"]["growth"].is_null());
  EXPECT_TRUE(scenario["intersection"]["worse_than_e"]["growth"].is_null());
}

}  // namespace
}  // namespace gyrocap::testing
