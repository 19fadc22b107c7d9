// The model floor: the capacity model linked in directly, without the frame.
// Its record gives no warning, so the diagnostics below are never reached;
// they only satisfy the linker.
#include "bench_model.h"

#include "diagnostics/warning_hook.h"
#include "model/capacity_model.h"

namespace gyrocap::bench {

void RunModelStages(testing::Records& records, int scenario) {
  model::Evaluation evaluation(layout::RecordView(
      records.record.data(), static_cast<std::uint8_t>(scenario), records.options.data()));
  model::RunCapacityModel(evaluation);
}

}  // namespace gyrocap::bench

namespace gyrocap::diagnostics {
void LogWarning(const char* /*key*/, const char* /*format*/, ...) {}
}  // namespace gyrocap::diagnostics
