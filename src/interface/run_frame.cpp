#include "interface/run_frame.h"

#include <cstring>

#include "diagnostics/diagnostics_state.h"
#include "diagnostics/message_log.h"
#include "gyrocap/method_rules.h"

namespace gyrocap::frame {
namespace {

using diagnostics::diagnosticsState;

// A logPath with no terminating zero within its field is not a text: no log
// is opened for it and nothing beyond the field is read.
void OpenRunLog(const layout::RecordView& record) {
  const char* logPath = record.TextBytes(layout::logPath);
  if (logPath[0] == '\0') return;
  if (std::memchr(logPath, '\0', layout::logPath.width) != nullptr) {
    diagnosticsState.logFile = platform::OpenTextForAppend(logPath);
  }
  diagnosticsState.warningLevel = record.UInt8(layout::warningLevel);
}

// Any other period is used as given, with a warning.
void CheckPeriod(const layout::RecordView& record) {
  const double periodHours = record.Double(layout::periodHours);
  if (GyrocapStandardPeriod(periodHours)) return;
  diagnostics::LogWarning("round_timeperiod",
                          "Intersection #%u: Non-standard time period. Expected 1.00 or 0.25.  "
                          "Calculation will still run.",
                          static_cast<unsigned>(record.UInt16(layout::intersectionNumber)));
}

}  // namespace

void BeginRun(const layout::RecordView& record, platform::Window statusWindow) {
  OpenRunLog(record);
  diagnosticsState.statusWindow = statusWindow;
  diagnostics::ResetWarningCount();
  CheckPeriod(record);
}

void EndRun(std::uint8_t* warningTally) {
  if (diagnosticsState.logFile != nullptr) {
    std::fclose(diagnosticsState.logFile);
    diagnosticsState.logFile = nullptr;
  }
  diagnosticsState.statusWindow = nullptr;
  *warningTally = static_cast<std::uint8_t>(*warningTally + diagnosticsState.warningCount);
}

}  // namespace gyrocap::frame
