#pragma once

#include "record_builder.h"

namespace gyrocap::bench {

// The four model stages over the record, with nothing around them.
void RunModelStages(testing::Records& records, int scenario = 0);

}  // namespace gyrocap::bench
