// Writes the object-evaluate harness's seed corpus: the worked intersections
// of both traffic sides, every entry-capacity case, the movement-flow example
// and a few hostile variants, each as the bytes the harness reads back into
// the same call. Usage: object_evaluate_seeds FOLDER
#include <cstdio>
#include <fstream>
#include <functional>
#include <limits>
#include <string>

#include "object_evaluate_input.h"
#include "worked_examples.h"

namespace {

using namespace gyrocap;

// A call that logs to the harness's file, with a status window that keeps
// its lines, right stamps and no report.
fuzzing::Call LoggedCall(int scenario) {
  fuzzing::Call call;
  call.scenarioByte = static_cast<std::uint8_t>(scenario);
  call.logByte = static_cast<std::uint8_t>(fuzzing::LogChoice::File);
  call.stampsByte = 1;
  call.windowByte = 0x80;
  testing::Records& records = call.records;
  records.SetInt32(layout::writeReport, 0);
  records.SetInt32(layout::leftHandTraffic, 0);
  records.SetUInt8(layout::warningLevel, 1);
  records.SetUInt16(layout::intersectionNumber, 12);
  records.SetDouble(layout::periodHours, 0, 1.0);
  for (int approach = 0; approach < 4; ++approach) {
    records.SetLanes(approach, {0, 0, 1, 0, 0, 0});
    records.SetVehicleMix(approach, false, 0.0, 0.0);
    records.SetVolumes(approach, 100, 200, 50, scenario);
    records.SetBicycles(approach, 0, 0, 0);
    records.SetDouble(layout::pedestrianVolume, static_cast<std::uint32_t>(approach), 50);
  }
  return call;
}

bool Write(const std::string& folder, const std::string& name, fuzzing::Call call) {
  fuzzing::InputWriter writer;
  fuzzing::WalkCall(writer, call);
  // The harness must read back the very call.
  fuzzing::Call back;
  fuzzing::InputReader reader(writer.bytes().data(), writer.bytes().size());
  fuzzing::WalkCall(reader, back);
  if (back.records.record != call.records.record || back.records.options != call.records.options ||
      back.scenarioIndex() != call.scenarioIndex() || back.logByte != call.logByte ||
      back.windowByte != call.windowByte) {
    std::fprintf(stderr, "%s does not read back as written\n", name.c_str());
    return false;
  }
  std::ofstream out(folder + "/" + name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(writer.bytes().data()),
            static_cast<std::streamsize>(writer.bytes().size()));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  bool ok = true;
  const auto seed = [&](const std::string& name, int scenario,
                        const std::function<void(fuzzing::Call&)>& change) {
    fuzzing::Call call = LoggedCall(scenario);
    change(call);
    ok = Write(folder, name, call) && ok;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();

  for (const bool leftHand : {false, true}) {
    seed(leftHand ? "worked-left-hand" : "worked-right-hand", 1,
         [&](fuzzing::Call& call) { testing::SetUpWorkedIntersection(call.records, leftHand, 1); });
  }
  int number = 0;
  for (const testing::CapacityCase& c : testing::kCapacityCases) {
    seed("capacity-" + std::to_string(number++), 0,
         [&](fuzzing::Call& call) { testing::SetUpCapacityCase(call.records, c); });
  }
  seed("movement-flows", 0,
       [](fuzzing::Call& call) { testing::SetUpMovementFlowExample(call.records); });
  seed("plain", 0, [](fuzzing::Call&) {});
  seed("unserved-entry", 0, [](fuzzing::Call& call) {
    call.records.SetVolumes(0, 3000, 0, 0);
    call.records.SetLanes(1, {0, 1, 0, 1, 0, 0});
  });
  seed("lanes-255", 1, [](fuzzing::Call& call) {
    for (int approach = 0; approach < 4; ++approach) {
      call.records.SetLanes(approach, {255, 255, 255, 255, 255, 255});
    }
  });
  seed("nan-volume-period-zero", 1, [&](fuzzing::Call& call) {
    call.records.SetDouble(layout::movementVolume, 1, nan, 1);
    call.records.SetDouble(layout::periodHours, 0, 0.0);
  });
  seed("garbage-window-wrong-stamps", 0, [](fuzzing::Call& call) {
    call.stampsByte = 0;
    call.windowByte = 0x80 | static_cast<std::uint8_t>(fuzzing::WindowMood::GarbageCount);
    call.garbage = -7;
    call.records.SetDouble(layout::periodHours, 0, 0.5);
  });
  seed("unterminated-log-report", 0, [](fuzzing::Call& call) {
    call.logByte = static_cast<std::uint8_t>(fuzzing::LogChoice::Unterminated);
    call.records.SetInt32(layout::writeReport, 1);
  });
  return ok ? 0 : 1;
}
