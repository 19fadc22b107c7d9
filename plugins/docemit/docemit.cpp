// Docemit.dll, the report writer Gyrocap hands its records to after an
// evaluation: DoWriteEvaluateXML writes one XML report of the evaluated
// scenario, its inputs and every result of its scenario block.
//
// Where: the file named by GYROCAP_REPORT when that is set; otherwise beside
// the run log, with the log's extension replaced by ".xml"; with neither, no
// report. The format is described in docs/report-format.md.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <type_traits>

#include "gyrocap/plugins.h"
#include "gyrocap/record_layout.h"
#include "plugin_platform.h"
#include "xml_text.h"

namespace gyrocap::report {
namespace {

using namespace gyrocap::layout;

constexpr char kReportVariable[] = "GYROCAP_REPORT";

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
    std::fprintf(file_, "%*s%s\n", 2 * depth, "", text.c_str());
  }
  // <name unit="...">value</name>, or <name unit="..." undefined="true"/>.
  void Result(int depth, const Field& field, std::uint32_t index, const RecordView& view,
              const char* unit) {
    const double value = view.Double(field, index);
    const std::string name(field.name);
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
};

std::string Attribute(const char* name, const std::string& value) {
  return std::string(" ") + name + "=\"" + Escape(value) + "\"";
}

void WriteInputs(Report& report, const RecordView& view) {
  report.Line(1, "<inputs>");
  report.Line(2, "<periodHours unit=\"h\">" + Number(view.Double(periodHours)) + "</periodHours>");
  report.Line(2, std::string("<trafficSide>") +
                     (view.Int32(leftHandTraffic) != 0 ? "left" : "right") + "</trafficSide>");
  report.Line(2, "<logPath>" + Escape(FieldText(view, logPath)) + "</logPath>");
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

void WriteResults(Report& report, const RecordView& view) {
  report.Line(1, "<results>");
  report.Result(2, intersectionDelay, 0, view, "s/veh");
  report.Result(2, intersectionDelayCopy, 0, view, "s/veh");
  report.Line(2, "<intersectionLos>" + Escape(FieldText(view, intersectionLos).substr(0, 1)) +
                     "</intersectionLos>");
  for (std::uint32_t a = 0; a < kApproachCount; ++a) {
    const std::uint32_t first = kMovementCount * a;
    report.Line(2, std::string("<approach name=\"") + kApproachNames[a] + "\">");
    report.Result(3, circulatingFlow, a, view, "PCE/h");
    report.Result(3, entryCapacityBase, a, view, "PCE/h");
    report.Result(3, entryCapacity, a, view, "PCE/h");
    report.Result(3, entryFlow, a, view, "PCE/h");
    report.Result(3, approachDelay, a, view, "s/veh");
    report.Result(3, movementDelaySlots, first, view, "s/veh");
    report.Result(3, movementQueueSlotsA, first, view, "veh");
    report.Result(3, movementQueueSlotsB, first, view, "veh");
    report.Result(3, movementQueueSlotsC, first, view, "veh");
    report.Result(3, movementQueueSlotsD, first, view, "veh");
    const bool mixOn = view.Sub<std::int32_t>(vehicleMix, a, useVehicleMix) != 0;
    for (std::uint32_t m = 0; m < kMovementCount; ++m) {
      const std::uint32_t slot = first + m;
      report.Line(3, std::string("<movement name=\"") + kMovementNames[m] + "\">");
      report.Result(4, movementPce, slot, view, "PCE/h");
      report.Result(4, movementCarVolume, slot, view, "PCE/h");
      // The truck parts are results only where the vehicle mix is applied.
      if (mixOn) {
        report.Result(4, movementSingleUnitPce, slot, view, "PCE/h");
        report.Result(4, movementTrailerPce, slot, view, "PCE/h");
      }
      report.Result(4, movementBicyclePce, slot, view, "PCE/h");
      report.Line(3, "</movement>");
    }
    report.Line(2, "</approach>");
  }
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
              std::string("<gyrocapReport") + Attribute("format", "1") +
                  Attribute("analysisType", analysisType != nullptr ? analysisType : "") +
                  Attribute("scenarioIndex", std::to_string(scenarioIndex)) +
                  Attribute("scenario", std::to_string(scenario)) +
                  Attribute("intersectionNumber", std::to_string(view.UInt16(intersectionNumber))) +
                  ">");
  WriteInputs(report, view);
  WriteResults(report, view);
  report.Line(0, "</gyrocapReport>");
  std::fclose(file);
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
