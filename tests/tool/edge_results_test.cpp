// The edge cases of a result through every output of the tool: the table,
// --json, reserve --json and --svg must show one v/c and one reason. The
// records hold what the library writes in each case; the tool reads them
// back as it does after a real evaluation.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "gyrocap/host_contract.h"
#include "gyrocap/record_layout.h"
#include "host/host_records.h"
#include "methods/fhwa/fhwa_results.h"
#include "output/json.h"
#include "output/table.h"
#include "pictures/roundabout_svg.h"
#include "pictures/svg_writer.h"
#include "reserve/reserve.h"
#include "reserve/reserve_report.h"
#include "results/results.h"

namespace gyrocap::tool {
namespace {

using nlohmann::json;

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct EdgeCase {
  const char* label;
  std::uint8_t throughLanes;
  double entryFlow;    // PCE/h, all of it through traffic
  double capacity;     // PCE/h, as the library wrote it
  std::string vc;      // the v/c as the table and the picture show it, "—" for none
  json vcJson;         // the v/c in both JSON outputs
  std::string reason;  // why not evaluated, or the approach's mark
  bool overCapacity = false;
  bool noCapacity = false;
};

constexpr char kNoCapacity[] = "no capacity (capacity \u2264 0)";
constexpr char kOverCapacity[] = "over capacity (v/c \u2265 1)";

const EdgeCase kCases[] = {
    {"capacity_below_zero", 2, 500.0, -416.928, "inf", "inf", kNoCapacity, true, true},
    {"capacity_zero", 1, 500.0, 0.0, "inf", "inf", kNoCapacity, true, true},
    {"capacity_minus_zero", 1, 500.0, -0.0, "inf", "inf", kNoCapacity, true, true},
    {"capacity_not_a_number", 1, 500.0, kNaN, "nan", "nan", ""},
    {"capacity_the_undefined_value", 1, 500.0, GYROCAP_UNDEFINED_RESULT, "0.000",
     500.0 / GYROCAP_UNDEFINED_RESULT, ""},
    {"entry_flow_the_undefined_value", 1, GYROCAP_UNDEFINED_RESULT, 1200.0, "2.84e+35",
     GYROCAP_UNDEFINED_RESULT / 1200.0, kOverCapacity, true},
    {"over_capacity", 1, 1500.0, 1200.0, "1.250", 1.25, kOverCapacity, true},
    {"at_capacity", 1, 1200.0, 1200.0, "1.000", 1.0, kOverCapacity, true},
    {"just_below_capacity", 1, 1199.0, 1200.0, "0.999", 1199.0 / 1200.0, ""},
    {"three_lanes", 3, 500.0, GYROCAP_UNDEFINED_RESULT, "\u2014", nullptr, "more than 2 lanes"},
    {"no_traffic", 1, 0.0, GYROCAP_UNDEFINED_RESULT, "\u2014", nullptr, "no traffic"},
    {"no_lanes", 0, 500.0, GYROCAP_UNDEFINED_RESULT, "\u2014", nullptr, "no entry lanes"},
};

// The northbound approach's results of one case, every other approach
// without traffic.
ScenarioResult CaseResult(const EdgeCase& c, IntersectionInput& intersection) {
  intersection.scenarios = {ScenarioInput{"edge", {}}};
  intersection.approaches[0].lanes[2] = c.throughLanes;  // exclusive through lanes
  intersection.scenarios[0].volumes[0][1] = c.entryFlow;
  HostRecords records(intersection, RunSettings{});
  const layout::RecordView view = records.View(0);
  const bool evaluated = c.vc != "\u2014";
  const double delay = evaluated ? kInfinity : GYROCAP_UNDEFINED_RESULT;
  view.SetDouble(layout::movementPce, GyrocapSlot(0, GYROCAP_THROUGH), c.entryFlow);
  view.SetDouble(layout::entryCapacityBase, 0, c.capacity);
  view.SetDouble(layout::entryCapacity, 0, c.capacity);
  view.SetDouble(layout::entryFlow, 0, evaluated ? c.entryFlow : GYROCAP_UNDEFINED_RESULT);
  view.SetDouble(layout::approachDelay, 0, delay);
  view.SetDouble(layout::movementQueueSlotsA, 0, delay);
  view.SetDouble(layout::intersectionDelay, evaluated ? delay : GYROCAP_UNDEFINED_RESULT);
  for (std::uint32_t a = 1; a < layout::kApproachCount; ++a) {
    for (const layout::Field* field : {&layout::entryCapacity, &layout::entryFlow}) {
      view.SetDouble(*field, a, GYROCAP_UNDEFINED_RESULT);
    }
  }
  const char los[2] = {'F', '\0'};
  view.SetBytes(layout::intersectionLos, los, sizeof los);
  return ReadResults(view, intersection, 0, 0);
}

// The northbound row of the table: its v/c column and the remark after the
// eight numbers and the level of service.
std::pair<std::string, std::string> TableRow(const std::string& table) {
  const std::size_t start = table.find("\nnorthbound");
  std::istringstream row(table.substr(start + 1, table.find('\n', start + 1) - start - 1));
  std::string token;
  std::string vc;
  for (int column = 0; column <= 9 && row >> token; ++column) {
    if (column == 6) vc = token;
  }
  std::string reason;
  while (row >> token) reason += (reason.empty() ? "" : " ") + token;
  return {vc, reason};
}

// What the picture's description says of the northbound entry.
std::pair<std::string, std::string> PictureSentence(const std::string& svg) {
  const std::string lead = "Northbound traffic enters at the south leg: ";
  const std::size_t start = svg.find(lead) + lead.size();
  const std::string sentence = svg.substr(start, svg.find('.', svg.find(" s/veh", start)) - start);
  const std::string notEvaluated = "not evaluated (";
  if (sentence.rfind(notEvaluated, 0) == 0) {
    const std::size_t end = svg.find(')', start);
    return {"\u2014", svg.substr(start + notEvaluated.size(), end - start - notEvaluated.size())};
  }
  const std::size_t vc = sentence.find("v/c ") + 4;
  return {sentence.substr(vc, sentence.find(',', vc) - vc), ""};
}

json ReasonJson(const std::string& reason) { return reason.empty() ? json(nullptr) : json(reason); }

TEST(EdgeResults, EveryOutputShowsOneSaturationAndOneReason) {
  for (const EdgeCase& c : kCases) {
    SCOPED_TRACE(c.label);
    IntersectionInput intersection;
    const ScenarioResult result = CaseResult(c, intersection);

    std::ostringstream table;
    WriteTable(table, intersection, {result});
    const auto [tableVc, tableReason] = TableRow(table.str());
    EXPECT_EQ(tableVc, c.vc) << table.str();
    EXPECT_EQ(tableReason, c.reason) << table.str();

    std::ostringstream evaluation;
    WriteJson(evaluation, intersection, {result});
    const json approach = json::parse(evaluation.str())["scenarios"][0]["approaches"]["northbound"];
    EXPECT_EQ(approach["v_c"], c.vcJson);
    const bool evaluated = !approach["v_c"].is_null();
    EXPECT_EQ(approach["undefined_reason"], evaluated ? json(nullptr) : ReasonJson(c.reason));
    EXPECT_EQ(approach["over_capacity"], c.overCapacity);
    EXPECT_EQ(approach["no_capacity"], c.noCapacity);
    // The delay is infinite in every evaluated case: the worst level.
    EXPECT_EQ(approach["level_of_service"], evaluated ? json("F") : json(nullptr));

    GrowthSettings settings;
    settings.gridStep = 0.75;
    const ScenarioReserveReport report{
        result, FindReserve([&](double g) { return ToGrowthPoint(result, g); }, settings)};
    std::ostringstream reserve;
    WriteReserveJson(reserve, intersection, settings, {report});
    const json reserveApproach =
        json::parse(reserve.str())["scenarios"][0]["approaches"]["northbound"];
    EXPECT_EQ(reserveApproach["v_c"], c.vcJson);
    EXPECT_EQ(reserveApproach["undefined_reason"],
              evaluated ? json(nullptr) : ReasonJson(c.reason));

    const auto [pictureVc, pictureReason] = PictureSentence(RoundaboutSvg(intersection, result));
    EXPECT_EQ(pictureVc, c.vc);
    EXPECT_EQ(pictureReason, evaluated ? "" : c.reason);
  }
}

TEST(EdgeResults, NumbersKeepToTheirColumnsAtAnyValue) {
  const struct {
    double value;
    std::string text;  // one decimal
    nlohmann::ordered_json inJson;
  } cases[] = {
      {0.0, "0.0", 0.0},
      {-0.0, "0.0", 0.0},
      {-0.04, "0.0", -0.04},
      {-0.06, "-0.1", -0.06},
      {999999999.9, "999999999.9", 999999999.9},
      {1e9, "1e+09", 1e9},
      {1e300, "1e+300", 1e300},
      {-5.4e299, "-5.4e+299", -5.4e299},
      {kNaN, "nan", "nan"},
      {kInfinity, "inf", "inf"},
      {-kInfinity, "-inf", "-inf"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ResultText(c.value, 1), c.text);
    EXPECT_EQ(JsonNumber(c.value), c.inJson);
    // JSON never spells a minus zero.
    EXPECT_EQ(JsonNumber(c.value).dump().rfind("-0", 0) == 0 && c.value == 0.0, false);
  }
  EXPECT_EQ(ResultText(std::nullopt, 1), "\u2014");
  EXPECT_EQ(JsonNumber(std::nullopt), nullptr);
}

// A word wider than its line is cut between characters, never inside one,
// and a character wider than the whole line still ends the cutting.
TEST(EdgeResults, WordsWiderThanTheLineAreCutBetweenCharacters) {
  EXPECT_EQ(WrapText("ab", 12.0, 1.0), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(WrapText("\u00e9a", 12.0, 1.0), (std::vector<std::string>{"\u00e9", "a"}));
  EXPECT_EQ(WrapText("\u00fc\u00df", 12.0, 1.0), (std::vector<std::string>{"\u00fc", "\u00df"}));
  EXPECT_EQ(WrapText("Stra\u00dfe", 12.0, 1000.0), (std::vector<std::string>{"Stra\u00dfe"}));
}

}  // namespace
}  // namespace gyrocap::tool
