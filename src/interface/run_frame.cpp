#include "interface/run_frame.h"

#include <cstring>

#include "diagnostics/message_log.h"
#include "gyrocap/method_rules.h"

namespace gyrocap::frame {
namespace {

// A logPath with no terminating zero within its field is not a text: no log
// is opened for it and nothing beyond the field is read.
void OpenLogOfRecord(const layout::RecordView& record) {
  const char* logPath = record.TextBytes(layout::logPath);
  if (logPath[0] == '\0') return;
  const bool terminated = std::memchr(logPath, '\0', layout::logPath.width) != nullptr;
  diagnostics::OpenRunLog(terminated ? logPath : nullptr, record.UInt8(layout::warningLevel));
}

// Any other period is used as given, with a warning.
void CheckPeriod(const layout::RecordView& record) {
  const double periodHours = record.Double(layout::periodHours);
  if (GyrocapStandardPeriod(periodHours) != 0) return;
  diagnostics::LogWarning("round_timeperiod",
                          "Intersection #%u: Non-standard time period. Expected 1.00 or 0.25.  "
                          "Calculation will still run.",
                          static_cast<unsigned>(record.UInt16(layout::intersectionNumber)));
}

}  // namespace

void BeginRun(const layout::RecordView& record, platform::Window statusWindow) {
  OpenLogOfRecord(record);
  diagnostics::BeginRunDiagnostics(statusWindow);
  CheckPeriod(record);
}

void EndRun(std::uint8_t* warningTally) {
  const std::uint8_t warnings = diagnostics::EndRunDiagnostics();
  *warningTally = static_cast<std::uint8_t>(*warningTally + warnings);
}

}  // namespace gyrocap::frame
