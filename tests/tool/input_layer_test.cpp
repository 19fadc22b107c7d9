// The input layer on its own: what the reader refuses, with the JSON path
// of the value at fault and what it expected, and what it fills in where the
// file says nothing. The command line's side of a refusal (the program's
// name, exit status 2, nothing on standard output) is in tool_test.cpp.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// The layer under test, and what it reads into.
#include "input/file_list.h"
#include "input/input.h"
#include "methods/hcm7/hcm7_input.h"

namespace gyrocap::tool {
namespace {

// What the reader says of `text` as the file "bad.json": its message, the
// path it names and the detail after it; empty when it reads the file.
struct Refusal {
  // The three strings are filled in this order by the brace initialiser in RefusalOf, so
  // reordering them would swap path and detail without a compile error.
  std::string message, path, detail;
};

// The parsed result is thrown away; what counts is whether InputError comes out. A text that is
// accepted gives three empty strings, which then differ from the expected message, so a missing
// refusal fails the caller's comparison. An exception of another type is not caught here and fails
// the test by itself.
Refusal RefusalOf(const std::string& text) {
  try {
    // The name passed here is what the message has to begin with, which is why the tests put
    // "bad.json: " before the text they expect.
    ParseIntersection(text, "bad.json");
  } catch (const InputError& error) {
    // The strings are copied out while the exception still exists; the returned Refusal does not
    // depend on it afterwards.
    return {error.what(), error.path(), error.detail()};
  }
  // Reached only when nothing was thrown.
  return {};
}

// No byte that a terminal obeys.
void ExpectNoControlBytes(const std::string& text, const std::string& where) {
  // The index is kept, rather than a range loop, because the C1 check looks at the following byte
  // and because a failure reports the position.
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Plain char may be signed. Byte 0x9B would then be -101, which is below 0x20, and 0xC2 would
    // never compare equal, so the comparisons need the unsigned value.
    const auto byte = static_cast<unsigned char>(text[i]);
    // Printing int{byte} gives the byte as a number, so the failure report does not itself send
    // the control byte to a terminal. The second check covers U+0080 to U+009F, which UTF-8 writes
    // as 0xC2 followed by 0x80 to 0x9F: U+009B is C2 9B and is caught, while U+00A0 is C2 A0 and
    // passes.
    EXPECT_FALSE(byte < 0x20 || byte == 0x7F) << where << ": byte " << int{byte} << " at " << i;
    // C1 controls in UTF-8
    EXPECT_FALSE(byte == 0xC2 && i + 1 < text.size() &&
                 static_cast<unsigned char>(text[i + 1]) < 0xA0)
        << where << ": C1 control at " << i;
  }
}

// ---- Refusals ----------------------------------------------------------------

struct BadInput {
  // Also becomes the last part of the test's name, so it must be unique in the table and hold only
  // letters, digits and underscores, as GoogleTest requires of parameter names.
  const char* label;
  std::string text;     // the file's content
  // The first ": " in it must be the one between path and detail, because the test splits the text
  // there.
  std::string message;  // what follows "bad.json: "
};

// Builds a file that would be accepted but for what `members` brings in. The members stand first,
// straight after the opening brace, so the columns a message gives can be counted from the members
// alone: in {"hcm": {"peak_hour_factor" the inner key's quote is at column 10.
std::string WithScenario(const std::string& members) {
  // With no members the comma is left out too, since a comma straight after the brace would be
  // malformed JSON.
  return "{" + members + (members.empty() ? "" : ", ") +
         R"("scenarios": [{"volumes": {"northbound": {"through": 100}}}]})";
}

// The ending shared by the three cases about shares of the volume. Being a pointer, it has to be
// wrapped in std::string before it can be joined to a literal with +.
const char* const kShare = "expected a fraction of the volume from 0 to 1";

// The table that drives RefusedInputTest. The wording depends on the kind of fault: a number below
// zero "is negative" even where zero is refused as well, a zero or a value past the upper limit
// "is out of range", and a fraction where a count is wanted "is not a whole number". Numbers that
// a double cannot hold, such as 1e999 or -1e400, are "too large" whatever their sign.
std::vector<BadInput> BadInputs() {
  // Starts with one scenario already in the array, so the loop adds only the rest.
  std::string manyScenarios = R"({"scenarios": [{})";
  // s runs from 1 to 256 and adds 256 scenarios to the first, 257 in all, which is one more than
  // the reader takes.
  for (int s = 1; s < 257; ++s) manyScenarios += ", {}";
  manyScenarios += "]}";
  // Lines and columns count from 1 in the text as written, escapes unexpanded. In "malformed" the
  // third line has four spaces, a brace at 5, "name" at 6 to 11, a colon and a space, so the
  // unexpected brace is at column 14. In "malformed_in_array" the path is scenarios[2], the
  // element awaited after the trailing comma. The two lane assignment contradictions put "hcm"
  // before "lanes" in one case and after it in the other, so the check must not depend on the
  // order of keys.
  return {
      {"malformed", "{\n  \"scenarios\": [\n    {\"name\": }\n]}",
       "scenarios[0].name: line 3, column 14: malformed JSON: syntax error while parsing value - "
       "unexpected '}'; expected '[', '{', or a literal"},
      {"malformed_in_array", R"({"scenarios": [{}, {},]})",
       "scenarios[2]: line 1, column 23: malformed JSON: syntax error while parsing value - "
       "unexpected ']'; expected '[', '{', or a literal"},
      {"malformed_at_top_level", "{\"scenarios\": [{}]",
       "(top level): line 1, column 19: malformed JSON: syntax error while parsing object - "
       "unexpected end of input; expected '}'"},
      // A block copied and not renamed: the second northbound would replace the first.
      {"duplicate_approach", R"({
  "approaches": {
    "northbound": {"lanes": {"thru": 1}},
    "northbound": {"lanes": {"thru": 2}}
  },
  "scenarios": [{}]
})",
       "approaches.northbound: key given twice, at line 3, column 5 and at line 4, column 5; "
       "expected each key once"},
      {"duplicate_in_array",
       R"({"scenarios": [{}, {"volumes": {"eastbound": {"left": 1, "left": 2}}}]})",
       "scenarios[1].volumes.eastbound.left: key given twice, at line 1, column 47 and at line 1, "
       "column 58; expected each key once"},
      // The same key spelt with an escape, after a key that holds escaped quotes.
      {"duplicate_escaped", R"({"name": "a", "\"q\\\"": 1, "n\u0061me": "b", "scenarios": [{}]})",
       "name: key given twice, at line 1, column 2 and at line 1, column 29; expected each key "
       "once"},
      {"not_an_object", "[1, 2]", "(top level): expected an object, found an array"},
      // A file written for another format, or a name that only ends like ours.
      {"other_schema", WithScenario(R"("$schema": "https://example.org/roundabout.json")"),
       "$schema: another file format's schema; expected \"intersection.schema.json\" or a path "
       "or address ending in \"/intersection.schema.json\""},
      {"schema_ending_alike", WithScenario(R"("$schema": "myintersection.schema.json")"),
       "$schema: another file format's schema; expected \"intersection.schema.json\" or a path "
       "or address ending in \"/intersection.schema.json\""},
      {"schema_not_a_text", WithScenario(R"("$schema": 1)"),
       "$schema: expected a text, found a number"},
      {"unknown_key", WithScenario(R"("periode_hours": 1)"),
       "periode_hours: unknown key; expected one of $schema, name, intersection_number, "
       "period_hours, traffic_side, approaches, scenarios, units, queue_spacing, hcm, project"},
      {"project_not_an_object", WithScenario(R"("project": "Ring Road study")"),
       "project: expected an object, found a string"},
      {"project_unknown_key", WithScenario(R"("project": {"title": "Ring", "client": "City"})"),
       "project.client: unknown key; expected one of title, number, agency, analyst, "
       "alternative, date, notes"},
      {"project_number_not_a_text", WithScenario(R"("project": {"number": 2026017})"),
       "project.number: expected a text, found a number"},
      {"project_analyst_null", WithScenario(R"("project": {"analyst": null})"),
       "project.analyst: expected a text, found null"},
      {"project_title_hidden", WithScenario(R"("project": {"title": "Ring\u001b[2J"})"),
       "project.title: U+001B (character 5) cannot be shown as it is; expected a name without "
       "control characters, bidirectional controls, U+FFFE or U+FFFF"},
      {"project_agency_too_long",
       WithScenario(R"("project": {"agency": ")" + std::string(1001, 'a') + "\"}"),
       "project.agency: a name of 1001 characters; expected at most 1000 characters"},
      {"project_notes_too_long",
       WithScenario(R"("project": {"notes": ")" + std::string(4001, 'n') + "\"}"),
       "project.notes: notes of 4001 characters; expected at most 4000 characters"},
      {"unknown_lane_type", WithScenario(R"("approaches": {"eastbound": {"lanes": {"thur": 1}}})"),
       "approaches.eastbound.lanes.thur: unknown lane type; expected one of left, leftthru, thru, "
       "ritethru, rite, leftthrurite"},
      {"unknown_approach", WithScenario(R"("approaches": {"northbund": {}})"),
       "approaches.northbund: unknown approach; expected one of northbound, eastbound, "
       "southbound, westbound"},
      {"unknown_movement", R"({"scenarios": [{"volumes": {"westbound": {"uturn": 5}}}]})",
       "scenarios[0].volumes.westbound.uturn: unknown key; expected one of left, through, right, "
       "u_turn"},
      {"u_turn_among_bicycles",
       WithScenario(R"("approaches": {"southbound": {"bicycles": {"u_turn": 2}}})"),
       "approaches.southbound.bicycles.u_turn: unknown key; expected one of left, through, right"},
      {"negative_u_turn", R"({"scenarios": [{"volumes": {"northbound": {"u_turn": -3}}}]})",
       "scenarios[0].volumes.northbound.u_turn: -3 is negative; expected vehicles per hour, 0 or "
       "more"},
      // The HCM method's inputs.
      {"hcm_unknown_key",
       WithScenario(R"("approaches": {"northbound": {"hcm": {"bypas": "none"}}})"),
       "approaches.northbound.hcm.bypas: unknown key; expected one of circulating_lanes, "
       "exiting_lanes, lane_assignment, left_lane_share, bypass, heavy_vehicle_share"},
      {"hcm_three_circulating_lanes",
       WithScenario(R"("approaches": {"northbound": {"hcm": {"circulating_lanes": 3}}})"),
       "approaches.northbound.hcm.circulating_lanes: 3 is out of range; expected 1 or 2 lanes"},
      {"hcm_no_exiting_lanes",
       WithScenario(R"("approaches": {"westbound": {"hcm": {"exiting_lanes": 0}}})"),
       "approaches.westbound.hcm.exiting_lanes: 0 is out of range; expected 1 or 2 lanes"},
      {"hcm_unknown_lane_assignment", WithScenario(R"("approaches": {"northbound": {"lanes":
          {"thru": 2}, "hcm": {"lane_assignment": "LR,T"}}})"),
       "approaches.northbound.hcm.lane_assignment: unknown lane assignment \"LR,T\"; expected "
       "\"L,TR\", \"LT,R\", \"LT,TR\", \"L,LTR\" or \"LTR,R\""},
      {"hcm_lane_assignment_against_coding", WithScenario(R"("approaches": {"eastbound": {"hcm":
          {"lane_assignment": "L,TR"}, "lanes": {"leftthru": 1, "ritethru": 1}}})"),
       "approaches.eastbound.hcm.lane_assignment: lane assignment \"L,TR\" contradicts "
       "approaches.eastbound.lanes (leftthru 1, ritethru 1: \"LT,TR\"); expected \"LT,TR\" or no "
       "lane_assignment"},
      {"hcm_lane_assignment_on_one_lane", WithScenario(R"("approaches": {"eastbound": {"lanes":
          {"thru": 1}, "hcm": {"lane_assignment": "LT,TR"}}})"),
       "approaches.eastbound.hcm.lane_assignment: lane assignment \"LT,TR\" contradicts "
       "approaches.eastbound.lanes (thru 1: 1 entry lane); expected a lane assignment only for "
       "a two-lane entry"},
      {"hcm_left_lane_share_above_one",
       WithScenario(R"("approaches": {"northbound": {"hcm": {"left_lane_share": 1.2}}})"),
       "approaches.northbound.hcm.left_lane_share: 1.2 is out of range; expected the left lane's "
       "fraction of the entry flow, 0 to 1"},
      {"hcm_unknown_bypass",
       WithScenario(R"("approaches": {"northbound": {"hcm": {"bypass": "yield"}}})"),
       "approaches.northbound.hcm.bypass: unknown bypass \"yield\"; expected \"none\", "
       "\"yielding\" or \"nonyielding\""},
      {"hcm_heavy_vehicles_negative",
       WithScenario(R"("approaches": {"northbound": {"hcm": {"heavy_vehicle_share": -0.02}}})"),
       "approaches.northbound.hcm.heavy_vehicle_share: -0.02 is negative; " + std::string(kShare)},
      {"hcm_peak_hour_factor_zero", WithScenario(R"("hcm": {"peak_hour_factor": 0})"),
       "hcm.peak_hour_factor: 0 is out of range; expected a peak hour factor above 0, at most 1"},
      {"hcm_peak_hour_factor_above_one", WithScenario(R"("hcm": {"peak_hour_factor": 1.05})"),
       "hcm.peak_hour_factor: 1.05 is out of range; expected a peak hour factor above 0, at most "
       "1"},
      {"hcm_calibration_both_forms", WithScenario(R"("hcm": {"calibration":
          {"intercept": 1380, "slope": 0.00102, "critical_headway_s": 4.5}})"),
       "hcm.calibration: both forms of calibration given; expected either \"intercept\" and "
       "\"slope\" or \"critical_headway_s\" and \"follow_up_headway_s\""},
      {"hcm_calibration_half",
       WithScenario(R"("hcm": {"calibration": {"critical_headway_s": 4.5}})"),
       "hcm.calibration: missing \"follow_up_headway_s\"; expected either \"intercept\" and "
       "\"slope\" or \"critical_headway_s\" and \"follow_up_headway_s\""},
      {"hcm_calibration_zero_headway", WithScenario(R"("hcm": {"calibration":
          {"critical_headway_s": 4.5, "follow_up_headway_s": 0}})"),
       "hcm.calibration.follow_up_headway_s: 0 is out of range; expected a headway in seconds, "
       "above 0"},
      {"hcm_calibration_negative_slope",
       WithScenario(R"("hcm": {"calibration": {"intercept": 1380, "slope": -0.001}})"),
       "hcm.calibration.slope: -0.001 is negative; expected a slope per PCE/h, 0 or more"},
      {"hcm_duplicate_key",
       WithScenario(R"("hcm": {"peak_hour_factor": 0.9, "peak_hour_factor": 0.95})"),
       "hcm.peak_hour_factor: key given twice, at line 1, column 10 and at line 1, column 35; "
       "expected each key once"},
      {"wrong_type_number", WithScenario(R"("period_hours": "0.25")"),
       "period_hours: expected an analysis period in hours, above 0, found a string"},
      {"wrong_type_object", R"({"scenarios": [{"volumes": {"northbound": [1, 2, 3]}}]})",
       "scenarios[0].volumes.northbound: expected an object, found an array"},
      {"wrong_type_boolean",
       WithScenario(R"("approaches": {"northbound": {"vehicle_mix": {"on": 1}}})"),
       "approaches.northbound.vehicle_mix.on: expected true or false, found a number"},
      {"negative_volume", R"({"scenarios": [{"volumes": {"northbound": {"left": -5}}}]})",
       "scenarios[0].volumes.northbound.left: -5 is negative; expected vehicles per hour, 0 or "
       "more"},
      {"negative_pedestrians", WithScenario(R"("approaches": {"southbound": {"pedestrians": -1}})"),
       "approaches.southbound.pedestrians: -1 is negative; expected pedestrians per hour, 0 or "
       "more"},
      {"negative_bicycles",
       WithScenario(R"("approaches": {"southbound": {"bicycles": {"right": -0.5}}})"),
       "approaches.southbound.bicycles.right: -0.5 is negative; expected bicycles per hour, 0 or "
       "more"},
      {"negative_lanes", WithScenario(R"("approaches": {"eastbound": {"lanes": {"rite": -1}}})"),
       "approaches.eastbound.lanes.rite: -1 is negative; expected a whole number of lanes from 0 "
       "to 255"},
      {"share_above_one",
       WithScenario(R"("approaches": {"northbound": {"vehicle_mix": {"single_unit_share": 1.5}}})"),
       "approaches.northbound.vehicle_mix.single_unit_share: 1.5 is out of range; " +
           std::string(kShare)},
      {"share_below_zero",
       WithScenario(
           R"("approaches": {"northbound": {"vehicle_mix": {"trailer_truck_share": -0.1}}})"),
       "approaches.northbound.vehicle_mix.trailer_truck_share: -0.1 is negative; " +
           std::string(kShare)},
      {"shares_above_one_together", WithScenario(R"("approaches": {"westbound": {"vehicle_mix":
          {"single_unit_share": 0.6, "trailer_truck_share": 0.5}}})"),
       "approaches.westbound.vehicle_mix: single_unit_share and trailer_truck_share add up to "
       "1.1; expected at most 1"},
      {"lanes_above_255", WithScenario(R"("approaches": {"northbound": {"lanes": {"thru": 256}}})"),
       "approaches.northbound.lanes.thru: 256 is out of range; expected a whole number of lanes "
       "from 0 to 255"},
      {"fractional_lanes",
       WithScenario(R"("approaches": {"northbound": {"lanes": {"leftthru": 1.5}}})"),
       "approaches.northbound.lanes.leftthru: 1.5 is not a whole number; expected a whole number "
       "of lanes from 0 to 255"},
      {"fractional_intersection_number", WithScenario(R"("intersection_number": 12.5)"),
       "intersection_number: 12.5 is not a whole number; expected a whole number from 0 to "
       "65535"},
      {"period_zero", WithScenario(R"("period_hours": 0)"),
       "period_hours: 0 is out of range; expected an analysis period in hours, above 0"},
      {"period_negative", WithScenario(R"("period_hours": -0.25)"),
       "period_hours: -0.25 is negative; expected an analysis period in hours, above 0"},
      {"intersection_number_too_large", WithScenario(R"("intersection_number": 65536)"),
       "intersection_number: 65536 is out of range; expected a whole number from 0 to 65535"},
      {"traffic_side", WithScenario(R"("traffic_side": "middle")"),
       "traffic_side: unknown traffic side \"middle\"; expected \"right\" or \"left\""},
      {"units_unknown", WithScenario(R"("units": "imperial")"),
       "units: unknown units \"imperial\"; expected \"us\" (feet) or \"metric\" (metres)"},
      {"units_not_text", WithScenario(R"("units": 1)"),
       "units: expected \"us\" or \"metric\", found a number"},
      {"storage_negative", WithScenario(R"("approaches": {"eastbound": {"storage_length": -30}})"),
       "approaches.eastbound.storage_length: -30 is negative; expected a storage length in the "
       "file's units (feet or metres), 0 or more"},
      {"queue_spacing_zero", WithScenario(R"("queue_spacing": 0)"),
       "queue_spacing: 0 is out of range; expected a length per queued vehicle in the file's "
       "units (feet or metres), above 0"},
      {"no_scenarios_key", "{}",
       "(top level): missing \"scenarios\"; expected an array of 1 to 256 scenarios"},
      {"no_scenarios", R"({"scenarios": []})", "scenarios: 0 scenarios; expected 1 to 256"},
      {"too_many_scenarios", manyScenarios, "scenarios: 257 scenarios; expected 1 to 256"},
      {"huge_number", R"({"scenarios": [{"volumes": {"eastbound": {"right": 1e999}}}]})",
       "scenarios[0].volumes.eastbound.right: 1e999 is too large; expected a number within the "
       "range of a double"},
      {"huge_negative_number",
       WithScenario(R"("approaches": {"westbound": {"pedestrians": -1e400}})"),
       "approaches.westbound.pedestrians: -1e400 is too large; expected a number within the range "
       "of a double"},
      {"huge_number_in_array", R"({"scenarios": [{}, 2e308]})",
       "scenarios[1]: 2e308 is too large; expected a number within the range of a double"},
  };
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadInput. Without it a failing case would be printed as the raw bytes of the struct; the label
// is enough to find the entry.
void PrintTo(const BadInput& input, std::ostream* out) { *out << input.label; }

