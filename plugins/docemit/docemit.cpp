// Docemit.dll, the report writer Gyrocap hands its records to after an
// evaluation: DoWriteEvaluateXML writes one XML report of the evaluated
// scenario: its inputs, every result of its scenario block under a plain
// name with its unit, and what the method's rules say of them (v/c, each
// approach's level of service, the over-capacity and no-capacity marks, why
// an approach was not evaluated and the traffic that leaves out).
//
// Where: the file named by GYROCAP_REPORT when that is set; otherwise beside
// the run log, with the log's extension replaced by ".xml"; with neither, no
// report. The format is described in docs/report-format.md.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "gyrocap/method_rules.h"
#include "gyrocap/plugins.h"
#include "gyrocap/record_layout.h"
#include "plugin_platform.h"
#include "xml_text.h"

namespace gyrocap::report {
namespace {

using namespace gyrocap::layout;

constexpr char kReportVariable[] = "GYROCAP_REPORT";
// The names the record has no room for, as the host gives them: UTF-8 with
// every byte outside printable ASCII, and "%" itself, written %XX.
constexpr char kIntersectionNameVariable[] = "GYROCAP_REPORT_INTERSECTION";
constexpr char kScenarioNameVariable[] = "GYROCAP_REPORT_SCENARIO";

constexpr char kMethodName[] = "FHWA roundabout method";

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string PercentDecoded(const std::string& text) {
  std::string bytes;
  for (std::size_t k = 0; k < text.size(); ++k) {
    if (text[k] == '%' && k + 2 < text.size() && HexDigit(text[k + 1]) >= 0 &&
        HexDigit(text[k + 2]) >= 0) {
      bytes += static_cast<char>(HexDigit(text[k + 1]) * 16 + HexDigit(text[k + 2]));
      k += 2;
    } else {
      bytes += text[k];
    }
  }
  return bytes;
}

// UTF-8 text for an attribute of the ISO-8859-1 document: ASCII escaped as
// usual, every other character as a character reference, a byte that is not
// UTF-8 as U+FFFD.
std::string Utf8Text(const std::string& utf8) {
  std::string out;
  std::size_t k = 0;
  while (k < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[k]);
    if (lead < 0x80) {
      out += Escape(std::string_view(&utf8[k], 1));
      ++k;
      continue;
    }
    const int length = lead >= 0xF0 && lead < 0xF5 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    std::uint32_t code = length == 4 ? lead & 0x07u : length == 3 ? lead & 0x0Fu : lead & 0x1Fu;
    bool valid = length > 0 && k + static_cast<std::size_t>(length) <= utf8.size();
    for (int c = 1; valid && c < length; ++c) {
      const auto next = static_cast<unsigned char>(utf8[k + static_cast<std::size_t>(c)]);
      valid = (next & 0xC0u) == 0x80u;
      code = (code << 6) | (next & 0x3Fu);
    }
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    if (!valid || overlong || surrogate || code > 0x10FFFF) {
      code = 0xFFFD;
      ++k;
    } else {
      k += static_cast<std::size_t>(length);
    }
    out += "&#x" + [code] {
      char hex[16];
      std::snprintf(hex, sizeof hex, "%X", static_cast<unsigned>(code));
      return std::string(hex);
    }() + ";";
  }
  return out;
}

// A text field's content: its bytes up to the terminating zero, and never
// beyond the field.
std::string FieldText(const RecordView& view, const Field& field) {
  const char* bytes = view.TextBytes(field);
  return std::string(bytes, strnlen(bytes, field.width));
}

std::string ReportPath(const RecordView& view) {
  std::string path = plugin::EnvironmentValue(kReportVariable);
  if (!path.empty()) return path;
  path = FieldText(view, logPath);
  if (path.empty()) return path;
  const std::size_t folderEnd = plugin::FolderOf(path).size();
  const std::size_t dot = path.find_last_of('.');
  if (dot != std::string::npos && dot > folderEnd) path.erase(dot);
  return path + ".xml";
}

class Report {
 public:
  explicit Report(std::FILE* file) : file_(file) {}

