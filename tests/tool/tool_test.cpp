// The gyrocap tool end to end: the examples' tables and numbers, the bad
// inputs it refuses, the report it hands off and a translated run.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tool_runner.h"

namespace gyrocap::testing {
namespace {

using nlohmann::json;

// ---- The examples ------------------------------------------------------------

TEST_F(ToolTest, ExampleTablesAreThePublishedOnes) {
  // Each name picks both the example's input file and the table in expected/ it is compared with.
  // The comparison is of whole texts, so a change of one space, column width or line break in the
  // table fails here.
  for (const std::string name : {"worked-example", "two-lane-roundabout"}) {
    SCOPED_TRACE(name);
    const ToolRun run = Run({Example(name + ".json")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, ReadFile(std::string(GYROCAP_EXPECTED) + "/" + name + ".txt"));
  }
}

// The cases an engineer met, each a small intersection file with its table
// in expected/, what its JSON says and what its picture says.
TEST_F(ToolTest, MeasuredCasesShowEveryMarkInEveryOutput) {
  // One expected count serves two outputs: warningLines is checked against the marked lines on
  // standard error and against the length of the JSON warning_lines array. The two must stay in
  // step.
  const struct {
    const char* name;
    std::vector<std::pair<std::string, json>> values;  // JSON pointer, value
    std::vector<std::string> picture;                  // in the picture's description
    std::size_t warningLines;
  } cases[] = {
      // v/c 1.019 at 32.2 s/veh: level D by delay, and the mark. Two
      // approaches coded alike give two equal warnings in a row, which the
      // status window shows once; both are shown.
      {"over-capacity",
       {{"/scenarios/0/approaches/northbound/level_of_service", "D"},
        {"/scenarios/0/approaches/northbound/over_capacity", true},
        {"/scenarios/0/approaches/northbound/no_capacity", false},
        {"/scenarios/0/warnings", 2},
        {"/scenarios/0/warning_lines/0/approach", "northbound"},
        {"/scenarios/0/warning_lines/1/approach", "eastbound"},
        {"/scenarios/0/warning_lines/1/text",
         "Warning: Intersection #6: No exclusive through lanes using turn lanes."}},
       {"level of service D, over capacity (v/c \u2265 1)", "Two-leg roundabout"},
       2},
      {"three-leg",
       {{"/scenarios/0/approaches/westbound/undefined_reason", "no traffic"},
        {"/scenarios/0/not_evaluated", json::array()},
        {"/scenarios/0/note", ""}},
       {"Three-leg roundabout", "Southbound traffic enters at the north leg"},
       0},
      {"not-evaluated",
       {{"/scenarios/0/not_evaluated", json::array({"westbound"})},
        {"/scenarios/0/traffic_left_out", 450.0},
        // Its left turns pass eastbound; its through and left turns southbound.
        {"/scenarios/0/optimistic", json::array({"eastbound", "southbound"})},
        {"/scenarios/0/approaches/eastbound/missing_circulating_flow", 150.0},
        {"/scenarios/0/approaches/southbound/missing_circulating_flow", 400.0},
        {"/scenarios/0/approaches/northbound/missing_circulating_flow", 0.0},
        {"/scenarios/0/level_of_service", "A"},
        {"/scenarios/0/approaches/northbound/level_of_service", "A"},
        {"/scenarios/0/warning_lines/0/approach", "westbound"},
        {"/scenarios/0/warning_lines/0/cause", "lane coding"},
        {"/scenarios/0/warning_lines/1/cause", "entry lanes"}},
       {"Four-leg roundabout",
        "circulating flow of eastbound (150.0 PCE/h) and southbound (400.0 PCE/h), so their "
        "results are optimistic"},
       2},
      {"nothing-evaluated",
       {{"/scenarios/0/no_approach_evaluated", true},
        {"/scenarios/0/level_of_service", "F"},
        {"/scenarios/0/intersection_delay", nullptr},
        {"/scenarios/0/traffic_left_out", 750.0}},
       {"level of service F (no approach evaluated)", "is not evaluated at all"},
       2},
      {"huge-numbers",
       {{"/scenarios/0/approaches/northbound/entry_flow", 1e300},
        {"/scenarios/0/approaches/northbound/v_c", "inf"},
        {"/scenarios/0/approaches/northbound/no_capacity", true},
        {"/scenarios/0/approaches/eastbound/over_capacity", true},
        {"/scenarios/0/approaches/eastbound/no_capacity", false},
        {"/scenarios/0/approaches/eastbound/level_of_service", "F"}},
       {"entry flow 1e+300 PCE/h", "no capacity (capacity \u2264 0)",
        "over capacity (v/c \u2265 1)"},
       0},
  };
  // Each case takes two runs: one for the table and the picture, one for the JSON. Both pictures
  // and runs share the name case.svg from case to case, so a picture has to be read before the
  // next case writes its own.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string input = std::string(GYROCAP_FIXTURES) + "/" + c.name + ".json";
    const ToolRun table = Run({"--svg", "case.svg", input});
    // ASSERT leaves the whole test, not just this case, so the cases after a failed run are not
    // tried.
    ASSERT_EQ(table.status, 0) << table.err;
    EXPECT_EQ(table.out, ReadFile(std::string(GYROCAP_EXPECTED) + "/" + c.name + ".txt"));
    // Every line the library wrote, each with its scenario.
    std::size_t lines = 0;
    // The search resumes one character after the last hit; resuming at the hit itself would find
    // it again and never end. A run without warnings has no hit at all and leaves the count at 0.
    for (std::size_t at = table.err.find("[scenario "); at != std::string::npos;
         at = table.err.find("[scenario ", at + 1)) {
      ++lines;
    }
    EXPECT_EQ(lines, c.warningLines) << table.err;

    const ToolRun evaluation = Run({"--json", input});
    ASSERT_EQ(evaluation.status, 0) << evaluation.err;
    const json document = json::parse(evaluation.out);
    EXPECT_EQ(document["scenarios"][0]["method"], "fhwa");
    EXPECT_EQ(document["scenarios"][0]["warning_lines"].size(), c.warningLines);
    // at() throws when the pointer leads nowhere, so a missing member fails the test instead of
    // passing for null. Values are compared exactly, but by number rather than by type: 450.0
    // equals an integer 450.
    for (const auto& [pointer, value] : c.values) {
      EXPECT_EQ(document.at(json::json_pointer(pointer)), value) << pointer;
    }
    const std::string picture = ReadFile(Path("case.svg"));
    // The picture is searched as raw text, so a phrase must stand unbroken in the file, with its
    // spelling and its one decimal place intact.
    for (const std::string& text : c.picture) {
      EXPECT_NE(picture.find(text), std::string::npos) << text;
    }
  }
}

// Per approach: c, V, x, d, Q95 (null: undefined).
struct ApproachNumbers {
  const char* approach;
  // The rows below fill these by position, and all seven are doubles, so two swapped numbers would
  // still compile. The order is circulating flow, base capacity, capacity, entry flow, v/c, delay,
  // queue.
  double circulating, capacityBase, capacity, entryFlow, saturation, delay, queue;
};

// The tolerance is absolute for expected values up to 1 and relative above: 0.2211085 may be off
// by 5e-7, 2035.2 by about 0.001. Numbers with seven decimals can so stand beside capacities in
// the thousands.
void ExpectNear(const json& value, double expected, const std::string& what) {
  // Undefined results are null and infinite ones are texts, and get<double>() would throw on
  // either. ASSERT returns from this helper alone, so the caller still checks its other values.
  ASSERT_TRUE(value.is_number()) << what << ": " << value.dump();
  EXPECT_NEAR(value.get<double>(), expected, 5e-7 * std::max(1.0, std::fabs(expected))) << what;
}

// Looks at the approaches named in the rows and no others, so a caller may list just the ones of
// interest. A row suits an evaluated approach only, since every value must be a number and the
// reason for being undefined must be null.
void ExpectApproaches(const json& scenario, const std::vector<ApproachNumbers>& rows) {
  for (const ApproachNumbers& row : rows) {
    const json& approach = scenario["approaches"][row.approach];
    // A std::string is needed here so that the + below joins text; two character pointers cannot
    // be added.
    const std::string at = row.approach;
    ExpectNear(approach["circulating_flow"], row.circulating, at + " circulating_flow");
    ExpectNear(approach["capacity_base"], row.capacityBase, at + " capacity_base");
    ExpectNear(approach["capacity"], row.capacity, at + " capacity");
    ExpectNear(approach["entry_flow"], row.entryFlow, at + " entry_flow");
    // The ratio follows from two other columns, which helps when a row has to be changed: 600 /
    // 1022.274 = 0.5869268 for eastbound in the worked example.
    ExpectNear(approach["v_c"], row.saturation, at + " v_c");
    ExpectNear(approach["control_delay"], row.delay, at + " control_delay");
    ExpectNear(approach["queue_95"], row.queue, at + " queue_95");
    EXPECT_TRUE(approach["undefined_reason"].is_null()) << at;
  }
}

TEST_F(ToolTest, WorkedExampleJsonCarriesTheWorkedNumbers) {
  const ToolRun run = Run({"--json", Example("worked-example.json")});
  ASSERT_EQ(run.status, 0) << run.err;
  const json document = json::parse(run.out);
  // The count is asserted before the first scenario is taken, as indexing an empty array would not
  // be a plain test failure.
  ASSERT_EQ(document["scenarios"].size(), 1u);
  const json& scenario = document["scenarios"][0];
  // The base capacities of eastbound and southbound lie on one line, 1200 - 0.54 c: 310 gives
  // 1032.6 and 100 gives 1146. Capacity is the base after a reduction, which is absent for
  // northbound, where both are 2035.2.
  ExpectApproaches(scenario,
                   {
                       {"northbound", 540, 2035.2, 2035.2, 450, 0.2211085, 2.2702895, 0.8479985},
                       {"eastbound", 310, 1032.6, 1022.274, 600, 0.5869268, 8.3973750, 3.9648225},
                       {"southbound", 100, 1146, 941.7510596, 350, 0.3716481, 6.0658437, 1.7337572},
                   });
  // Westbound has too many lanes to be evaluated but still has a circulating flow, so that one is
  // expected as a number while the results that depend on its own entry are null.
  const json& westbound = scenario["approaches"]["westbound"];
  EXPECT_EQ(westbound["entry_lanes"], 3);
  ExpectNear(westbound["circulating_flow"], 480, "westbound circulating_flow");
  for (const char* key :
       {"capacity_base", "capacity", "entry_flow", "v_c", "control_delay", "queue_95"}) {
    EXPECT_TRUE(westbound[key].is_null()) << key;
  }
  EXPECT_EQ(westbound["undefined_reason"], "more than 2 lanes");
  // The mean of the evaluated approaches' delays, weighted by entry flow: (450 * 2.2702895 + 600 *
  // 8.3973750 + 350 * 6.0658437) / 1400 = 5.84507. Westbound adds neither delay nor flow.
  ExpectNear(scenario["intersection_delay"], 5.8450718, "intersection_delay");
  EXPECT_EQ(scenario["level_of_service"], "A");
  // Three warnings concern the lane coding of northbound, eastbound and southbound, the fourth
  // westbound's number of lanes. The German run below spells out the same four.
  EXPECT_EQ(scenario["warnings"], 4);
}

TEST_F(ToolTest, TwoLaneRoundaboutJsonCoversBothScenarios) {
  const ToolRun run = Run({"--json", Example("two-lane-roundabout.json")});
  ASSERT_EQ(run.status, 0) << run.err;
  const json document = json::parse(run.out);
  ASSERT_EQ(document["scenarios"].size(), 2u);
  EXPECT_EQ(document["intersection_number"], 12);
  const json& am = document["scenarios"][0];
  EXPECT_EQ(am["name"], "AM peak");
  // Here all four approaches are evaluated, so the intersection delay below is weighted over the
  // full entry flow of 2839.8.
  ExpectApproaches(
      am,
      {
          {"northbound", 708.1, 1914.168, 1914.168, 996, 0.5203305039, 3.9019246383, 3.1669203501},
          {"eastbound", 782.6, 1860.528, 1784.2911659757, 661.7, 0.3708475459, 3.2019124699,
           1.7465803370},
          {"southbound", 370.7, 2157.096, 2157.096, 866.5, 0.4016974673, 2.7847840844,
           1.9896469841},
          {"westbound", 902.2, 712.812, 712.812, 315.6, 0.4427534890, 9.0009335015, 2.2790072035},
      });
  ExpectNear(am["intersection_delay"], 3.9646216083, "AM intersection_delay");
  EXPECT_EQ(am["level_of_service"], "A");
  const json& pm = document["scenarios"][1];
  // Just the approach that passes its capacity is checked: 578.2 / 577.38 gives a v/c of 1.00142.
  // The other three enter the check through the intersection delay.
  ExpectApproaches(pm, {
                           {"westbound", 1153, 577.38, 577.38, 578.2, 1.0014202085, 59.5627658938,
                            14.7763179646},
                       });
  ExpectNear(pm["intersection_delay"], 14.1053792920, "PM intersection_delay");
  EXPECT_EQ(pm["level_of_service"], "B");
}

TEST_F(ToolTest, LeftHandOptionMirrorsTheCirculatingFlows) {
  // The option is set on the command line for a file that otherwise runs with traffic on the
  // right, as the report test shows.
  const ToolRun run = Run({"--json", "--left-hand", Example("worked-example.json")});
  ASSERT_EQ(run.status, 0) << run.err;
  const json document = json::parse(run.out);
  EXPECT_EQ(document["traffic_side"], "left");
  const json& approaches = document["scenarios"][0]["approaches"];
  // With traffic the other way round, different movements pass each entry, so the flows are new
  // sums and not the old ones reordered: for right-hand traffic they are 540, 310, 100 and 480.
  // Westbound has its value here too, although it is not evaluated.
  ExpectNear(approaches["northbound"]["circulating_flow"], 40, "northbound");
  ExpectNear(approaches["eastbound"]["circulating_flow"], 350, "eastbound");
  ExpectNear(approaches["southbound"]["circulating_flow"], 570, "southbound");
  ExpectNear(approaches["westbound"]["circulating_flow"], 410, "westbound");
}

// Unusual but meaningful input is evaluated; the library's warnings say so.
TEST_F(ToolTest, UnusualInputIsEvaluatedWithTheLibrarysWarnings) {
  // Two oddities in one file: a period of 0.5 hours, which is neither 1.00 nor 0.25, and three
  // through lanes northbound. Eastbound is ordinary, so something is left to evaluate.
  WriteFile(Path("half-hour.json"), R"({"intersection_number": 7, "period_hours": 0.5,
    "approaches": {"northbound": {"lanes": {"thru": 3}}, "eastbound": {"lanes": {"thru": 1}}},
    "scenarios": [{"volumes": {"northbound": {"through": 300}, "eastbound": {"through": 400}}}]})");
  const ToolRun run = Run({"--log", "run.log", "half-hour.json"});
  EXPECT_EQ(run.status, 0) << run.err;
  // The two spaces after a full stop belong to the library's text and are matched as they are.
  const std::string period =
      "Intersection #7: Non-standard time period. Expected 1.00 or 0.25.  Calculation will still "
      "run.";
  const std::string lanes = "Intersection #7 [northbound]: More than 2 lanes.  Calculation failed.";
  // The line break is part of the search, so the message must end its line with nothing added
  // after it.
  EXPECT_NE(run.err.find(period + "\n"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find(lanes + "\n"), std::string::npos) << run.err;
  const std::string log = ReadFile(Path("run.log"));
  // The log holds the same text as standard error but ends its lines with a carriage return and a
  // line feed, which ReadFile must therefore hand over unchanged.
  EXPECT_NE(log.find("Warning: " + period + "\r\n"), std::string::npos) << log;
  EXPECT_NE(log.find("Warning: " + lanes + "\r\n"), std::string::npos) << log;
  EXPECT_NE(run.out.find("more than 2 lanes"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("2 warnings"), std::string::npos) << run.out;
}

// A capacity below zero makes the delay infinite: JSON, which has no
// infinities, carries it as a text.
TEST_F(ToolTest, ResultsBeyondNumbersAreSpelledOut) {
  // 3000 pedestrians push the capacity of a two-lane entry down to -416.928, although no traffic
  // circulates in front of it.
  WriteFile(Path("crowded.json"), R"({"approaches": {"northbound":
    {"lanes": {"thru": 2}, "pedestrians": 3000}},
    "scenarios": [{"volumes": {"northbound": {"through": 500}}}]})");
  // This variable hides the json alias for the rest of the test, which is why the type is written
  // with its namespace below.
  const ToolRun json = Run({"--json", "crowded.json"});
  ASSERT_EQ(json.status, 0) << json.err;
  // The approach is copied out, not bound by reference: the parsed document is a temporary that
  // ends with this statement.
  const nlohmann::json northbound =
      nlohmann::json::parse(json.out)["scenarios"][0]["approaches"]["northbound"];
  ExpectNear(northbound["capacity"], -416.928, "capacity");
  EXPECT_EQ(northbound["control_delay"], "inf");
  const ToolRun table = Run({"crowded.json"});
  // The spaces are part of the match and pin the columns: capacity, entry flow, v/c, delay. Both
  // v/c and delay are infinite once capacity is below zero.
  EXPECT_NE(table.out.find("   -416.9    500.0       inf      inf"), std::string::npos)
      << table.out;
  // An approach the file does not mention still gets its row, with zero traffic and a dash where a
  // value is undefined.
  EXPECT_NE(table.out.find("eastbound       0         0.0         \u2014"), std::string::npos)
      << table.out;
}

// 256 scenarios fill the host record's one-byte scenario index.
TEST_F(ToolTest, EvaluatesAllOf256Scenarios) {
  // The text stays open after the bracket of the scenario list; the loop adds the scenarios and
  // the closing bracket and brace follow when the file is written.
  std::string text = R"({"approaches": {"northbound": {"lanes": {"thru": 1}}}, "scenarios": [)";
  for (int s = 0; s < 256; ++s) {
    // Each scenario carries its own index as its traffic, so a result can be traced to the
    // scenario it came from. The comma goes before every scenario but the first, because JSON
    // allows none at the end.
    text += (s > 0 ? ", " : "") + std::string(R"({"volumes": {"northbound": {"through": )") +
            std::to_string(s) + "}}}";
  }
  WriteFile(Path("many.json"), text + "]}");
  const ToolRun run = Run({"--json", "many.json"});
  ASSERT_EQ(run.status, 0) << run.err;
  const json scenarios = json::parse(run.out)["scenarios"];
  ASSERT_EQ(scenarios.size(), 256u);
  // Names given to unnamed scenarios count from 1, so the one at index 255 is called 256.
  EXPECT_EQ(scenarios[255]["name"], "Scenario 256");
  // An index that wrapped round or stopped early would show another flow than 255 here. Scenario 0
  // has no vehicles, hence its reason below.
  ExpectNear(scenarios[255]["approaches"]["northbound"]["entry_flow"], 255, "last entry flow");
  EXPECT_EQ(scenarios[0]["approaches"]["northbound"]["undefined_reason"], "no traffic");
}

TEST_F(ToolTest, WarningLevelZeroShowsNoWarnings) {
  const ToolRun run = Run({"--warning-level", "0", "--json", Example("worked-example.json")});
  ASSERT_EQ(run.status, 0) << run.err;
  // The same example gives four warnings at the default level. At 0 they vanish from standard
  // error and also from the count in the JSON, so the level governs what is counted and not just
  // what is shown.
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(json::parse(run.out)["scenarios"][0]["warnings"], 0);
}

// ---- Bad input ---------------------------------------------------------------

// What the reader refuses, and with which path and expectation, is in
// input_layer_test.cpp; here, that a refusal reaches standard error whole,
// after the program's name, with exit status 2 and nothing evaluated.
struct BadInput {
  // Also becomes part of the test's name, so it must be unique and hold letters, digits and
  // underscores alone, as GoogleTest demands.
  const char* label;
  std::string text;     // the file's content
  std::string message;  // what follows "gyrocap: bad.json: "
};

std::vector<BadInput> BadInputs() {
  // The first scenario is already in this opening text, so the loop starts at 1 and adds 256 more.
  // That makes 257, one above the limit that the test with 256 scenarios reaches.
  std::string manyScenarios = R"({"scenarios": [{})";
  for (int s = 1; s < 257; ++s) manyScenarios += ", {}";
  manyScenarios += "]}";
  // The position in the malformed case counts from 1: on the third line four spaces, the brace,
  // the quoted name, the colon and a space fill columns 1 to 13, which puts the unexpected brace
  // in column 14.
  return {
      {"malformed", "{\n  \"scenarios\": [\n    {\"name\": }\n]}",
       "scenarios[0].name: line 3, column 14: malformed JSON: syntax error while parsing value - "
       "unexpected '}'; expected '[', '{', or a literal"},
      {"unknown_key", R"({"periode_hours": 1, "scenarios": [{}]})",
       "periode_hours: unknown key; expected one of $schema, name, intersection_number, "
       "period_hours, traffic_side, approaches, scenarios, units, queue_spacing, hcm, project"},
      {"hcm_peak_hour_factor_zero", R"({"hcm": {"peak_hour_factor": 0}, "scenarios": [{}]})",
       "hcm.peak_hour_factor: 0 is out of range; expected a peak hour factor above 0, at most 1"},
      {"too_many_scenarios", manyScenarios, "scenarios: 257 scenarios; expected 1 to 256"},
  };
}

// GoogleTest finds this by the argument's namespace, so it has to stay beside BadInput. Without it
// a failure would show the parameter as raw bytes.
void PrintTo(const BadInput& input, std::ostream* out) { *out << input.label; }

// WithParamInterface adds the parameter to the ToolTest fixture. TestWithParam would not do, since
// it brings a second ::testing::Test base.
class BadInputTest : public ToolTest, public ::testing::WithParamInterface<BadInput> {};

TEST_P(BadInputTest, NamesFilePathAndExpectationAndExitsWith2) {
  WriteFile(Path("bad.json"), GetParam().text);
  const ToolRun run = Run({"bad.json"});
  EXPECT_EQ(run.status, 2);
  // Equality rather than a search: one more line on standard error, such as a warning from a run
  // that went on after the refusal, would fail the test.
  EXPECT_EQ(run.err, "gyrocap: bad.json: " + GetParam().message + "\n");
  EXPECT_EQ(run.out, "");
}

// The lambda names each test after its label instead of a number, so a case keeps its name when
// others are added before it.
INSTANTIATE_TEST_SUITE_P(Cases, BadInputTest, ::testing::ValuesIn(BadInputs()),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(ToolTest, UnreadableFilesExitWith2) {
  std::filesystem::create_directory(Path("folder.json"));
  WriteFile(Path("locked.json"), "{}");
  // With no permission bits left the file exists but cannot be opened, which must be told apart
  // from a missing one.
  std::filesystem::permissions(Path("locked.json"), std::filesystem::perms::none);
  const struct {
    const char* file;
    const char* message;
  } cases[] = {
      {"missing.json", "gyrocap: missing.json: no such file; expected a readable JSON file\n"},
      {"no/such/folder.json",
       "gyrocap: no/such/folder.json: no such file; expected a readable JSON file\n"},
      {"folder.json", "gyrocap: folder.json: is a folder; expected a readable JSON file\n"},
      {"locked.json", "gyrocap: locked.json: cannot be read; expected a readable JSON file\n"},
  };
  for (const auto& c : cases) {
    // Permissions do not keep the superuser out.
    if (std::string(c.file) == "locked.json" && geteuid() == 0) continue;
    const ToolRun run = Run({c.file});
    EXPECT_EQ(run.status, 2) << c.file;
    EXPECT_EQ(run.err, c.message);
  }
}

TEST_F(ToolTest, DashReadsStandardInput) {
  const std::string example = Example("worked-example.json");
  const std::string text = ReadFile(example);
  // The two outputs are compared with each other, so the JSON may not depend on where the input
  // came from. The file's text is piped in unchanged.
  EXPECT_EQ(RunWithInput(text, {"--json", "-"}).out, Run({"--json", example}).out);
  // The same holds for the reserve command, with its name placed before the options.
  EXPECT_EQ(RunWithInput(text, {"reserve", "--json", "-"}).out,
            Run({"reserve", "--json", example}).out);

  const struct {
    const char* text;
    const char* message;
  } bad[] = {
      {R"({"scenarios": [{"name": 5}]})",
       "gyrocap: (standard input): scenarios[0].name: expected a text, found a number\n"},
      {"",
       "gyrocap: (standard input): (top level): line 1, column 1: malformed JSON: syntax error "
       "while parsing value - unexpected end of input; expected '[', '{', or a literal\n"},
  };
  for (const auto& c : bad) {
    const ToolRun run = RunWithInput(c.text, {"-"});
    EXPECT_EQ(run.status, 2) << c.text;
    EXPECT_EQ(run.err, c.message);
  }
}

TEST_F(ToolTest, BadCommandLinesExitWith2) {
  const std::string example = Example("worked-example.json");
  // The first case has no arguments at all. In the fourth the level is not a number, in the fifth
  // a second input file is one too many, and the log path is a single byte over the limit of 255.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"--bogus", example},
      {"--warning-level", "256", example},
      {"--warning-level", "high", example},
      {example, "extra.json"},
      {"--log", std::string(256, 'x'), example},
      // The paper by its name only, not by the number of its choice.
      {"--paper", "1", "--html", "page.html", example},
      {"--paper", "B5", "--html", "page.html", example},
  };
  for (const auto& arguments : cases) {
    // Builds one shell line: change to the test's folder, then run the tool there with its
    // arguments. Each part is quoted, so spaces or shell characters in a path do not split it.
    std::string command = "cd";
    AppendQuoted(command, folder_.string());
    command += " &&";
    AppendQuoted(command, GYROCAP_TOOL);
    for (const std::string& argument : arguments) AppendQuoted(command, argument);
    // Output is thrown away because just the status matters here. The redirection belongs to the
    // last command of the line, the tool.
    const int result = std::system((command + " >/dev/null 2>&1").c_str());
    // std::system returns a wait status, not the exit code, so the code has to be taken out of it
    // first. A failed change of folder would not start the tool.
    EXPECT_EQ(WEXITSTATUS(result), 2) << command;
  }
  const ToolRun longLog = Run({"--log", std::string(256, 'x'), example});
  EXPECT_EQ(longLog.err, "gyrocap: --log: the path is 256 bytes long; expected at most 255\n");
  // The tool opens the log for appending but does not create the folders on its path.
  const ToolRun noFolder = Run({"--log", "no/such/folder.log", example});
  EXPECT_EQ(noFolder.status, 2);
  EXPECT_EQ(noFolder.err,
            "gyrocap: --log: no/such/folder.log cannot be opened for appending; expected a "
            "writable file\n");
}

TEST_F(ToolTest, HelpAndVersion) {
  const ToolRun help = Run({"--help"});
  EXPECT_EQ(help.status, 0);
  for (const char* option : {"--json", "--log", "--warning-level", "--report", "--left-hand"}) {
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  }
  // The choices by their names, not the parser's mapping to numbers.
  EXPECT_NE(help.out.find("--paper TEXT:{A4,Letter}=A4"), std::string::npos) << help.out;
  EXPECT_EQ(help.out.find("->"), std::string::npos) << help.out;
  const ToolRun version = Run({"--version"});
  EXPECT_EQ(version.status, 0);
  // The whole output is this one line, with the version taken from the build's definition, so a
  // new version needs no change here.
  EXPECT_EQ(version.out, std::string("gyrocap ") + GYROCAP_VERSION + "\n");
}

// ---- The report --------------------------------------------------------------

std::string XPath(const std::filesystem::path& file, const std::string& expression) {
  // string() turns whatever the expression yields into text: an attribute, an element's content or
  // a count, such as 5. Several nodes give the first one's text, and no node gives an empty text.
  // The expression holds quote marks of its own, so it must be quoted for the shell.
  const std::string command = std::string(GYROCAP_XMLLINT) + " --xpath " +
                              Quoted("string(" + expression + ")") + " " + Quoted(file.string()) +
                              " 2>/dev/null";
  std::string value;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    // fgets stores at most 255 characters at a time, so a longer value arrives in pieces that are
    // joined.
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) value += buffer;
    pclose(pipe);
  }
  // xmllint ends the value with a line break.
  if (!value.empty() && value.back() == '\n') value.pop_back();
  return value;
}

