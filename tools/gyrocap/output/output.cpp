#include "output/output.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "output/text.h"

namespace gyrocap::tool {
namespace {

struct Column {
  const char* title;     // first header line
  const char* subtitle;  // second header line
  const char* unit;      // third header line
  int width;
  int decimals;
};

constexpr Column kColumns[] = {
    {"entry", "lanes", "", 6, 0},
    {"circulating", "flow", "PCE/h", 12, 1},
    {"capacity", "no peds", "PCE/h", 10, 1},
    {"capacity", "with peds", "PCE/h", 10, 1},
    {"entry", "flow", "PCE/h", 9, 1},
    {"degree of", "sat. v/c", "", 10, 3},
    {"control", "delay", "s/veh", 9, 1},
    {"95th pct", "queue", "veh", 9, 1},
};
constexpr int kApproachWidth = 11;
// The approach's level of service, a letter, after the numbers.
constexpr Column kLosColumn = {"level of", "service", "", 9, 0};

void WriteHeader(std::ostream& out) {
  std::string lines[3] = {AlignLeft("", kApproachWidth), AlignLeft("approach", kApproachWidth),
                          AlignLeft("", kApproachWidth)};
  for (const Column& column : kColumns) {
    lines[0] += AlignRight(column.title, column.width);
    lines[1] += AlignRight(column.subtitle, column.width);
    lines[2] += AlignRight(column.unit, column.width);
  }
  lines[0] += AlignRight(kLosColumn.title, kLosColumn.width);
  lines[1] += AlignRight(kLosColumn.subtitle, kLosColumn.width);
  for (const std::string& line : lines) {
    out << line.substr(0, line.find_last_not_of(' ') + 1) << '\n';
  }
}

void WriteApproachRow(std::ostream& out, const char* name, const ApproachResult& approach) {
  const std::optional<double> values[] = {
      static_cast<double>(approach.entryLanes),
      approach.circulatingFlow,
      approach.capacityBase,
      approach.capacity,
      approach.entryFlow,
      approach.saturation,
      approach.controlDelay,
      approach.queue95,
  };
  std::string line = AlignLeft(name, kApproachWidth);
  for (std::size_t c = 0; c < std::size(kColumns); ++c) {
    line += AlignRight(ResultText(values[c], kColumns[c].decimals), kColumns[c].width);
  }
  line += AlignRight(approach.levelOfService != '\0' ? std::string(1, approach.levelOfService)
                                                     : std::string(kUndefinedMark),
                     kLosColumn.width);
  const std::string remark = ApproachRemark(approach);
  if (!remark.empty()) line += "   " + remark;
  out << line << '\n';
}

std::string ScenarioHeading(const IntersectionInput& intersection, const ScenarioResult& result) {
  std::string heading = result.method + ": intersection #" + std::to_string(intersection.number);
  if (!intersection.name.empty()) heading += " " + intersection.name;
  heading += ", scenario \"" + result.name + "\": analysis period " +
             nlohmann::json(intersection.periodHours).dump() + " h, " +
             (intersection.leftHandTraffic ? "left" : "right") + "-hand traffic";
  return heading;
}

}  // namespace

void WriteTable(std::ostream& out, const IntersectionInput& intersection,
                const std::vector<ScenarioResult>& results) {
  for (std::size_t s = 0; s < results.size(); ++s) {
    const ScenarioResult& result = results[s];
    if (s > 0) out << '\n';
    out << ScenarioHeading(intersection, result) << "\n\n";
    WriteHeader(out);
    for (int a = 0; a < kApproaches; ++a) {
      WriteApproachRow(out, kApproachNames[a], result.approaches[a]);
    }
    out << "\nintersection: " << IntersectionText(result) << '\n';
    if (const std::string notEvaluated = NotEvaluatedText(result); !notEvaluated.empty()) {
      out << notEvaluated << '\n';
    }
    if (result.warnings > 0) {
      out << result.warnings << (result.warnings == 1 ? " warning" : " warnings")
          << " of the library, shown on standard error\n";
    }
  }
}

void WriteJson(std::ostream& out, const IntersectionInput& intersection,
               const std::vector<ScenarioResult>& results) {
  nlohmann::ordered_json document;
  document["method"] = results.empty() ? std::string(kFhwaMethodName) : results.front().method;
  if (!intersection.name.empty()) document["name"] = intersection.name;
  document["intersection_number"] = intersection.number;
  document["period_hours"] = intersection.periodHours;
  document["traffic_side"] = intersection.leftHandTraffic ? "left" : "right";
  document["scenarios"] = nlohmann::ordered_json::array();
  for (const ScenarioResult& result : results) {
    nlohmann::ordered_json scenario;
    scenario["name"] = result.name;
    nlohmann::ordered_json approaches = nlohmann::ordered_json::object();
    for (int a = 0; a < kApproaches; ++a) {
      const ApproachResult& approach = result.approaches[a];
      nlohmann::ordered_json item;
      item["entry_lanes"] = approach.entryLanes;
      item["circulating_flow"] = JsonNumber(approach.circulatingFlow);
      item["capacity_base"] = JsonNumber(approach.capacityBase);
      item["capacity"] = JsonNumber(approach.capacity);
      item["entry_flow"] = JsonNumber(approach.entryFlow);
      item["v_c"] = JsonNumber(approach.saturation);
      item["control_delay"] = JsonNumber(approach.controlDelay);
      item["queue_95"] = JsonNumber(approach.queue95);
      item["level_of_service"] =
          approach.levelOfService != '\0'
              ? nlohmann::ordered_json(std::string(1, approach.levelOfService))
              : nlohmann::ordered_json(nullptr);
      item["over_capacity"] = approach.overCapacity;
      item["no_capacity"] = approach.noCapacity;
      item["traffic"] = JsonNumber(approach.traffic);
      item["missing_circulating_flow"] = JsonNumber(approach.missingCirculatingFlow);
      item["undefined_reason"] = approach.undefinedReason.empty()
                                     ? nlohmann::ordered_json(nullptr)
                                     : nlohmann::ordered_json(approach.undefinedReason);
      approaches[kApproachNames[a]] = item;
    }
    scenario["approaches"] = approaches;
    scenario["intersection_delay"] = JsonNumber(result.intersectionDelay);
    scenario["level_of_service"] = result.levelOfService;
    scenario["no_approach_evaluated"] = result.NoApproachEvaluated();
    nlohmann::ordered_json excluded = nlohmann::ordered_json::array();
    for (const int a : result.ExcludedApproaches()) excluded.push_back(kApproachNames[a]);
    scenario["not_evaluated"] = excluded;
    scenario["traffic_left_out"] = JsonNumber(result.ExcludedTraffic());
    nlohmann::ordered_json optimistic = nlohmann::ordered_json::array();
    for (const int a : result.OptimisticApproaches()) optimistic.push_back(kApproachNames[a]);
    scenario["optimistic"] = optimistic;
    scenario["note"] = NotEvaluatedText(result);
    scenario["warnings"] = result.warnings;
    nlohmann::ordered_json lines = nlohmann::ordered_json::array();
    for (const LibraryWarning& warning : result.warningLines) {
      nlohmann::ordered_json line;
      line["text"] = warning.text;
      line["approach"] = warning.approach >= 0
                             ? nlohmann::ordered_json(kApproachNames[warning.approach])
                             : nlohmann::ordered_json(nullptr);
      line["cause"] = warning.cause.empty() ? nlohmann::ordered_json(nullptr)
                                            : nlohmann::ordered_json(warning.cause);
      lines.push_back(line);
    }
    scenario["warning_lines"] = lines;
    document["scenarios"].push_back(scenario);
  }
  out << document.dump(2) << '\n';
}

}  // namespace gyrocap::tool