// Holds no state; it only ties the parameter type to the tests, and each case parses its own text
// afresh.
class RefusedInputTest : public ::testing::TestWithParam<BadInput> {};

// The message names the file, then the path, then what was found and what
// was expected; the path and the detail are also apart, for the page.
TEST_P(RefusedInputTest, NamesFilePathAndExpectation) {
  // One parse supplies all three strings, so message, path and detail are checked against the same
  // exception.
  const Refusal refusal = RefusalOf(GetParam().text);
  EXPECT_EQ(refusal.message, "bad.json: " + GetParam().message);
  const std::size_t colon = GetParam().message.find(": ");
  // For a fault in the outermost value the path is the text "(top level)", not an empty string; an
  // empty path is kept for faults of the file as a whole.
  EXPECT_EQ(refusal.path, GetParam().message.substr(0, colon));
  // The 2 steps over the colon and the space.
  EXPECT_EQ(refusal.detail, GetParam().message.substr(colon + 2));
}

// The generated names have the form Cases/RefusedInputTest.NamesFilePathAndExpectation/malformed,
// so a single entry can be run with a filter on its label.
INSTANTIATE_TEST_SUITE_P(Cases, RefusedInputTest, ::testing::ValuesIn(BadInputs()),
                         [](const auto& info) { return std::string(info.param.label); });

