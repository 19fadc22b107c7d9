// A test report writer, built as Docemit.dll: records its loading, each call
// with its arguments and its unloading in the file named by
// GYROCAP_TEST_DOCEMIT_RECORD.
#include <cinttypes>
#include <cstdint>
#include <cstdio>

#include "plugin_record.h"

namespace {

constexpr char kRecordVariable[] = "GYROCAP_TEST_DOCEMIT_RECORD";

// Loading and unloading show up as the construction and destruction of this.
struct LoadRecorder {
  LoadRecorder() { gyrocap::testing::AppendRecordLine(kRecordVariable, "load"); }
  ~LoadRecorder() { gyrocap::testing::AppendRecordLine(kRecordVariable, "unload"); }
} loadRecorder;

}  // namespace

#ifndef DOCEMIT_WITHOUT_ENTRY_POINT
extern "C" void DoWriteEvaluateXML(void* record, void* options, std::int32_t scenarioIndex,
                                   const char* analysisType, void* extraResults) {
  const unsigned extraByte =
      extraResults != nullptr ? *static_cast<unsigned char*>(extraResults) : 999u;
  char line[512];
  std::snprintf(line, sizeof line,
                "call record=%" PRIuPTR " options=%" PRIuPTR " scenarioIndex=%" PRId32
                " analysisType=%s extraResults=%" PRIuPTR " extraByte=%u",
                reinterpret_cast<std::uintptr_t>(record), reinterpret_cast<std::uintptr_t>(options),
                scenarioIndex, analysisType != nullptr ? analysisType : "(null)",
                reinterpret_cast<std::uintptr_t>(extraResults), extraByte);
  gyrocap::testing::AppendRecordLine(kRecordVariable, line);
}
#endif
