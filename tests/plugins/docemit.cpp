// A test report writer, built as Docemit.dll: records its loading, each call
// with its arguments and its unloading in the file named by
// GYROCAP_TEST_DOCEMIT_RECORD.
#include <cinttypes>
#include <cstdint>
#include <string>

#include "gyrocap/plugins.h"
#include "plugin_record.h"

namespace {

constexpr char kRecordVariable[] = "GYROCAP_TEST_DOCEMIT_RECORD";

[[maybe_unused]] std::string Address(const void* pointer) {
  return std::to_string(reinterpret_cast<std::uintptr_t>(pointer));
}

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
  gyrocap::testing::AppendRecordLine(
      kRecordVariable, "call record=" + Address(record) + " options=" + Address(options) +
                           " scenarioIndex=" + std::to_string(scenarioIndex) +
                           " analysisType=" + (analysisType != nullptr ? analysisType : "(null)") +
                           " extraResults=" + Address(extraResults) +
                           " extraByte=" + std::to_string(extraByte));
}
#endif
