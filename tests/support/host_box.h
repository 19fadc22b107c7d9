// A message box as a host sees it, the same on both builds' test hosts.
#pragma once

#include <cstdint>
#include <string>

namespace gyrocap::testing {

struct HostBox {
  std::string caption;
  std::string text;
  bool owned;           // it has an owner window
  std::uint32_t style;  // GYROCAP_MB_* bits, as far as the box shows them
};

}  // namespace gyrocap::testing