// A file with these names: the intersection's and its one scenario's, as
// JSON text.
std::string FileWithNames(const std::string& intersectionName, const std::string& scenarioName) {
  // Both arguments are pasted in unchanged, so each has to be a complete JSON value with its
  // quotes; Quoted supplies those.
  return R"({"name": )" + intersectionName + R"(, "scenarios": [{"name": )" + scenarioName +
         R"(, "volumes": {"northbound": {"left": 100}}}]})";
}

std::string Quoted(const std::string& json) { return "\"" + json + "\""; }

// A name that a terminal or XML would obey, or too long to show, is refused
// wherever a name stands.
TEST(InputRefusals, NamesThatATerminalOrXmlWouldObeyAreRefusedWithTheirPlace) {
  // Follows the code point and its place in each refusal about a character; the refusals about
  // length have their own wording.
  const std::string tail =
      "cannot be shown as it is; expected a name without control characters, bidirectional "
      "controls, U+FFFE or U+FFFF";
  const struct {
    // Used only in failure traces, so unlike the labels of BadInput it may contain spaces.
    const char* label;
    std::string json;     // the name as JSON text, escapes and all
    std::string refusal;  // what follows "<path>: "
  } names[] = {
      {"clear screen", R"(Ring \u001b[2J)", "U+001B (character 6) " + tail},
      {"window title", R"(\u001b]0;owned\u0007)", "U+001B (character 1) " + tail},
      {"bell", R"(Ring\u0007)", "U+0007 (character 5) " + tail},
      {"nul", R"(Ring\u0000Road)", "U+0000 (character 5) " + tail},
      {"line feed", R"(Ring\nRoad)", "U+000A (character 5) " + tail},
      {"tab", R"(Ring\tRoad)", "U+0009 (character 5) " + tail},
      {"delete", R"(Ring\u007f)", "U+007F (character 5) " + tail},
      {"C1 CSI", R"(Ring\u009b2J)", "U+009B (character 5) " + tail},
      {"right-to-left override", R"(Ring \u202eevil)", "U+202E (character 6) " + tail},
      {"isolate", R"(\u2067Ring)", "U+2067 (character 1) " + tail},
      {"U+FFFE", R"(Ring\ufffe)", "U+FFFE (character 5) " + tail},
      {"U+FFFF", R"(Ring \uffff)", "U+FFFF (character 6) " + tail},
      {"too long", std::string(1001, 'x'),
       "a name of 1001 characters; expected at most 1000 characters"},
      {"far too long", std::string(32000, 'x'),
       "a name of 32000 characters; expected at most 1000 characters"},
  };
  for (const auto& name : names) {
    // The same name is tried as the intersection's and as the scenario's, since both places must
    // apply the same rule and differ only in the path they report.
    for (const bool inScenario : {false, true}) {
      const std::string path = inScenario ? "scenarios[0].name" : "name";
      // Every round of the two loops runs the same assertions, so the trace is what tells which
      // name and which place failed.
      SCOPED_TRACE(std::string(name.label) + " in " + path);
      // The other name in the file is a plain valid one, so the refusal can only come from the
      // name under test.
      const Refusal refusal =
          RefusalOf(inScenario ? FileWithNames(Quoted("Ring"), Quoted(name.json))
                               : FileWithNames(Quoted(name.json), Quoted("AM")));
      EXPECT_EQ(refusal.message, "bad.json: " + path + ": " + name.refusal);
      // Goes beyond the comparison above by naming the offending byte and its position if the raw
      // character ever gets into the message.
      ExpectNoControlBytes(refusal.message, name.label);
    }
  }
  // The longest name that is taken, and a character beyond the basic plane
  // that counts as one.
  const std::string longest(1000, 'W');
  // Exactly 1000 characters must pass, where 1001 are refused in the table above; together the two
  // pin the limit from both sides.
  EXPECT_EQ(ParseIntersection(FileWithNames(Quoted(longest), Quoted("AM")), "a.json").name,
            longest);
  // This name has 999 + 1 = 1000 characters, but 1003 bytes in UTF-8 and 1001 units in UTF-16.
  // Counting in either of those units would push it over the limit and have it refused.
  const std::string emoji = std::string(999, 'x') + "\U0001F697";
  // Uses the scenario's name, so the limit is tried from below in both places where a name can
  // stand.
  EXPECT_EQ(
      ParseIntersection(FileWithNames(Quoted("Ring"), Quoted(emoji)), "a.json").scenarios[0].name,
      emoji);
}

