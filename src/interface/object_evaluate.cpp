// ObjectEvaluate: the library's one entry point. It frames one evaluation of
// one scenario: wait cursor, version check, run set-up, the model stages,
// run teardown, report hand-off, cursor back. Every path runs every step.
#include <cstdint>
#include <cstdlib>

#include "gyrocap/record_layout.h"
#include "interface/report_handoff.h"
#include "interface/run_frame.h"
#include "model/capacity_model.h"
#include "model/evaluation.h"
#include "platform/platform.h"

namespace {

using namespace gyrocap;

constexpr char kCompatibilityText[] = "Compatibility error using evaluate DLL.";
constexpr char kCompatibilityCaption[] = "Quorvex for Windows";

// The host's layout is the only one we know; a different stamp is reported,
// and the evaluation still reads the records with this layout.
void CheckVersions(const layout::RecordView& view) {
  if (view.Int32(layout::recordVersion) != layout::kRecordVersion ||
      view.Int32(layout::optionsVersion) != layout::kOptionsVersion) {
    platform::ShowMessageBox(nullptr, kCompatibilityText, kCompatibilityCaption,
                             platform::kMessageBoxIconError | platform::kMessageBoxOk);
  }
}

}  // namespace

extern "C" std::int32_t ObjectEvaluate(void* record, void* options, std::int32_t scenarioIndex,
                                       platform::Window statusWindow, std::uint8_t* warningTally) {
  const platform::Cursor previousCursor = platform::SetCurrentCursor(platform::LoadWaitCursor());
  // Handed to the report writer; the library never touches the byte itself.
  void* extraResults = std::calloc(1, 1);

  // Only the low byte of the index selects the scenario.
  const auto scenario =
      static_cast<std::uint8_t>(static_cast<std::uint32_t>(scenarioIndex) & 0xFFu);
  model::Evaluation evaluation(layout::RecordView(static_cast<unsigned char*>(record), scenario,
                                                  static_cast<const unsigned char*>(options)));
  CheckVersions(evaluation.view);
  frame::BeginRun(evaluation.view, statusWindow);

  model::RunCapacityModel(evaluation);

  frame::EndRun(warningTally);
  if (evaluation.view.Int32(layout::writeReport) != 0) {
    frame::HandOffReport(record, options, scenarioIndex, statusWindow, extraResults);
  }
  std::free(extraResults);
  platform::SetCurrentCursor(previousCursor);
  return 0;
}
