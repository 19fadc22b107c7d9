// An evaluation over a bare record buffer, for the model's unit tests.
#pragma once

#include "model/evaluation.h"
#include "record_builder.h"

namespace gyrocap::testing {

inline model::Evaluation EvaluationOf(Records& records, int scenario = 0) {
  return model::Evaluation(layout::RecordView(
      records.record.data(), static_cast<std::uint8_t>(scenario), records.options.data()));
}

// movementPce of one approach, left / through / right, PCE/h.
inline void SetPce(Records& records, int approach, double left, double through, double right) {
  const auto first = static_cast<std::uint32_t>(3 * approach);
  records.SetDouble(layout::movementPce, first, left);
  records.SetDouble(layout::movementPce, first + 1, through);
  records.SetDouble(layout::movementPce, first + 2, right);
}

}  // namespace gyrocap::testing
