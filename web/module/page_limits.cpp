// The reader's limit for the page, which hands the module no more of a text
// than the reader needs to refuse it.
#include <cstdint>

#include "input/input.h"

extern "C" std::uint32_t GyrocapPageLargestText() {
  return static_cast<std::uint32_t>(gyrocap::tool::kLargestFile);
}
