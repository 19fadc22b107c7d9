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

void WriteHeader(std::ostream& out) {
  std::string lines[3] = {AlignLeft("", kApproachWidth), AlignLeft("approach", kApproachWidth),
                          AlignLeft("", kApproachWidth)};
  for (const Column& column : kColumns) {
    lines[0] += AlignRight(column.title, column.width);
    lines[1] += AlignRight(column.subtitle, column.width);
    lines[2] += AlignRight(column.unit, column.width);
  }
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
  if (!approach.undefinedReason.empty()) line += "   " + approach.undefinedReason;
  out << line << '\n';
}

std::string ScenarioHeading(const IntersectionInput& intersection, const ScenarioResult& result) {
  std::string heading = "Intersection #" + std::to_string(intersection.number);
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
    out << "\nintersection: control delay " << ResultText(result.intersectionDelay, 1)
        << " s/veh, level of service " << result.levelOfService;
    if (!result.intersectionDelay) out << " (no approach evaluated)";
    out << '\n';
    if (result.warnings > 0) {
      out << result.warnings << (result.warnings == 1 ? " warning" : " warnings")
          << " of the library, shown on standard error\n";
    }
  }
}

void WriteJson(std::ostream& out, const IntersectionInput& intersection,
               const std::vector<ScenarioResult>& results) {
  nlohmann::ordered_json document;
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
      item["undefined_reason"] = approach.undefinedReason.empty()
                                     ? nlohmann::ordered_json(nullptr)
                                     : nlohmann::ordered_json(approach.undefinedReason);
      approaches[kApproachNames[a]] = item;
    }
    scenario["approaches"] = approaches;
    scenario["intersection_delay"] = JsonNumber(result.intersectionDelay);
    scenario["level_of_service"] = result.levelOfService;
    scenario["warnings"] = result.warnings;
    document["scenarios"].push_back(scenario);
  }
  out << document.dump(2) << '\n';
}

}  // namespace gyrocap::tool