// Text of the file that a message quotes, a key or a value, is shown escaped.
TEST(InputRefusals, MessagesShowTheFilesControlCharactersEscaped) {
  // The doubled backslashes in the expected messages are C++ escapes: the message must hold a
  // backslash, a u and four hex digits as visible text, not the character they stand for.
  const struct {
    const char* label;
    // In the raw string literals the JSON escapes are decoded by the parser, so the reader has to
    // escape the characters again when it quotes them. The last case instead holds the byte 0x9B
    // itself, as the 18th and final byte, which is why its message points at column 18.
    std::string text;
    std::string message;  // after "bad.json: "
  } cases[] = {
      {"unknown key", R"({"\u001b[2Jname": "x", "scenarios": [{}]})",
       "\\u001b[2Jname: unknown key; expected one of $schema, name, intersection_number, "
       "period_hours, traffic_side, approaches, scenarios, units, queue_spacing, hcm, project"},
      {"text value", R"({"traffic_side": "\u001b]0;owned\u0007\u202e", "scenarios": [{}]})",
       "traffic_side: unknown traffic side \"\\u001b]0;owned\\u0007\\u202e\"; expected \"right\" "
       "or \"left\""},
      {"key given twice", R"({"scenarios": [{"\u009b": 1, "\u009b": 2}]})",
       "scenarios[0].\\u009b: key given twice, at line 1, column 17 and at line 1, column 30; "
       "expected each key once"},
      // Not UTF-8: the parser's message quotes the bytes it read.
      {"stray byte", "{\"scenarios\": [{\"\x9b",
       "scenarios[0]: line 1, column 18: malformed JSON: syntax error while parsing object key - "
       "invalid string: ill-formed UTF-8 byte; last read: '\"\\x9b'; expected string literal"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const Refusal refusal = RefusalOf(c.text);
    // The exact comparison is also what covers U+202E, a bidirectional control that
    // ExpectNoControlBytes does not look for.
    EXPECT_EQ(refusal.message, "bad.json: " + c.message);
    ExpectNoControlBytes(refusal.message, c.label);
    // Path and detail are not compared with an expected text in this test, so these two checks are
    // what holds them to the same rule as the message.
    ExpectNoControlBytes(refusal.path, c.label);
    ExpectNoControlBytes(refusal.detail, c.label);
  }
}

// A text larger than the reader takes is refused before it is parsed; one
// nested deeper than the reader follows, at the depth where it stops.
TEST(InputRefusals, TooLargeOrTooDeepIsRefusedAtTheLimit) {
  // The JSON text is 19 bytes long and spaces after the closing brace are legal, so the padding
  // brings the file to exactly the limit without changing what it says.
  const std::string largest = R"({"scenarios": [{}]})" + std::string(kLargestFile - 19, ' ');
  // Guards the hand-counted 19: if the JSON text is edited without it, the test stops here and not
  // at a puzzling result further on.
  ASSERT_EQ(largest.size(), kLargestFile);
  EXPECT_EQ(ParseIntersection(largest, "large.json").scenarios.size(), 1u);
  // One more space leaves the JSON valid, so the size is the only ground for refusing it.
  const Refusal tooLarge = RefusalOf(largest + " ");
  EXPECT_EQ(tooLarge.message,
            "bad.json: larger than 4 MB; expected an intersection file of at most 4 MB");
  // Size is a fault of the whole file, so there is no path to name.
  EXPECT_EQ(tooLarge.path, "");
  // Without a path there is nothing to split off, and the detail is the full message with the
  // file's name in it.
  EXPECT_EQ(tooLarge.detail, tooLarge.message);

  // The arrays are never closed. The text is therefore malformed as well, but the depth must be
  // reported first, long before the end of the input is reached.
  std::string deep = R"({"scenarios": [{}], "hcm": )";
  for (int level = 0; level < 100; ++level) deep += "[";
  std::string path = "hcm";
  // The outer object is level 1 and the array at hcm is level 2, so hcm followed by k times [0] is
  // at level k + 2. With 63 of them that is level 65, the first one beyond the 64 allowed.
  for (int level = 0; level < 63; ++level) path += "[0]";
  EXPECT_EQ(RefusalOf(deep).message,
            "bad.json: " + path +
                ": objects and arrays nested more than 64 deep; expected an intersection file");
}

// A whole-file fault names the file and no path.
TEST(InputRefusals, AFileThatIsNoneIsRefusedWithoutAPath) {
  // Serves both as a folder that exists, for the case where a folder is given as the file, and as
  // the place in which the missing file is looked for.
  const std::string folder = ::testing::TempDir();
  const struct {
    // Here the message is the whole text, beginning with the path exactly as it was passed in,
    // since these cases do not go through RefusalOf.
    std::string file, message;
  } cases[] = {
      {folder + "/gyrocap-no-such-file.json",
       folder + "/gyrocap-no-such-file.json: no such file; expected a readable JSON file"},
      {folder, folder + ": is a folder; expected a readable JSON file"},
  };
  for (const auto& c : cases) {
    // RefusalOf parses a text already in memory, while these faults arise on opening the file, so
    // the exception is caught here instead.
    try {
      ReadIntersectionFile(c.file);
      // Reached only if the read returned normally; without it a missing refusal would pass
      // unnoticed.
      ADD_FAILURE() << c.file << " was read";
    } catch (const InputError& error) {
      EXPECT_EQ(error.what(), c.message);
      EXPECT_EQ(error.path(), "");
    }
  }
}

// ---- What is read, and what is filled in -----------------------------------

// The fewest a file needs: one scenario. Everything else takes its default.
TEST(InputDefaults, AFileWithOneEmptyScenarioTakesEveryDefault) {
  // Two empty scenarios rather than one, so that the numbering of unnamed scenarios can be seen to
  // advance.
  const IntersectionInput intersection = ParseIntersection(R"({"scenarios": [{}, {}]})", "a.json");
  // An intersection without a name stays unnamed, unlike a scenario, which is given a numbered
  // one.
  EXPECT_EQ(intersection.name, "");
  EXPECT_EQ(intersection.number, 1);
  EXPECT_EQ(intersection.periodHours, 0.25);
  EXPECT_FALSE(intersection.leftHandTraffic);
  // These stay unset instead of taking a number, so code that uses them can tell a file that is
  // silent from one that states a value.
  EXPECT_FALSE(HcmInputOf(intersection).peakHourFactor);
  EXPECT_FALSE(HcmInputOf(intersection).calibration);
  EXPECT_FALSE(intersection.project);
  // Stops the test before the elements are indexed if the count is wrong.
  ASSERT_EQ(intersection.scenarios.size(), 2u);
  // Scenarios without a name are numbered from 1, by their place in the file.
  EXPECT_EQ(intersection.scenarios[0].name, "Scenario 1");
  EXPECT_EQ(intersection.scenarios[1].name, "Scenario 2");
  for (const ScenarioInput& scenario : intersection.scenarios) {
    // uTurns and volumes are both indexed by approach, in the same order, so one loop covers them.
    for (int a = 0; a < kApproachCount; ++a) {
      EXPECT_EQ(scenario.uTurns[a], 0.0);
      for (double volume : scenario.volumes[a]) EXPECT_EQ(volume, 0.0);
    }
  }
  for (const ApproachInput& approach : intersection.approaches) {
    for (std::uint8_t lanes : approach.lanes) EXPECT_EQ(lanes, 0);
    EXPECT_FALSE(approach.vehicleMixOn);
    EXPECT_EQ(approach.singleUnitShare, 0.0);
    EXPECT_EQ(approach.trailerTruckShare, 0.0);
    EXPECT_EQ(approach.pedestrians, 0.0);
    for (double bicycles : approach.bicycles) EXPECT_EQ(bicycles, 0.0);
  }
  // No method's own inputs; the HCM method's all empty.
  EXPECT_TRUE(intersection.methodInputs.empty());
  // HcmInputOf still answers when methodInputs is empty, with an input in which each field is
  // unset; callers need not check for its presence first.
  for (const HcmApproachInput& hcm : HcmInputOf(intersection).approaches) {
    EXPECT_FALSE(hcm.circulatingLanes);
    EXPECT_FALSE(hcm.exitingLanes);
    EXPECT_FALSE(hcm.laneAssignment);
    EXPECT_FALSE(hcm.leftLaneShare);
    EXPECT_FALSE(hcm.bypass);
    EXPECT_FALSE(hcm.heavyVehicleShare);
  }
}

// Every key lands in its own field: approaches, movements and lane types by
// their names, whatever their order in the file.
TEST(InputDefaults, EveryKeyIsReadIntoItsField) {
  // Keys are deliberately out of order and the values differ within each group: westbound's lanes
  // are listed from last to first with 6 down to 1. Storing values in file order, or swapping two
  // keys, would show in the arrays compared below. The "$schema" value is a relative path,
  // accepted for its ending.
  const IntersectionInput intersection = ParseIntersection(R"({
    "$schema": "../docs/intersection.schema.json",
    "name": "Ring", "intersection_number": 65535, "period_hours": 1, "traffic_side": "left",
    "hcm": {"peak_hour_factor": 0.92, "calibration": {"intercept": 1380, "slope": 0.00102}},
    "approaches": {
      "westbound": {"lanes": {"leftthrurite": 6, "rite": 5, "ritethru": 4, "thru": 3,
                              "leftthru": 2, "left": 1},
                    "vehicle_mix": {"on": true, "single_unit_share": 0.25,
                                    "trailer_truck_share": 0.5},
                    "pedestrians": 40, "bicycles": {"right": 3, "left": 1, "through": 2}},
      "eastbound": {"hcm": {"lane_assignment": "L,TR", "bypass": "yielding",
                            "circulating_lanes": 2, "exiting_lanes": 1,
                            "left_lane_share": 0.4, "heavy_vehicle_share": 0.1},
                    "lanes": {"left": 1, "ritethru": 1}}},
    "scenarios": [{"name": "PM", "volumes": {"southbound": {"right": 30, "u_turn": 4,
                                                           "left": 10, "through": 20}}}]})",
                                                           "a.json");
  EXPECT_EQ(intersection.name, "Ring");
  // The largest number accepted; 65536 is among the refusals.
  EXPECT_EQ(intersection.number, 65535);
  EXPECT_EQ(intersection.periodHours, 1.0);
  EXPECT_TRUE(intersection.leftHandTraffic);
  EXPECT_EQ(HcmInputOf(intersection).peakHourFactor, 0.92);
  // Must come before the two lines that reach through the calibration, which may be unset.
  ASSERT_TRUE(HcmInputOf(intersection).calibration);
  EXPECT_EQ(HcmInputOf(intersection).calibration->intercept, 1380.0);
  EXPECT_EQ(HcmInputOf(intersection).calibration->slope, 0.00102);

  // Approaches are stored as northbound, eastbound, southbound, westbound, so westbound is 3
  // although the file gives it first.
  const ApproachInput& westbound = intersection.approaches[3];
  // The array's order is left, leftthru, thru, ritethru, rite, leftthrurite, so the values read 1
  // to 6 only if each name found its own slot.
  EXPECT_EQ(westbound.lanes, (std::array<std::uint8_t, kLaneTypeCount>{1, 2, 3, 4, 5, 6}));
  EXPECT_TRUE(westbound.vehicleMixOn);
  EXPECT_EQ(westbound.singleUnitShare, 0.25);
  EXPECT_EQ(westbound.trailerTruckShare, 0.5);
  EXPECT_EQ(westbound.pedestrians, 40.0);
  // Movements are stored as left, through, right; the file gives them as right, left, through.
  EXPECT_EQ(westbound.bicycles, (std::array<double, kMovementCount>{1, 2, 3}));

  // This approach states "L,TR" and codes one left and one ritethru lane, which agree, so the
  // check for a contradiction lets it through.
  const HcmApproachInput& eastbound = HcmInputOf(intersection).approaches[1];
  EXPECT_EQ(eastbound.laneAssignment, hcm7::LaneAssignment::kLeftAndThroughRight);
  EXPECT_EQ(eastbound.bypass, hcm7::Bypass::kYielding);
  EXPECT_EQ(eastbound.circulatingLanes, 2);
  EXPECT_EQ(eastbound.exitingLanes, 1);
  EXPECT_EQ(eastbound.leftLaneShare, 0.4);
  EXPECT_EQ(eastbound.heavyVehicleShare, 0.1);

  ASSERT_EQ(intersection.scenarios.size(), 1u);
  const ScenarioInput& pm = intersection.scenarios[0];
  EXPECT_EQ(pm.name, "PM");
  // Index 2 is southbound. The u-turns given in the same object are not part of this array of
  // three movements.
  EXPECT_EQ(pm.volumes[2], (std::array<double, kMovementCount>{10, 20, 30}));
  // U-turns are kept in an array of their own with one entry per approach, so the 4 stands at
  // southbound's index and the others stay 0.
  EXPECT_EQ(pm.uTurns, (std::array<double, kApproachCount>{0, 0, 4, 0}));
  // An approach that the scenario does not mention has zero volumes.
  EXPECT_EQ(pm.volumes[0], (std::array<double, kMovementCount>{}));
}

