// ObjectEvaluate on arbitrary records and options. The fuzzer's bytes
// (object_evaluate_input.h) set every field the library reads, pick the
// scenario, the log and the status window's behaviour. Afterwards the host's
// bytes must be as they were, the tally may have grown only by the warnings
// the log shows, and every log line must be complete.
#include <unistd.h>

#include <filesystem>

#include "fuzz_host.h"
#include "object_evaluate_input.h"

namespace {

using namespace gyrocap;

// The log file and a folder that holds nothing but a log folder, per process.
struct Scratch {
  std::string folder = "/tmp/gyrocap-fuzz-" + std::to_string(getpid());
  std::string logFile = folder + "/run.log";
  std::string logFolder = folder + "/logs";
  Scratch() { std::filesystem::create_directories(logFolder); }
};

void SetLogPath(testing::Records& records, fuzzing::LogChoice choice, const Scratch& scratch) {
  switch (choice) {
    case fuzzing::LogChoice::None:
    case fuzzing::LogChoice::Count:
      records.SetText(layout::logPath, "");
      break;
    case fuzzing::LogChoice::File:
      records.SetText(layout::logPath, scratch.logFile);
      break;
    case fuzzing::LogChoice::Unterminated:
      std::memset(records.At(layout::logPath), 'z', layout::logPath.width);
      break;
    case fuzzing::LogChoice::Folder:
      records.SetText(layout::logPath, scratch.logFolder);
      break;
    case fuzzing::LogChoice::MissingFolder:
      records.SetText(layout::logPath, scratch.folder + "/missing/run.log");
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  static const Scratch scratch;
  static const fuzzing::Call pristine;  // the host's byte pattern, drawn once
  fuzzing::Call call = pristine;
  fuzzing::InputReader reader(bytes, size);
  fuzzing::WalkCall(reader, call);
  testing::Records& records = call.records;
  if (call.rightStamps()) {
    records.SetInt32(layout::recordVersion, layout::kRecordVersion);
    records.SetInt32(layout::optionsVersion, layout::kOptionsVersion);
  }
  std::remove(scratch.logFile.c_str());
  SetLogPath(records, call.log(), scratch);

  fuzzing::StatusWindow status;
  status.mood = call.mood();
  status.garbage = static_cast<std::intptr_t>(call.garbage);
  GyrocapWindow* window = call.hasWindow() ? &status.window : nullptr;
  std::uint8_t tally = call.tally;

  const testing::Records before = records;
  if (fuzzing::Library::Get().evaluate(records.record.data(), records.options.data(),
                                       call.scenarioIndex(), window, &tally) != 0) {
    fuzzing::Fail("ObjectEvaluate returned non-zero");
  }

  fuzzing::CheckUntouched(records, before, call.scenario());
  const bool logged = call.log() == fuzzing::LogChoice::File;
  const std::string log = fuzzing::ReadFile(scratch.logFile);
  if (!logged && !log.empty()) fuzzing::Fail("a log written without a usable log path");
  const std::size_t warnings = logged ? fuzzing::CheckLogLines(log) : 0;
  const std::uint8_t grown = static_cast<std::uint8_t>(tally - call.tally);
  if (grown > warnings) fuzzing::Fail("tally grew by more than the log shows", grown);
  if (!std::filesystem::is_empty(scratch.logFolder)) fuzzing::Fail("a file in the log folder");
  return 0;
}
