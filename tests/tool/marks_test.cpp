// An approach's marks beside its letter, and an HCM approach's v/c named
// as its critical lane's, through every output that shows them: the
// comparison's table, JSON and CSV, the evaluation's CSV and the summary of
// several files. And the HCM keys a file gives where they cannot take
// effect, named with what the method leaves out.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "html_checks.h"
#include "tool_runner.h"

namespace gyrocap::testing {
namespace {

using nlohmann::json;

// Northbound is over capacity by the FHWA method at level D (v/c 1.019); the
// HCM method finds its right lane critical at v/c 0.922. The other three
// approaches have no traffic.
const std::string kOverCapacity = std::string(GYROCAP_FIXTURES) + "/over-capacity.json";

// The records of a CSV file without line breaks in its fields, each by its
// header's names; a quoted field ("LT,TR") is one field.
std::vector<std::map<std::string, std::string>> CsvRows(const std::string& csv) {
  std::vector<std::vector<std::string>> records;
  std::istringstream lines(csv);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t k = 0; k < line.size(); ++k) {
      const char c = line[k];
      if (c == '"' && quoted && k + 1 < line.size() && line[k + 1] == '"') {
        fields.back() += '"';
        ++k;
      } else if (c == '"') {
        quoted = !quoted;
      } else if (c == ',' && !quoted) {
        fields.emplace_back();
      } else {
        fields.back() += c;
      }
    }
    records.push_back(fields);
  }
  std::vector<std::map<std::string, std::string>> rows;
  for (std::size_t r = 1; r < records.size(); ++r) {
    EXPECT_EQ(records[r].size(), records[0].size()) << csv;
    std::map<std::string, std::string> row;
    for (std::size_t f = 0; f < records[0].size() && f < records[r].size(); ++f) {
      row[records[0][f]] = records[r][f];
    }
    rows.push_back(row);
  }
  return rows;
}

std::string LineWith(const std::string& text, const std::string& start) {
  const std::size_t at = text.find("\n" + start);
  if (at == std::string::npos) return "";
  return text.substr(at + 1, text.find('\n', at + 1) - at - 1);
}

