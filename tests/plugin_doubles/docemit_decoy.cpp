// A decoy report writer, built as Docemit.dll and put where the library must
// not look for its report writer (the current folder, the search path).
// Whatever loads or calls it shows up as "decoy" lines in the record file of
// the real test report writer.
#include <cstdint>

#include "plugin_record.h"

namespace {

constexpr char kRecordVariable[] = "GYROCAP_TEST_DOCEMIT_RECORD";

struct LoadRecorder {
  LoadRecorder() { gyrocap::testing::AppendRecordLine(kRecordVariable, "decoy load"); }
  ~LoadRecorder() { gyrocap::testing::AppendRecordLine(kRecordVariable, "decoy unload"); }
} loadRecorder;

}  // namespace

extern "C" void DoWriteEvaluateXML(void*, void*, std::int32_t, const char*, void*) {
  gyrocap::testing::AppendRecordLine(kRecordVariable, "decoy call");
}