  void Line(int depth, const std::string& text) {
    if (std::fprintf(file_, "%*s%s\n", 2 * depth, "", text.c_str()) < 0) failed_ = true;
  }
  // Whether every line was written.
  [[nodiscard]] bool Complete() const { return !failed_; }
  // <name unit="...">value</name>, or <name unit="..." undefined="true"/>.
  void Result(int depth, const Field& field, std::uint32_t index, const RecordView& view,
              const char* unit) {
    Value(depth, std::string(field.name), view.Double(field, index), unit);
  }
  void Value(int depth, const std::string& name, double value, const char* unit) {
    std::string element;
    element.append("<").append(name).append(" unit=\"").append(unit).append("\"");
    if (value == kUndefinedResult) {
      element.append(" undefined=\"true\"/>");
    } else {
      element.append(">").append(Number(value)).append("</").append(name).append(">");
    }
    Line(depth, element);
  }

 private:
  std::FILE* file_;
  bool failed_ = false;
};

std::string Attribute(const char* name, const std::string& value) {
  return std::string(" ") + name + "=\"" + Escape(value) + "\"";
}

// name="…" from the host's variable; nothing when the host gives none.
std::string NameAttribute(const char* name, const char* variable) {
  const std::string value = plugin::EnvironmentValue(variable);
  if (value.empty()) return "";
  return std::string(" ") + name + "=\"" + Utf8Text(PercentDecoded(value)) + "\"";
}

void WriteInputs(Report& report, const RecordView& view) {
  report.Line(1, "<inputs>");
  report.Line(2, "<periodHours unit=\"h\">" + Number(view.Double(periodHours)) + "</periodHours>");
  report.Line(2, std::string("<trafficSide>") +
                     (view.Int32(leftHandTraffic) != 0 ? "left" : "right") + "</trafficSide>");
  report.Line(2, "<warningLevel>" + std::to_string(view.UInt8(warningLevel)) + "</warningLevel>");
  for (std::uint32_t a = 0; a < kApproachCount; ++a) {
    report.Line(2, std::string("<approach name=\"") + kApproachNames[a] + "\">");
    std::string lanes = "<lanes";
    for (const SubField& type : kLaneTypes) {
      lanes += Attribute(std::string(type.name).c_str(),
                         std::to_string(view.Sub<std::uint8_t>(laneCounts, a, type)));
    }
    report.Line(3, lanes + "/>");
    const bool mixOn = view.Sub<std::int32_t>(vehicleMix, a, useVehicleMix) != 0;
    report.Line(3, std::string("<vehicleMix") + Attribute("applied", mixOn ? "true" : "false") +
                       Attribute("singleUnitShare",
                                 Number(view.Sub<double>(vehicleMix, a, singleUnitShare))) +
                       Attribute("trailerTruckShare",
                                 Number(view.Sub<double>(vehicleMix, a, trailerTruckShare))) +
                       "/>");
    report.Line(3, "<pedestrianVolume unit=\"ped/h\">" + Number(view.Double(pedestrianVolume, a)) +
                       "</pedestrianVolume>");
    for (std::uint32_t m = 0; m < kMovementCount; ++m) {
      const std::uint32_t slot = kMovementCount * a + m;
      report.Line(3, std::string("<movement") + Attribute("name", kMovementNames[m]) +
                         Attribute("movementVolume", Number(view.Double(movementVolume, slot))) +
                         Attribute("bicycleVolume", Number(view.Double(bicycleVolume, slot))) +
                         "/>");
    }
    report.Line(2, "</approach>");
  }
  report.Line(1, "</inputs>");
}

const char* YesNo(bool value) { return value ? "true" : "false"; }

struct ApproachState {
  GyrocapApproachState state = GYROCAP_APPROACH_EVALUATED;
  double traffic = 0.0;  // PCE/h, the three movements
};

ApproachState StateOf(const RecordView& view, std::uint32_t a) {
  std::uint8_t lanes[GYROCAP_LANE_TYPE_COUNT];
  for (std::size_t k = 0; k < kLaneTypes.size(); ++k) {
    lanes[k] = view.Sub<std::uint8_t>(laneCounts, a, kLaneTypes[k]);
  }
  const std::uint32_t first = kMovementCount * a;
  const double left = view.Double(movementPce, first);
  const double through = view.Double(movementPce, first + 1);
  const double right = view.Double(movementPce, first + 2);
  return {GyrocapApproachStateOf(left, through, right, GyrocapEntryLaneCount(lanes)),
          right + through + left};
}

void WriteIntersection(Report& report, const RecordView& view) {
  report.Line(2, "<intersection>");
  report.Value(3, "controlDelay", view.Double(intersectionDelay), "s/veh");
  report.Line(3, "<levelOfService>" + Escape(FieldText(view, intersectionLos).substr(0, 1)) +
                     "</levelOfService>");
  bool anyEvaluated = false;
  double leftOut = 0.0;
  std::vector<std::string> notEvaluated;
  for (std::uint32_t a = 0; a < kApproachCount; ++a) {
    const ApproachState approach = StateOf(view, a);
    if (approach.state == GYROCAP_APPROACH_EVALUATED) anyEvaluated = true;
    if (approach.state == GYROCAP_APPROACH_EVALUATED ||
        approach.state == GYROCAP_APPROACH_NO_TRAFFIC) {
      continue;
    }
    leftOut = leftOut + approach.traffic;
    notEvaluated.push_back(std::string("<notEvaluated") + Attribute("approach", kApproachNames[a]) +
                           Attribute("reason", GyrocapApproachStateText(approach.state)) +
                           Attribute("traffic", Number(approach.traffic)) +
                           Attribute("unit", "PCE/h") + "/>");
  }
  report.Line(
      3, std::string("<noApproachEvaluated>") + YesNo(!anyEvaluated) + "</noApproachEvaluated>");
  if (!notEvaluated.empty()) {
    // Their traffic does not load the circle: the other entries see less
    // circulating flow than the roundabout carries, and their results are
    // optimistic.
    report.Line(3, "<trafficLeftOut unit=\"PCE/h\">" + Number(leftOut) + "</trafficLeftOut>");
    report.Line(3,
                "<note>The traffic of the approaches not evaluated is left out of the other "
                "entries' circulating flows, so their results are optimistic.</note>");
    for (const std::string& line : notEvaluated) report.Line(3, line);
  }
  report.Line(2, "</intersection>");
}

void WriteApproach(Report& report, const RecordView& view, std::uint32_t a) {
  const std::uint32_t first = kMovementCount * a;
  const ApproachState approach = StateOf(view, a);
  const bool evaluated = approach.state == GYROCAP_APPROACH_EVALUATED;
  report.Line(2, std::string("<approach") + Attribute("name", kApproachNames[a]) +
                     Attribute("evaluated", YesNo(evaluated)) + ">");
  if (!evaluated) {
    report.Line(3, std::string("<notEvaluated") +
                       Attribute("reason", GyrocapApproachStateText(approach.state)) + "/>");
  }
  report.Result(3, circulatingFlow, a, view, "PCE/h");
  report.Value(3, "capacityBase", view.Double(entryCapacityBase, a), "PCE/h");
  report.Value(3, "capacity", view.Double(entryCapacity, a), "PCE/h");
  report.Result(3, entryFlow, a, view, "PCE/h");
  if (evaluated) {
    const double capacity = view.Double(entryCapacity, a);
    const double saturation = GyrocapDegreeOfSaturation(view.Double(entryFlow, a), capacity);
    const double delay = view.Double(approachDelay, a);
    report.Value(3, "degreeOfSaturation", saturation, "v/c");
    report.Value(3, "controlDelay", delay, "s/veh");
    report.Value(3, "queue95", view.Double(movementQueueSlotsA, first), "veh");
    report.Line(
        3, std::string("<levelOfService>") + GyrocapLevelOfService(delay) + "</levelOfService>");
    const bool noCapacity = GyrocapEntryUnserved(capacity) != 0;
    report.Line(3, std::string("<overCapacity>") +
                       YesNo(noCapacity || GyrocapOverCapacity(saturation) != 0) +
                       "</overCapacity>");
    report.Line(3, std::string("<noCapacity>") + YesNo(noCapacity) + "</noCapacity>");
    // The traffic of approaches not evaluated that would pass this entry.
    std::uint32_t slots[GYROCAP_CONFLICTING_MOVEMENT_COUNT];
    GyrocapConflictingSlots(static_cast<int>(a), view.Int32(leftHandTraffic) != 0 ? 1 : 0, slots);
    double missing = 0.0;
    for (const std::uint32_t slot : slots) {
      const GyrocapApproachState upstream = StateOf(view, slot / kMovementCount).state;
      if (upstream == GYROCAP_APPROACH_NO_ENTRY_LANE ||
          upstream == GYROCAP_APPROACH_TOO_MANY_LANES) {
        missing = missing + view.Double(movementPce, slot);
      }
    }
    if (missing != 0.0) report.Value(3, "missingCirculatingFlow", missing, "PCE/h");
  } else {
    report.Value(3, "controlDelay", kUndefinedResult, "s/veh");
    report.Value(3, "queue95", kUndefinedResult, "veh");
  }
  const bool mixOn = view.Sub<std::int32_t>(vehicleMix, a, useVehicleMix) != 0;
  for (std::uint32_t m = 0; m < kMovementCount; ++m) {
    const std::uint32_t slot = first + m;
    report.Line(3, std::string("<movement name=\"") + kMovementNames[m] + "\">");
    report.Value(4, "flow", view.Double(movementPce, slot), "PCE/h");
    report.Value(4, "cars", view.Double(movementCarVolume, slot), "PCE/h");
    // The truck parts are results only where the vehicle mix is applied.
    if (mixOn) {
      report.Value(4, "singleUnitTrucks", view.Double(movementSingleUnitPce, slot), "PCE/h");
      report.Value(4, "trailerTrucks", view.Double(movementTrailerPce, slot), "PCE/h");
    }
    report.Value(4, "bicycles", view.Double(movementBicyclePce, slot), "PCE/h");
    report.Line(3, "</movement>");
  }
  report.Line(2, "</approach>");
}

void WriteResults(Report& report, const RecordView& view) {
  report.Line(1, "<results>");
  WriteIntersection(report, view);
  for (std::uint32_t a = 0; a < kApproachCount; ++a) WriteApproach(report, view, a);
  report.Line(1, "</results>");
}

void WriteReport(void* record, void* options, std::int32_t scenarioIndex,
                 const char* analysisType) {
  const auto scenario =
      static_cast<std::uint8_t>(static_cast<std::uint32_t>(scenarioIndex) & 0xFFu);
  const RecordView view(static_cast<unsigned char*>(record), scenario,
                        static_cast<const unsigned char*>(options));
  const std::string path = ReportPath(view);
  if (path.empty()) return;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return;
  Report report(file);
  report.Line(0, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>");
  report.Line(0,
              std::string("<gyrocapReport") + Attribute("format", "2") +
                  Attribute("analysisType", analysisType != nullptr ? analysisType : "") +
                  Attribute("method", kMethodName) +
                  Attribute("scenarioIndex", std::to_string(scenarioIndex)) +
                  Attribute("scenario", std::to_string(scenario)) +
                  Attribute("intersectionNumber", std::to_string(view.UInt16(intersectionNumber))) +
                  NameAttribute("intersectionName", kIntersectionNameVariable) +
                  NameAttribute("scenarioName", kScenarioNameVariable) + ">");
  WriteInputs(report, view);
  WriteResults(report, view);
  report.Line(0, "</gyrocapReport>");
  // A report cut short is no report: what could not be finished is removed,
  // so that the host never reads half a file as the whole.
  const bool flushed = std::fflush(file) == 0 && std::ferror(file) == 0;
  const bool closed = std::fclose(file) == 0;
  if (!report.Complete() || !flushed || !closed) std::remove(path.c_str());
}

}  // namespace
}  // namespace gyrocap::report

extern "C" void DoWriteEvaluateXML(void* record, void* options, std::int32_t scenarioIndex,
                                   const char* analysisType, void* extraResults) {
  // The one-byte block carries nothing this report uses.
  (void)extraResults;
  gyrocap::report::WriteReport(record, options, scenarioIndex, analysisType);
}

// The entry point's type is the one Gyrocap looks it up as.
static_assert(std::is_same_v<decltype(&DoWriteEvaluateXML), DoWriteEvaluateXMLFunction>);