TEST_F(ToolTest, OverCapacityAtLevelDIsMarkedWhereverItsLetterIs) {
  // The HCM lanes, whose highest v/c the comparison must name.
  const json lanes = json::parse(Run({"--method", "hcm7", "--json", kOverCapacity}).out);
  const json& laneList = lanes["scenarios"][0]["approaches"]["northbound"]["lanes"];
  ASSERT_EQ(laneList.size(), 2u);
  ASSERT_LT(laneList[0]["v_c"].get<double>(), laneList[1]["v_c"].get<double>());

  const json compared = json::parse(Run({"compare", "--json", kOverCapacity}).out);
  const json& northbound = compared["scenarios"][0]["approaches"]["northbound"];
  EXPECT_EQ(northbound["fhwa"]["level_of_service"], "D");
  EXPECT_EQ(northbound["fhwa"]["over_capacity"], true);
  EXPECT_EQ(northbound["fhwa"]["no_capacity"], false);
  EXPECT_FALSE(northbound["fhwa"].contains("critical_lane"));
  // The HCM side's v/c is named for what it is, and is that lane's.
  EXPECT_FALSE(northbound["hcm7"].contains("v_c"));
  EXPECT_EQ(northbound["hcm7"]["v_c_critical_lane"], laneList[1]["v_c"]);
  EXPECT_EQ(northbound["hcm7"]["critical_lane"], laneList[1]["lane"]);
  EXPECT_EQ(northbound["hcm7"]["over_capacity"], false);
  const json& eastbound = compared["scenarios"][0]["approaches"]["eastbound"];
  EXPECT_EQ(eastbound["hcm7"]["critical_lane"], nullptr);
  EXPECT_EQ(eastbound["hcm7"]["over_capacity"], false);

  const std::string table = Run({"compare", kOverCapacity}).out;
  EXPECT_NE(table.find("v/c (HCM 7: critical lane)"), std::string::npos) << table;
  const std::string row = LineWith(table, "northbound");
  EXPECT_NE(row.find("  right  "), std::string::npos) << row;
  EXPECT_NE(row.find("     D     C  "), std::string::npos) << row;
  EXPECT_EQ(row.substr(row.rfind("   ") + 3), "FHWA: over capacity (v/c \u2265 1)") << row;
  EXPECT_NE(LineWith(table, "eastbound").find("FHWA: no traffic   HCM 7: no traffic"),
            std::string::npos);

  ASSERT_EQ(Run({"compare", "--csv", "compared.csv", kOverCapacity}).status, 0);
  const auto comparedRows = CsvRows(ReadFile(Path("compared.csv")));
  ASSERT_EQ(comparedRows.size(), 4u);
  EXPECT_EQ(comparedRows[0].at("FHWA level of service"), "D");
  EXPECT_EQ(comparedRows[0].at("FHWA over capacity"), "true");
  EXPECT_EQ(comparedRows[0].at("HCM 7 over capacity"), "false");
  EXPECT_EQ(comparedRows[0].at("HCM 7 critical lane"), "right");
  EXPECT_EQ(comparedRows[0].at("HCM 7 v/c of critical lane"), "0.9219014084507043");
  EXPECT_EQ(comparedRows[1].at("HCM 7 critical lane"), "");

  for (const char* method : {"fhwa", "hcm7"}) {
    SCOPED_TRACE(method);
    ASSERT_EQ(Run({"--method", method, "--csv", "results.csv", kOverCapacity}).status, 0);
    const auto rows = CsvRows(ReadFile(Path("results.csv")));
    const bool byLanes = std::string(method) == "hcm7";
    ASSERT_EQ(rows.size(), byLanes ? 6u : 4u);
    const auto& approach = rows[0];
    EXPECT_EQ(approach.at("over capacity"), byLanes ? "false" : "true");
    EXPECT_EQ(approach.at("no capacity"), "false");
    EXPECT_EQ(approach.at("not evaluated"), "false");
    // By lanes the v/c column is empty on the approach's row: its figure is
    // its critical lane's, under a header that says so.
    EXPECT_EQ(approach.at("v/c").empty(), byLanes);
    EXPECT_EQ(approach.at("critical lane"), byLanes ? "right" : "");
    EXPECT_EQ(approach.at("v/c of critical lane").empty(), !byLanes);
    // A lane's row carries no approach marks.
    if (byLanes) {
      EXPECT_EQ(rows[1].at("over capacity"), "");
    }
    const auto& notEvaluated = rows.back();
    EXPECT_EQ(notEvaluated.at("approach"), "westbound");
    EXPECT_EQ(notEvaluated.at("not evaluated"), "true");
    EXPECT_EQ(notEvaluated.at("over capacity"), "false");
  }

  // The summary of several files names its method, and no letter stands
  // without the approaches over capacity beside it.
  const std::string summary = Run({kOverCapacity, Example("worked-example.json")}).out;
  EXPECT_NE(summary.find("\nSummary of 2 files, FHWA roundabout method\n"), std::string::npos)
      << summary;
  EXPECT_NE(LineWith(summary, "#6 Over capacity at level D").find(" D    northbound "),
            std::string::npos)
      << summary;
  const std::string hcmSummary =
      Run({"--method", "hcm7", kOverCapacity, Example("worked-example.json")}).out;
  EXPECT_NE(hcmSummary.find("\nSummary of 2 files, HCM 7 roundabout method\n"), std::string::npos);
  EXPECT_NE(
      LineWith(hcmSummary, "#6 Over capacity at level D").find("0.922  northbound, right lane"),
      std::string::npos)
      << hcmSummary;
}