// Every report the tests make is checked against the schema in docs/.
void ExpectValidReport(const std::filesystem::path& report) {
  // xmllint reports schema errors on standard error, which is sent into the pipe so that a failure
  // can show them along with the report.
  const std::string command = std::string(GYROCAP_XMLLINT) + " --noout --relaxng " +
                              Quoted(std::string(GYROCAP_DOCS) + "/report.rng") + " " +
                              Quoted(report.string()) + " 2>&1";
  std::string output;
  // Stays at -1 when the pipe cannot be opened, so a validator that did not start counts as a
  // failure and not as a valid report.
  int status = -1;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
    status = pclose(pipe);
  }
  EXPECT_EQ(status, 0) << output << ReadFile(report);
}

TEST_F(ToolTest, ReportHoldsNamesInputsAndResultsWithUndefinedMarked) {
  // A log path with markup characters does not reach the report at all.
  const std::string log = "run & <test>.log";
  const ToolRun run = Run({"--report", "report.xml", "--log", log, Example("worked-example.json")});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::filesystem::path report = Path("report.xml");
  ASSERT_TRUE(std::filesystem::exists(report));
  ExpectValidReport(report);

  // Both inputs and results have approach elements with the same names, so the path has to say
  // which of them is meant.
  const std::string westbound = "/gyrocapReport/results/approach[@name='westbound']";
  const std::string northbound = "/gyrocapReport/results/approach[@name='northbound']";
  // The values are compared as texts, so how a number is written counts too: 2035.2, and 540
  // without decimals. Both counts of undefined elements are 5, which shows that westbound holds
  // every one of them.
  const struct {
    std::string expression, value;
  } cases[] = {
      {"/gyrocapReport/@analysisType", "roundabout"},
      {"/gyrocapReport/@method", "FHWA roundabout method"},
      {"/gyrocapReport/@scenarioIndex", "0"},
      {"/gyrocapReport/@intersectionNumber", "1"},
      {"/gyrocapReport/@intersectionName", "Worked example"},
      {"/gyrocapReport/@scenarioName", "Peak 15 minutes"},
      {"/gyrocapReport/inputs/periodHours", "0.25"},
      {"/gyrocapReport/inputs/trafficSide", "right"},
      {"count(//logPath)", "0"},
      {"/gyrocapReport/inputs/approach[@name='northbound']/lanes/@leftthru", "1"},
      {"/gyrocapReport/inputs/approach[@name='westbound']/lanes/@thru", "3"},
      {"/gyrocapReport/inputs/approach[@name='southbound']/pedestrianVolume", "200"},
      {"/gyrocapReport/inputs/approach[@name='eastbound']/movement[@name='right']/@movementVolume",
       "120"},
      {"/gyrocapReport/inputs/approach[@name='eastbound']/vehicleMix/@applied", "false"},
      {"/gyrocapReport/results/intersection/levelOfService", "A"},
      {"/gyrocapReport/results/intersection/noApproachEvaluated", "false"},
      {"/gyrocapReport/results/intersection/trafficLeftOut", "320"},
      {"/gyrocapReport/results/intersection/notEvaluated/@approach", "westbound"},
      {"/gyrocapReport/results/intersection/notEvaluated/@reason", "more than 2 lanes"},
      {northbound + "/@evaluated", "true"},
      {northbound + "/capacity", "2035.2"},
      {northbound + "/capacity/@unit", "PCE/h"},
      {northbound + "/circulatingFlow", "540"},
      {northbound + "/levelOfService", "A"},
      {northbound + "/overCapacity", "false"},
      {northbound + "/noCapacity", "false"},
      {northbound + "/degreeOfSaturation/@unit", "v/c"},
      {"/gyrocapReport/results/approach[@name='southbound']/entryFlow", "350"},
      {westbound + "/@evaluated", "false"},
      {westbound + "/notEvaluated/@reason", "more than 2 lanes"},
      {westbound + "/circulatingFlow", "480"},
      {westbound + "/capacity/@undefined", "true"},
      {westbound + "/queue95/@undefined", "true"},
      {"count(" + westbound + "/*[@undefined='true'])", "5"},
      {"count(//*[@undefined='true'])", "5"},
      {"/gyrocapReport/results/approach[@name='eastbound']/movement[@name='through']/flow", "400"},
  };
  for (const auto& c : cases) EXPECT_EQ(XPath(report, c.expression), c.value) << c.expression;
  // These have more digits than the numbers known here, so they are compared as numbers, to seven
  // decimals. stod throws on an empty text, so a missing element fails the test.
  const double delay = std::stod(XPath(report, "/gyrocapReport/results/intersection/controlDelay"));
  EXPECT_NEAR(delay, 5.8450718, 1e-7);
  const double vc = std::stod(XPath(report, northbound + "/degreeOfSaturation"));
  EXPECT_NEAR(vc, 0.2211085, 1e-7);
}

