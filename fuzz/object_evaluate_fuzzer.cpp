// ObjectEvaluate on arbitrary records and options. The fuzzer's bytes fill
// every field the library reads (raw bytes or small whole numbers, so that
// both NaNs and meaningful intersections come up), pick the scenario, the
// log and the status window's behaviour. Afterwards the host's bytes must be
// as they were, the tally may have grown only by the warnings the log shows,
// and every log line must be complete.
#include <fuzzer/FuzzedDataProvider.h>

#include <unistd.h>

#include "fuzz_host.h"

namespace {

using namespace gyrocap;

void FillField(FuzzedDataProvider& data, testing::Records& records, const layout::Field& field,
               int scenario) {
  for (std::uint32_t index = 0; index < field.count; ++index) {
    unsigned char* at = records.At(field, index, scenario);
    const std::uint32_t width = field.elementWidth();
    if (field.type == layout::FieldType::Double && data.ConsumeBool()) {
      const double value = data.ConsumeIntegralInRange<int>(-50, 3000);
      std::memcpy(at, &value, sizeof value);
    } else if (field.type == layout::FieldType::VehicleMix) {
      const std::int32_t on = data.ConsumeIntegral<std::uint8_t>() & 1;
      const double singleUnit = data.ConsumeIntegralInRange<int>(0, 100) / 100.0;
      const double trailer = data.ConsumeIntegralInRange<int>(0, 100) / 100.0;
      std::memcpy(at + layout::useVehicleMix.offset, &on, sizeof on);
      std::memcpy(at + layout::singleUnitShare.offset, &singleUnit, sizeof singleUnit);
      std::memcpy(at + layout::trailerTruckShare.offset, &trailer, sizeof trailer);
    } else {
      const std::vector<std::uint8_t> bytes = data.ConsumeBytes<std::uint8_t>(width);
      if (!bytes.empty()) std::memcpy(at, bytes.data(), bytes.size());
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  static const std::string logFile = "/tmp/gyrocap-fuzz-" + std::to_string(getpid()) + ".log";
  FuzzedDataProvider data(bytes, size);

  testing::Records records(2);
  records.FillPattern();
  const int scenario = data.ConsumeBool() ? 1 : 0;
  const auto scenarioIndex =
      static_cast<std::int32_t>((data.ConsumeIntegral<std::uint32_t>() & ~0xFFu) | scenario);
  const bool logOn = data.ConsumeBool();
  const bool rightStamps = data.ConsumeIntegral<std::uint8_t>() != 0;

  for (const layout::Field& field : layout::kAllFields) {
    if (field.direction != layout::Direction::In) continue;
    if (field.type == layout::FieldType::Text) continue;  // the log path is set below
    FillField(data, records, field, scenario);
  }
  if (rightStamps) {
    records.SetInt32(layout::recordVersion, layout::kRecordVersion);
    records.SetInt32(layout::optionsVersion, layout::kOptionsVersion);
  }
  std::remove(logFile.c_str());
  if (logOn) {
    records.SetText(layout::logPath, logFile);
  } else if (data.ConsumeBool()) {
    std::memset(records.At(layout::logPath), 'z', layout::logPath.width);  // no terminating zero
  } else {
    records.SetText(layout::logPath, "");
  }

  fuzzing::StatusWindow status;
  status.mood = static_cast<fuzzing::WindowMood>(
      data.ConsumeIntegralInRange<int>(0, static_cast<int>(fuzzing::WindowMood::Count) - 1));
  status.garbage = data.ConsumeIntegral<std::intptr_t>();
  GyrocapWindow* window = data.ConsumeBool() ? &status.window : nullptr;
  std::uint8_t tally = data.ConsumeIntegral<std::uint8_t>();
  const std::uint8_t tallyBefore = tally;

  const testing::Records before = records;
  if (fuzzing::Library::Get().evaluate(records.record.data(), records.options.data(), scenarioIndex,
                                       window, &tally) != 0) {
    fuzzing::Fail("ObjectEvaluate returned non-zero");
  }

  fuzzing::CheckUntouched(records, before, scenario);
  const std::size_t warnings = logOn ? fuzzing::CheckLogLines(fuzzing::ReadFile(logFile)) : 0;
  const std::uint8_t grown = static_cast<std::uint8_t>(tally - tallyBefore);
  if (grown > warnings) fuzzing::Fail("tally grew by more than the log shows", grown);
  return 0;
}