// One approach, northbound, with HCM keys; the others' traffic crosses it.
std::string KeysFile(const std::string& lanes, const std::string& hcm, const std::string& volumes) {
  return R"({"approaches": {"northbound": {"lanes": )" + lanes + R"(, "hcm": )" + hcm +
         R"(}, "eastbound": {"lanes": {"thru": 1}}, "southbound": {"lanes": {"thru": 1}}},
             "scenarios": [{"name": "AM", "volumes": {"northbound": )" +
         volumes + R"(, "eastbound": {"through": 300}, "southbound": {"through": 250}}}]})";
}

TEST_F(ToolTest, HcmKeysThatCannotTakeEffectAreNamedNotRefused) {
  const std::string twoLanes = R"({"leftthru": 1, "ritethru": 1})";
  const std::string mixed = R"({"left": 100, "through": 300, "right": 150})";
  const struct {
    const char* label;
    std::string lanes, hcm, volumes;
    std::vector<std::string> notes;  // what the HCM method leaves out, in order
  } cases[] = {
      {"exiting lanes without a bypass",
       twoLanes,
       R"({"exiting_lanes": 2})",
       mixed,
       {"exiting_lanes of northbound (no yielding bypass)"}},
      {"exiting lanes beside a bypass that does not yield",
       twoLanes,
       R"({"exiting_lanes": 2, "bypass": "nonyielding"})",
       mixed,
       {"exiting_lanes of northbound (no yielding bypass)"}},
      {"exiting lanes of a yielding bypass",
       twoLanes,
       R"({"exiting_lanes": 2, "bypass": "yielding"})",
       mixed,
       {}},
      {"a share of a one-lane entry",
       R"({"leftthrurite": 1})",
       R"({"left_lane_share": 0.6})",
       mixed,
       {"left_lane_share of northbound (not a two-lane entry)"}},
      {"a share where the lane coding gives L,TR",
       R"({"left": 1, "ritethru": 1})",
       R"({"left_lane_share": 0.6})",
       mixed,
       {"left_lane_share of northbound (lanes L,TR share no movement)"}},
      {"a share where the file gives LT,R",
       R"({"thru": 2})",
       R"({"left_lane_share": 0.6, "lane_assignment": "LT,R"})",
       mixed,
       {"left_lane_share of northbound (lanes LT,R share no movement)"}},
      {"a share of LT,TR whose drivers make L,TR of it",
       twoLanes,
       R"({"left_lane_share": 0.6})",
       R"({"left": 500, "through": 100, "right": 50})",
       {"left_lane_share of northbound (lanes L,TR share no movement)"}},
      {"a share of LT,TR, which it divides", twoLanes, R"({"left_lane_share": 0.6})", mixed, {}},
      {"both keys without effect",
       R"({"leftthrurite": 1})",
       R"({"left_lane_share": 0.6, "exiting_lanes": 1})",
       mixed,
       {"exiting_lanes of northbound (no yielding bypass)",
        "left_lane_share of northbound (not a two-lane entry)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    WriteFile(Path("keys.json"), KeysFile(c.lanes, c.hcm, c.volumes));
    const ToolRun run = Run({"--method", "hcm7", "--json", "keys.json"});
    ASSERT_EQ(run.status, 0) << run.err;
    const json document = json::parse(run.out);
    EXPECT_EQ(document["left_out"], json(c.notes));
    // The comparison names them for the HCM side, the table on its last line.
    EXPECT_EQ(json::parse(Run({"compare", "--json", "keys.json"}).out)["left_out"]["hcm7"],
              json(c.notes));
    const std::string table = Run({"--method", "hcm7", "keys.json"}).out;
    const std::size_t last = table.rfind("\nThe HCM 7 method leaves out: ");
    if (c.notes.empty()) {
      EXPECT_EQ(last, std::string::npos) << table;
      continue;
    }
    std::string line = "The HCM 7 method leaves out: ";
    for (std::size_t n = 0; n < c.notes.size(); ++n) line += (n > 0 ? ", " : "") + c.notes[n];
    EXPECT_EQ(table.substr(last + 1), line + "\n");
    // A key named so has no effect: the results are those of the file without it.
    json without = json::parse(KeysFile(c.lanes, c.hcm, c.volumes));
    json& hcm = without["approaches"]["northbound"]["hcm"];
    for (const char* key : {"exiting_lanes", "left_lane_share"}) {
      bool named = false;
      for (const std::string& note : c.notes) named = named || note.rfind(key, 0) == 0;
      if (named) hcm.erase(key);
    }
    WriteFile(Path("without.json"), without.dump());
    const json plain = json::parse(Run({"--method", "hcm7", "--json", "without.json"}).out);
    EXPECT_EQ(document["scenarios"], plain["scenarios"]);
    EXPECT_EQ(plain["left_out"], json::array());
  }
  // In German the note keeps the keys and names the approach in German; the
  // HTML page names them with the inputs it leaves out.
  WriteFile(Path("keys.json"), KeysFile(twoLanes, R"({"exiting_lanes": 2})", mixed));
  EXPECT_NE(Run({"--method", "hcm7", "keys.json"}, {"GYROCAP_LANGUAGE=de"})
                .out.find("exiting_lanes von nordw\u00e4rts (kein wartepflichtiger Bypass)"),
            std::string::npos);
  ASSERT_EQ(Run({"--method", "hcm7", "--html", "keys.html", "keys.json"}).status, 0);
  EXPECT_NE(ReadFile(Path("keys.html"))
                .find("leaves out: exiting_lanes of northbound (no yielding bypass).</p>"),
            std::string::npos);
}

// The page's table of every scenario, row by row from --json: each
// approach's v/c (by lanes its highest lane's, that lane below it), delay,
// letter and marks, the intersection's at the foot; before the scenarios.
TEST_F(ToolTest, PageSummaryOfScenariosGivesTheFiguresOfJson) {
  for (const char* method : {"fhwa", "hcm7"}) {
    SCOPED_TRACE(method);
    const std::string file = Example("two-lane-roundabout.json");
    const json document = json::parse(Run({"--method", method, "--json", file}).out);
    ASSERT_EQ(Run({"--method", method, "--html", "page.html", file}).status, 0);
    const std::string page = ReadFile(Path("page.html"));
    const std::size_t from = page.find("<section id=\"scenarios\">");
    ASSERT_NE(from, std::string::npos);
    const std::size_t to = page.find("</section>", from);
    EXPECT_LT(to, page.find("<section class=\"scenario\" id=\"scenario-1\">"));
    const std::string part = page.substr(from, to - from);
    const json& scenarios = document["scenarios"];
    ASSERT_EQ(scenarios.size(), 2u);
    int overCapacity = 0;
    for (std::size_t s = 0; s < scenarios.size(); ++s) {
      const std::string link = "<td class=\"scenario\"><a href=\"#scenario-" +
                               std::to_string(s + 1) + "\">" +
                               scenarios[s]["name"].get<std::string>() + "</a></td>";
      for (const auto& [name, approach] : scenarios[s]["approaches"].items()) {
        SCOPED_TRACE(name);
        std::string saturation;
        if (approach.contains("lanes")) {
          const json* critical = &approach["lanes"][0];
          for (const json& lane : approach["lanes"]) {
            if (lane["v_c"].get<double>() > (*critical)["v_c"].get<double>()) critical = &lane;
          }
          const std::string cell = NumberCell((*critical)["v_c"], 3);
          saturation = cell.substr(0, cell.size() - 5) + "<span class=\"unit\">" +
                       (*critical)["lane"].get<std::string>() + " lane</span></td>";
        } else {
          saturation = NumberCell(approach["v_c"], 3);
        }
        const std::string mark = approach["over_capacity"] == true
                                     ? "<span class=\"mark\">over capacity (v/c \u2265 1)</span>"
                                     : "";
        overCapacity += approach["over_capacity"] == true ? 1 : 0;
        const std::string row = link + saturation + NumberCell(approach["control_delay"], 1) +
                                LosCell(approach["level_of_service"]) + "<td class=\"remarks\">" +
                                mark + "</td></tr>";
        const std::size_t at = part.find(row);
        ASSERT_NE(at, std::string::npos) << row << "\n" << part;
        // The row stands in its approach's group.
        EXPECT_GT(at, part.find(">" + name + "</th>"));
      }
      EXPECT_NE(part.find(link + "<td></td>" + NumberCell(scenarios[s]["intersection_delay"], 1) +
                          LosCell(scenarios[s]["level_of_service"]) + "<td></td></tr>"),
                std::string::npos);
    }
    // The PM peak is over capacity somewhere by either method: the marks are read.
    EXPECT_GT(overCapacity, 0);
  }
  // One scenario has its own table alone.
  ASSERT_EQ(Run({"--html", "one.html", Example("worked-example.json")}).status, 0);
  EXPECT_EQ(ReadFile(Path("one.html")).find("<section id=\"scenarios\">"), std::string::npos);
}

}  // namespace
}  // namespace gyrocap::testing
