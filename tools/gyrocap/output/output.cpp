#include "output/output.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "methods/left_out.h"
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

// The HCM method lane by lane: the approach's row holds its circulating flow,
// each lane a row of its own, and a closing row the approach's delay.
constexpr Column kLaneColumns[] = {
    {"circulating", "flow", "PCE/h", 12, 1},   {"lane", "flow", "PCE/h", 9, 1},
    {"lane", "flow", "veh/h", 9, 1},           {"capacity", "", "PCE/h", 10, 1},
    {"capacity", "with peds", "veh/h", 10, 1}, {"degree of", "sat. v/c", "", 10, 3},
    {"control", "delay", "s/veh", 9, 1},       {"", "LOS", "", 5, 0},
    {"95th pct", "queue", "veh", 9, 1},
};
constexpr int kLaneWidth = 10;

void WriteLaneHeader(std::ostream& out) {
  std::string lines[3] = {AlignLeft("", kApproachWidth) + AlignLeft("", kLaneWidth),
                          AlignLeft("approach", kApproachWidth) + AlignLeft("lane", kLaneWidth),
                          AlignLeft("", kApproachWidth) + AlignLeft("", kLaneWidth)};
  for (const Column& column : kLaneColumns) {
    lines[0] += AlignRight(column.title, column.width);
    lines[1] += AlignRight(column.subtitle, column.width);
    lines[2] += AlignRight(column.unit, column.width);
  }
  for (const std::string& line : lines) {
    out << line.substr(0, line.find_last_not_of(' ') + 1) << '\n';
  }
}

// One row: the texts of the nine lane columns.
void WriteLaneColumns(std::ostream& out, const std::string& lead,
                      const std::array<std::string, std::size(kLaneColumns)>& texts,
                      const std::string& tail = "") {
  std::string line = lead;
  for (std::size_t c = 0; c < texts.size(); ++c) {
    line += AlignRight(texts[c], kLaneColumns[c].width);
  }
  line += tail;
  out << line.substr(0, line.find_last_not_of(' ') + 1) << '\n';
}

void WriteLaneApproach(std::ostream& out, const char* name, const ApproachResult& approach) {
  const std::string blank;
  const std::string circulating = ResultText(approach.circulatingFlow, 1);
  if (!approach.undefinedReason.empty()) {
    WriteLaneColumns(out, AlignLeft(name, kApproachWidth) + AlignLeft("", kLaneWidth),
                     {circulating, kUndefinedMark, kUndefinedMark, kUndefinedMark, kUndefinedMark,
                      kUndefinedMark, kUndefinedMark, kUndefinedMark, kUndefinedMark},
                     "   " + approach.undefinedReason);
    return;
  }
  bool first = true;
  for (const LaneResult& lane : approach.lanes) {
    const std::string lead =
        AlignLeft(first ? name : "", kApproachWidth) + AlignLeft(lane.lane, kLaneWidth);
    WriteLaneColumns(
        out, lead,
        {first ? circulating : blank, ResultText(lane.flowPce, 1), ResultText(lane.flowVeh, 1),
         ResultText(lane.capacityPce, 1), ResultText(lane.capacityVeh, 1),
         ResultText(lane.saturation, 3), ResultText(lane.controlDelay, 1), lane.levelOfService,
         ResultText(lane.queue95, 1)},
        lane.yields ? "" : "   does not yield");
    first = false;
  }
  std::string tail;
  if (!approach.laneAssignment.empty()) tail = "   lanes " + approach.laneAssignment;
  WriteLaneColumns(
      out, AlignLeft("", kApproachWidth) + AlignLeft("approach", kLaneWidth),
      {blank, blank, blank, blank, blank, blank, ResultText(approach.controlDelay, 1),
       approach.levelOfService.empty() ? std::string(kUndefinedMark) : approach.levelOfService,
       blank},
      tail);
}

nlohmann::ordered_json LaneJson(const LaneResult& lane) {
  nlohmann::ordered_json item;
  item["lane"] = lane.lane;
  item["flow_pce"] = JsonNumber(lane.flowPce);
  item["flow_veh"] = JsonNumber(lane.flowVeh);
  item["capacity_pce"] = JsonNumber(lane.capacityPce);
  item["capacity_veh"] = JsonNumber(lane.capacityVeh);
  item["v_c"] = JsonNumber(lane.saturation);
  item["control_delay"] = JsonNumber(lane.controlDelay);
  item["level_of_service"] = lane.levelOfService;
  item["queue_95"] = JsonNumber(lane.queue95);
  return item;
}