// A project block is kept as given, even an empty one, and its notes may
// be as long as their limit.
TEST(InputDefaults, AProjectIsReadAsGiven) {
  // An empty block still makes a project, with empty texts, whereas a file without the key has
  // none.
  EXPECT_EQ(ParseIntersection(WithScenario(R"("project": {})"), "a.json").project->title, "");
  // Exactly the limit, the counterpart of the case with 4001 characters that is refused.
  const std::string notes(kLongestNotes, 'n');
  const IntersectionInput intersection = ParseIntersection(
      WithScenario(R"("project": {"title": "Ring Road", "number": "2026-017", "agency": "City",
                                  "analyst": "R. Ortiz", "alternative": "B", "date": "2026-12",
                                  "notes": ")" +
                   notes + "\"}"),
      "a.json");
  // Needed before the dereference on the next line.
  ASSERT_TRUE(intersection.project);
  const ProjectInput& project = *intersection.project;
  // Comparing the six texts as lists puts them all in one failure report, and since each value is
  // different, two swapped fields show up.
  EXPECT_EQ(
      std::vector<std::string>({project.title, project.number, project.agency, project.analyst,
                                project.alternative, project.date}),
      std::vector<std::string>({"Ring Road", "2026-017", "City", "R. Ortiz", "B", "2026-12"}));
  EXPECT_EQ(project.notes, notes);
}

