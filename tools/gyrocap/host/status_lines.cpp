#include "host/status_lines.h"

#include <algorithm>
#include <cstring>

namespace gyrocap::tool {

std::intptr_t StatusLines::Handle(std::uint32_t message, std::uintptr_t wParam,
                                  std::intptr_t lParam, bool& handled) {
  handled = true;
  switch (message) {
    case GYROCAP_STATUS_GET_LINE_COUNT:
      return static_cast<std::intptr_t>(count_);
    case GYROCAP_STATUS_GET_LINE: {
      // Any index but the last line's (−1 for an empty list) leaves the
      // buffer as it is.
      if (count_ > 0 && wParam == count_ - 1 && lParam != 0) {
        char* buffer = reinterpret_cast<char*>(lParam);
        const std::size_t length = std::min(last_.size(), kStatusLineBuffer - 1);
        std::memcpy(buffer, last_.data(), length);
        buffer[length] = '\0';
      }
      return 0;
    }
    case GYROCAP_STATUS_APPEND_LINE:
      if (lParam != 0) {
        // Not shown from here: the window drops a line that repeats the
        // last one, the run log has them all (ShowLibraryWarnings).
        last_ = reinterpret_cast<const char*>(lParam);
        ++count_;
      }
      return 0;
    case GYROCAP_STATUS_AFTER_APPEND:
      return 0;
    default:
      handled = false;
      return 0;
  }
}

}  // namespace gyrocap::tool