nlohmann::ordered_json Hcm7ApproachJson(const ApproachResult& approach) {
  nlohmann::ordered_json item;
  item["entry_lanes"] = approach.entryLanes;
  item["lane_assignment"] = JsonText(approach.laneAssignment);
  item["circulating_flow"] = JsonNumber(approach.circulatingFlow);
  item["lanes"] = nlohmann::ordered_json::array();
  for (const LaneResult& lane : approach.lanes) item["lanes"].push_back(LaneJson(lane));
  item["control_delay"] = JsonNumber(approach.controlDelay);
  item["level_of_service"] = JsonText(approach.levelOfService);
  item["undefined_reason"] = JsonText(approach.undefinedReason);
  return item;
}

nlohmann::ordered_json FhwaApproachJson(const ApproachResult& approach) {
  nlohmann::ordered_json item;
  item["entry_lanes"] = approach.entryLanes;
  item["circulating_flow"] = JsonNumber(approach.circulatingFlow);
  item["capacity_base"] = JsonNumber(approach.capacityBase);
  item["capacity"] = JsonNumber(approach.capacity);
  item["entry_flow"] = JsonNumber(approach.entryFlow);
  item["v_c"] = JsonNumber(approach.saturation);
  item["control_delay"] = JsonNumber(approach.controlDelay);
  item["queue_95"] = JsonNumber(approach.queue95);
  item["undefined_reason"] = JsonText(approach.undefinedReason);
  return item;
}

}  // namespace

std::string ScenarioHeading(const IntersectionInput& intersection, const ScenarioResult& result) {
  std::string heading = "Intersection #" + std::to_string(intersection.number);
  if (!intersection.name.empty()) heading += " " + intersection.name;
  heading += ", scenario \"" + result.name + "\": analysis period " +
             nlohmann::json(intersection.periodHours).dump() + " h, " +
             (intersection.leftHandTraffic ? "left" : "right") + "-hand traffic";
  return heading;
}

std::string LeftOutLine(const IntersectionInput& intersection, Method method) {
  const std::vector<std::string> leftOut = LeftOutInputs(intersection, method);
  if (leftOut.empty()) return "";
  std::string line = std::string("The ") + MethodTitle(method) + " method leaves out: ";
  for (std::size_t k = 0; k < leftOut.size(); ++k) line += (k > 0 ? ", " : "") + leftOut[k];
  return line;
}

nlohmann::ordered_json LeftOutJson(const IntersectionInput& intersection, Method method) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const std::string& input : LeftOutInputs(intersection, method)) list.push_back(input);
  return list;
}

void WriteTable(std::ostream& out, const IntersectionInput& intersection,
                const std::vector<ScenarioResult>& results) {
  for (std::size_t s = 0; s < results.size(); ++s) {
    const ScenarioResult& result = results[s];
    if (s > 0) out << '\n';
    const bool lanes = result.method == Method::kHcm7;
    out << ScenarioHeading(intersection, result) << (lanes ? ", HCM 7 method" : "") << "\n\n";
    if (lanes) {
      WriteLaneHeader(out);
    } else {
      WriteHeader(out);
    }
    for (int a = 0; a < kApproaches; ++a) {
      if (lanes) {
        WriteLaneApproach(out, kApproachNames[a], result.approaches[a]);
      } else {
        WriteApproachRow(out, kApproachNames[a], result.approaches[a]);
      }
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
  if (results.empty()) return;
  if (const std::string line = LeftOutLine(intersection, results[0].method); !line.empty()) {
    out << '\n' << line << '\n';
  }
}

void WriteJson(std::ostream& out, const IntersectionInput& intersection,
               const std::vector<ScenarioResult>& results) {
  nlohmann::ordered_json document;
  if (!intersection.name.empty()) document["name"] = intersection.name;
  document["intersection_number"] = intersection.number;
  document["period_hours"] = intersection.periodHours;
  document["traffic_side"] = intersection.leftHandTraffic ? "left" : "right";
  const Method method = results.empty() ? Method::kFhwa : results[0].method;
  document["left_out"] = LeftOutJson(intersection, method);
  document["scenarios"] = nlohmann::ordered_json::array();
  for (const ScenarioResult& result : results) {
    nlohmann::ordered_json scenario;
    scenario["name"] = result.name;
    scenario["method"] = MethodName(result.method);
    nlohmann::ordered_json approaches = nlohmann::ordered_json::object();
    for (int a = 0; a < kApproaches; ++a) {
      approaches[kApproachNames[a]] = result.method == Method::kHcm7
                                          ? Hcm7ApproachJson(result.approaches[a])
                                          : FhwaApproachJson(result.approaches[a]);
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