// A calibration by headways is the same model as the one given by its
// intercept and slope.
TEST(InputDefaults, ACalibrationByHeadwaysIsItsModel) {
  // With tc = 4.5 and tf = 2.5 the intercept is 3600 / 2.5 = 1440 and the slope is (4.5 - 1.25) /
  // 3600 = 3.25 / 3600, about 0.0009.
  const IntersectionInput intersection = ParseIntersection(
      R"({"hcm": {"calibration": {"critical_headway_s": 4.5, "follow_up_headway_s": 2.5}},
          "scenarios": [{}]})",
      "a.json");
  ASSERT_TRUE(HcmInputOf(intersection).calibration);
  // A = 3600 / tf, B = (tc - tf / 2) / 3600.
  EXPECT_DOUBLE_EQ(HcmInputOf(intersection).calibration->intercept, 1440.0);
  // EXPECT_DOUBLE_EQ allows a few units in the last place, as the division may round differently
  // depending on how the formula is arranged.
  EXPECT_DOUBLE_EQ(HcmInputOf(intersection).calibration->slope, 3.25 / 3600.0);
}

// The record holds 256 scenarios, and the reader takes as many.
TEST(InputDefaults, TakesAsManyScenariosAsTheRecordHolds) {
  std::string text = R"({"scenarios": [{})";
  // Counting starts at 1 because the first scenario is already in the text; the array ends up with
  // exactly kMaxScenarios elements.
  for (std::size_t s = 1; s < kMaxScenarios; ++s) text += ", {}";
  const IntersectionInput intersection = ParseIntersection(text + "]}", "a.json");
  ASSERT_EQ(intersection.scenarios.size(), kMaxScenarios);
  // The last default name also ties kMaxScenarios to the 256 that the refusal messages state.
  EXPECT_EQ(intersection.scenarios.back().name, "Scenario 256");
}

