// Queues as lengths against the approaches' storage, through every output,
// by both methods and in both length units.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "html_checks.h"
#include "input/input.h"
#include "tool_runner.h"

namespace gyrocap::testing {
namespace {

using nlohmann::json;

// Northbound's queue (about 30 to 40 m) is longer than its 25 m of
// storage by both methods; eastbound's fits its 500 m; southbound has none.
const std::string kFixture = std::string(GYROCAP_FIXTURES) + "/queue-storage.json";

// The fixture in US units, the storage written in feet.
std::string InFeet(const std::string& spacing) {
  json file = json::parse(ReadFile(kFixture));
  file["units"] = "us";
  file["approaches"]["northbound"]["storage_length"] = 82;
  file["approaches"]["eastbound"]["storage_length"] = 1640;
  if (!spacing.empty()) file["queue_spacing"] = json::parse(spacing);
  return file.dump();
}

struct QueueCase {
  const char* method;
  bool byLanes;
};

class QueueStorageTest : public ToolTest, public ::testing::WithParamInterface<QueueCase> {};

// The queue in vehicles times the spacing, against the storage; the
// approach is over its storage when its queue (or any lane's) is longer.
TEST_P(QueueStorageTest, JsonGivesTheLengthsAndMarksTheQueueOverItsStorage) {
  const ToolRun run = Run({"--method", GetParam().method, "--json", kFixture});
  ASSERT_EQ(run.status, 0) << run.err;
  const json results = json::parse(run.out);
  EXPECT_EQ(results["units"], "metric");
  EXPECT_EQ(results["queue_spacing"], 7.6);
  const json& approaches = results["scenarios"][0]["approaches"];
  const std::pair<const char*, bool> expected[] = {
      {"northbound", true}, {"eastbound", false}, {"southbound", false}};
  for (const auto& [name, over] : expected) {
    SCOPED_TRACE(name);
    const json& approach = approaches[name];
    EXPECT_EQ(approach["over_storage"], over);
    EXPECT_FALSE(approach.contains("queue_95_ft"));
    if (GetParam().byLanes) {
      bool anyLaneOver = false;
      for (const json& lane : approach["lanes"]) {
        const double length = lane["queue_95_m"].get<double>();
        EXPECT_DOUBLE_EQ(length, lane["queue_95"].get<double>() * 7.6);
        const bool laneOver = approach["storage_length_m"].is_number() &&
                              length > approach["storage_length_m"].get<double>();
        EXPECT_EQ(lane["over_storage"], laneOver);
        anyLaneOver = anyLaneOver || laneOver;
      }
      EXPECT_EQ(anyLaneOver, over);
    } else {
      EXPECT_DOUBLE_EQ(approach["queue_95_m"].get<double>(),
                       approach["queue_95"].get<double>() * 7.6);
    }
  }
  EXPECT_EQ(approaches["northbound"]["storage_length_m"], 25.0);
  EXPECT_TRUE(approaches["southbound"]["storage_length_m"].is_null());
  // An approach without traffic has no queue to be longer than its storage.
  EXPECT_EQ(approaches["westbound"]["over_storage"], false);
}

// The same mark in the CSV's column, the table's remark, the page's remarks
// and note, and the picture's entry box.
TEST_P(QueueStorageTest, EveryOutputMarksTheQueueOverItsStorage) {
  const ToolRun table = Run({"--method", GetParam().method, kFixture});
  ASSERT_EQ(table.status, 0) << table.err;
  const ToolRun files = Run({"--method", GetParam().method, "--csv", "out.csv", "--html",
                             "page.html", "--svg", "picture.svg", kFixture});
  ASSERT_EQ(files.status, 0) << files.err;

  // The table: the northbound rows carry the mark, no other row does.
  std::istringstream lines(table.out);
  std::string line, approach;
  int marked = 0;
  while (std::getline(lines, line)) {
    for (const char* name : {"northbound", "eastbound", "southbound", "westbound"}) {
      if (line.rfind(name, 0) == 0) approach = name;
    }
    if (line.find("longer than storage") == std::string::npos) continue;
    EXPECT_EQ(approach, "northbound") << line;
    ++marked;
  }
  // By lanes each of northbound's two lanes is over; else the approach's row.
  EXPECT_EQ(marked, GetParam().byLanes ? 2 : 1) << table.out;
  EXPECT_NE(table.out.find(" m\n"), std::string::npos) << table.out;

  // The CSV: the length in the metres column, the mark in its own.
  const std::string csv = ReadFile(Path("out.csv"));
  EXPECT_NE(csv.find(",95th-percentile queue (ft),95th-percentile queue (m),storage length "
                     "(ft),storage length (m),over storage,"),
            std::string::npos);
  std::istringstream rows(csv);
  std::string row;
  int over = 0;
  while (std::getline(rows, row)) {
    if (row.find(",25.0,true,") != std::string::npos) {
      EXPECT_NE(row.find(",northbound,"), std::string::npos) << row;
      EXPECT_NE(row.find(",25.0,true"), std::string::npos) << row;
      ++over;
    }
  }
  // The approach's row, and by lanes each lane's.
  EXPECT_EQ(over, GetParam().byLanes ? 3 : 1) << csv;

  const std::string page = ReadFile(Path("page.html"));
  ExpectWellFormedPage(page, "en", 1);
  EXPECT_NE(page.find("<span class=\"mark\">queue longer than storage</span>"), std::string::npos);
  EXPECT_NE(page.find("Queue longer than its storage: northbound."), std::string::npos);
  EXPECT_NE(page.find("at 7.6 m per queued vehicle"), std::string::npos);
  EXPECT_NE(page.find("95th-percentile queue length<span class=\"unit\">m</span>"),
            std::string::npos);

  const std::string picture = ReadFile(Path("picture.svg"));
  const std::size_t box = picture.find("id=\"northbound\"");
  ASSERT_NE(box, std::string::npos);
  const std::size_t mark = picture.find("queue longer than storage", box);
  ASSERT_NE(mark, std::string::npos);
  EXPECT_LT(mark, picture.find("</g>", box));
}

INSTANTIATE_TEST_SUITE_P(Methods, QueueStorageTest,
                         ::testing::Values(QueueCase{"fhwa", false}, QueueCase{"hcm7", true}),
                         [](const auto& info) { return std::string(info.param.method); });

// US units: feet, 25 ft a vehicle unless the file says otherwise; the
// keys and columns name the unit.
TEST_F(ToolTest, UsUnitsGiveTheQueueInFeet) {
  for (const std::string spacing : {"", "20"}) {
    SCOPED_TRACE("spacing " + spacing);
    WriteFile(Path("feet.json"), InFeet(spacing));
    const ToolRun run = Run({"--json", "feet.json"});
    ASSERT_EQ(run.status, 0) << run.err;
    const json results = json::parse(run.out);
    const double feet = spacing.empty() ? 25.0 : 20.0;
    EXPECT_EQ(results["units"], "us");
    EXPECT_EQ(results["queue_spacing"], feet);
    const json& northbound = results["scenarios"][0]["approaches"]["northbound"];
    EXPECT_DOUBLE_EQ(northbound["queue_95_ft"].get<double>(),
                     northbound["queue_95"].get<double>() * feet);
    EXPECT_EQ(northbound["storage_length_ft"], 82.0);
    EXPECT_FALSE(northbound.contains("queue_95_m"));
    // About 3.8 vehicles: 95 ft at 25 ft, 76 ft at 20 ft, against 82 ft.
    EXPECT_EQ(northbound["over_storage"], spacing.empty());
  }
}

// A file that names neither units, spacing nor storage keeps its outputs;
// one that gives a storage length only is read in feet.
TEST_F(ToolTest, QueueLengthsOnlyWhereTheFileAsksForThem) {
  const ToolRun plain = Run({"--json", Example("worked-example.json")});
  ASSERT_EQ(plain.status, 0) << plain.err;
  EXPECT_EQ(plain.out.find("units"), std::string::npos);
  EXPECT_EQ(plain.out.find("storage"), std::string::npos);
  EXPECT_EQ(plain.out.find("queue_95_"), std::string::npos);

  json file = json::parse(ReadFile(Example("worked-example.json")));
  file["approaches"]["northbound"]["storage_length"] = 100;
  WriteFile(Path("storage.json"), file.dump());
  const ToolRun withStorage = Run({"--json", "storage.json"});
  ASSERT_EQ(withStorage.status, 0) << withStorage.err;
  const json results = json::parse(withStorage.out);
  EXPECT_EQ(results["units"], "us");
  EXPECT_EQ(results["scenarios"][0]["approaches"]["northbound"]["storage_length_ft"], 100.0);
}

}  // namespace
}  // namespace gyrocap::testing