TEST_F(ToolTest, ReportsOfTheMeasuredCasesFollowTheSchema) {
  const struct {
    const char* file;
    std::vector<std::pair<std::string, std::string>> values;
  } cases[] = {
      // Over capacity in the PM peak.
      {"two-lane-roundabout.json",
       {{"/gyrocapReport/results/approach[@name='westbound']/overCapacity", "true"},
        {"/gyrocapReport/results/approach[@name='westbound']/levelOfService", "F"},
        {"/gyrocapReport/@scenarioName", "PM peak"}}},
      {"over-capacity.json",
       {{"/gyrocapReport/results/approach[@name='northbound']/overCapacity", "true"},
        {"/gyrocapReport/results/approach[@name='northbound']/noCapacity", "false"},
        {"/gyrocapReport/results/approach[@name='northbound']/levelOfService", "D"}}},
      {"three-leg.json",
       {{"/gyrocapReport/results/approach[@name='westbound']/notEvaluated/@reason", "no traffic"},
        {"count(/gyrocapReport/results/intersection/notEvaluated)", "0"}}},
      {"not-evaluated.json",
       {{"/gyrocapReport/results/intersection/trafficLeftOut", "450"},
        {"/gyrocapReport/results/approach[@name='southbound']/missingCirculatingFlow", "400"},
        {"count(/gyrocapReport/results/approach[@name='northbound']/missingCirculatingFlow)", "0"},
        {"/gyrocapReport/results/intersection/notEvaluated/@approach", "westbound"}}},
      {"nothing-evaluated.json",
       {{"/gyrocapReport/results/intersection/noApproachEvaluated", "true"},
        {"/gyrocapReport/results/intersection/levelOfService", "F"},
        {"/gyrocapReport/results/intersection/controlDelay/@undefined", "true"},
        {"count(/gyrocapReport/results/intersection/notEvaluated)", "3"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // One of the inputs is an example and the rest are fixtures, which lie in another folder.
    const std::string input = std::string(c.file) == "two-lane-roundabout.json"
                                  ? Example(c.file)
                                  : std::string(GYROCAP_FIXTURES) + "/" + c.file;
    const ToolRun run = Run({"--report", "case.xml", input});
    ASSERT_EQ(run.status, 0) << run.err;
    // Two scenarios give case-1.xml and case-2.xml, one gives case.xml. The second report is taken
    // when there is one, which for the two-lane example is the PM peak.
    const std::filesystem::path report =
        std::filesystem::exists(Path("case-2.xml")) ? Path("case-2.xml") : Path("case.xml");
    ExpectValidReport(report);
    for (const auto& [expression, value] : c.values) {
      EXPECT_EQ(XPath(report, expression), value) << expression;
    }
    // Without this the case-2.xml of the first case would be picked up again for those after it.
    // Removing a file that does not exist is no error.
    std::filesystem::remove(Path("case.xml"));
    std::filesystem::remove(Path("case-1.xml"));
    std::filesystem::remove(Path("case-2.xml"));
  }
}

TEST_F(ToolTest, ReportNamesKeepEveryCharacter) {
  WriteFile(Path("names.json"),
            R"({"name": "Straße & <Ring> 100%", "scenarios": [{"name": "Früh → spät",
                "volumes": {"northbound": {"left": 1}}}]})");
  const ToolRun run = Run({"--report", "names.xml", Path("names.json").string()});
  ASSERT_EQ(run.status, 0) << run.err;
  ExpectValidReport(Path("names.xml"));
  // xmllint turns the entities of the report back into characters, so the name must come out as it
  // went in, with its markup characters, its percent sign and its letters outside ASCII.
  EXPECT_EQ(XPath(Path("names.xml"), "/gyrocapReport/@intersectionName"),
            "Stra\u00dfe & <Ring> 100%");
  EXPECT_EQ(XPath(Path("names.xml"), "/gyrocapReport/@scenarioName"), "Fr\u00fch \u2192 sp\u00e4t");
}