// The length unit and spacing where the file leaves them out, and whether
// the outputs give queues as lengths at all.
TEST(InputDefaults, QueueLengthsInTheFilesUnitWhereItAsksForThem) {
  struct Case {
    // Handed to WithScenario; the empty string gives a file with nothing but its scenario.
    const char* members;
    bool shown;
    LengthUnit unit;
    double spacing;
  };
  // Lengths are shown once the file gives a unit or a storage length. "us" yields the same unit
  // and spacing as silence but turns the lengths on, and a storage length of 0 does so too,
  // because the presence of the key counts and not its value. The default spacing follows the
  // unit, 25 feet or 7.6 metres, and a spacing given in the file replaces it.
  const Case cases[] = {
      {"", false, LengthUnit::kFeet, 25.0},
      {R"("units": "us")", true, LengthUnit::kFeet, 25.0},
      {R"("units": "metric")", true, LengthUnit::kMetres, 7.6},
      {R"("units": "metric", "queue_spacing": 6.5)", true, LengthUnit::kMetres, 6.5},
      {R"("approaches": {"eastbound": {"storage_length": 0}})", true, LengthUnit::kFeet, 25.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.members);
    const IntersectionInput input = ParseIntersection(WithScenario(c.members), "file.json");
    EXPECT_EQ(input.QueueLengthsShown(), c.shown);
    EXPECT_EQ(input.lengthUnit(), c.unit);
    EXPECT_EQ(input.spacing(), c.spacing);
  }
}

// The run's files packed in one text: each name back as it went in, empty
// ones and names that are each other's beginnings included, a list's
// lines after the command line's, and the last one taken off again.
TEST(InputFileList, PathsComeBackAsTheyWentInAfterTheCommandLines) {
  const std::filesystem::path list =
      std::filesystem::temp_directory_path() / "gyrocap-input-layer-list.txt";
  // Binary mode keeps the bytes as written on every platform, so the one "\r\n" stays a mixed line
  // ending. The stream is a temporary and closes at the end of this statement, so the content is
  // on disk before the list is read. The list has a blank line, a repeated name and a last line
  // without a line feed.
  std::ofstream(list, std::ios::binary) << "a.json\r\n\nsub/a.json\na.json\nlast";
  // "a" is the beginning of "a.json", and the empty name takes up no characters, so neither can be
  // told from its neighbours by text alone.
  PathList paths(std::vector<std::string>{"-", "", "a"});
  // Appends to the paths already held, which keep their indices.
  ReadFileList(list.string(), paths);
  // Removed before the assertions, so that one which ends the test early does not leave the file
  // behind.
  std::filesystem::remove(list);
  // The carriage return is gone from the first "a.json", the list's blank line adds no entry, and
  // the repeated name is kept. The empty entry at index 1 came from the command line.
  const std::vector<std::string> expected = {"-",          "",       "a",   "a.json",
                                             "sub/a.json", "a.json", "last"};
  // The loop below indexes both lists by the expected size, so a difference in size has to end the
  // test here.
  ASSERT_EQ(paths.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(paths[i], expected[i]) << i;
  // The name stands at 3 and at 5, and the first place is the one returned.
  EXPECT_EQ(paths.Find("a.json"), 3u);
  EXPECT_EQ(paths.Find(""), 1u);
  // "sub" is only the beginning of an entry, and a name must match whole; the size of the list
  // means not found.
  EXPECT_EQ(paths.Find("sub"), paths.size());
  // Takes off "last" at index 6, so the next name added gets that index again. Reading indices 6
  // and 5 afterwards shows that nothing of "last" is left over and that the entry before it is
  // intact.
  paths.RemoveLast();
  paths.Add("other");
  EXPECT_EQ(paths[6], "other");
  EXPECT_EQ(paths[5], "a.json");
  // A list that cannot be found is reported with the same exception type as a faulty intersection
  // file.
  EXPECT_THROW(ReadFileList("no-such-list.txt", paths), InputError);
}

}  // namespace
}  // namespace gyrocap::tool