TEST_F(ToolTest, SeveralScenariosGetOneReportEach) {
  const ToolRun run = Run({"--report", "out.xml", Example("two-lane-roundabout.json")});
  ASSERT_EQ(run.status, 0) << run.err;
  // With several scenarios the given name is just the pattern for the numbered files, and no file
  // of that name itself is written.
  EXPECT_FALSE(std::filesystem::exists(Path("out.xml")));
  // The file names count from 1 and the scenarioIndex attribute from 0, so out-1.xml holds index
  // 0.
  EXPECT_EQ(XPath(Path("out-1.xml"), "/gyrocapReport/@scenarioIndex"), "0");
  EXPECT_EQ(XPath(Path("out-2.xml"), "/gyrocapReport/@scenarioIndex"), "1");
  EXPECT_EQ(XPath(Path("out-2.xml"), "/gyrocapReport/results/intersection/levelOfService"), "B");
  EXPECT_EQ(XPath(Path("out-2.xml"), "/gyrocapReport/@scenarioName"), "PM peak");
  ExpectValidReport(Path("out-1.xml"));
  ExpectValidReport(Path("out-2.xml"));
}

// ---- Translation -------------------------------------------------------------

TEST_F(ToolTest, GermanRunTranslatesLogAndStatusLines) {
  // The second argument sets environment variables for the tool, here its language.
  const ToolRun run =
      Run({"--log", "run.log", Example("worked-example.json")}, {"GYROCAP_LANGUAGE=de"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string log = ReadFile(Path("run.log"));
  // The whole log is compared, so the order of the warnings counts: northbound, eastbound,
  // southbound, westbound. Log lines carry no scenario, unlike those on standard error.
  EXPECT_EQ(log,
            "Warnung: Knotenpunkt #1: Keine reinen Geradeausstreifen, die Abbiegestreifen werden "
            "verwendet.\r\n"
            "Warnung: Knotenpunkt #1: Abbiegestreifen werden ignoriert, nur reine "
            "Geradeausstreifen werden verwendet.\r\n"
            "Warnung: Knotenpunkt #1: Keine reinen Geradeausstreifen, die Abbiegestreifen werden "
            "verwendet.\r\n"
            "Warnung: Knotenpunkt #1 [westbound]: Mehr als 2 Fahrstreifen.  Berechnung "
            "fehlgeschlagen.\r\n");
  // Every line of the log, each with its scenario and the approach whose
  // input caused it, in German too; the library's text as it wrote it.
  EXPECT_EQ(run.err,
            "[Szenario \"Peak 15 minutes\", nordwärts Fahrstreifencodierung] Warnung: "
            "Knotenpunkt #1: Keine reinen Geradeausstreifen, die Abbiegestreifen werden "
            "verwendet.\n"
            "[Szenario \"Peak 15 minutes\", ostwärts Fahrstreifencodierung] Warnung: "
            "Knotenpunkt #1: Abbiegestreifen werden ignoriert, nur reine Geradeausstreifen werden "
            "verwendet.\n"
            "[Szenario \"Peak 15 minutes\", südwärts Fahrstreifencodierung] Warnung: "
            "Knotenpunkt #1: Keine reinen Geradeausstreifen, die Abbiegestreifen werden "
            "verwendet.\n"
            "[Szenario \"Peak 15 minutes\", westwärts Zufahrtsfahrstreifen] Warnung: "
            "Knotenpunkt #1 [westbound]: Mehr als 2 Fahrstreifen.  Berechnung fehlgeschlagen.\n");
}

TEST_F(ToolTest, TranslationWithWrongDirectivesIsRefusedOnce) {
  // The lane-count text swaps its two directives: formatted with the
  // caller's arguments it would read a number as a text.
  WriteFile(Path("messages.txt"),
            "# test messages\n"
            "warning = \"W: \"\n"
            "round_lanecount = Approach %s of #%u has too many lanes\n"
            "round_turnlanes = #%u uses its turn lanes\n");
  // This run needs the turn-lane text, whose one directive fits, so it shows that the file is read
  // and used; its log is checked at the end.
  const ToolRun run = Run({"--log", "run.log", Example("two-lane-roundabout.json")},
                          {"GYROCAP_LANGUAGE=" + Path("messages.txt").string()});
  ASSERT_EQ(run.status, 0) << run.err;
  // Two approaches with too many lanes ask for the refused text twice in one run. Only so can the
  // test tell one complaint from one per use.
  WriteFile(Path("three.json"), R"({"approaches": {"northbound": {"lanes": {"thru": 3}},
    "eastbound": {"lanes": {"thru": 4}}},
    "scenarios": [{"volumes": {"northbound": {"left": 10}, "eastbound": {"left": 10}}}]})");
  const ToolRun refused = Run({"--log", "refused.log", "three.json"},
                              {"GYROCAP_LANGUAGE=" + Path("messages.txt").string()});
  // Neither a refused translation nor a run in which both approaches fail changes the exit status.
  ASSERT_EQ(refused.status, 0) << refused.err;
  const std::string complaint = "WORDBANK.DLL: " + Path("messages.txt").string() +
                                ":3: translation of \"round_lanecount\" refused";
  const std::size_t first = refused.err.find(complaint);
  EXPECT_NE(first, std::string::npos) << refused.err;
  // The second search starts just after the first hit and must find nothing. If the first found
  // nothing, the check above has already failed.
  EXPECT_EQ(refused.err.find(complaint, first + 1), std::string::npos) << refused.err;
  // The refused key falls back to the built-in text; the others are translated.
  EXPECT_EQ(ReadFile(Path("refused.log")),
            "W: Intersection #1 [northbound]: More than 2 lanes.  Calculation failed.\r\n"
            "W: Intersection #1 [eastbound]: More than 2 lanes.  Calculation failed.\r\n");
  // The prefix was given in quotes in messages.txt, which keeps its trailing space. The 12 is the
  // intersection number of the example, put in through the translated text's own directive.
  EXPECT_NE(ReadFile(Path("run.log")).find("W: #12 uses its turn lanes\r\n"), std::string::npos);
}

}  // namespace
}  // namespace gyrocap::testing
