#include "util/busy_cursors.h"

#include <cstdio>

namespace gyrocap::util {
namespace {

constexpr std::int32_t kLastGlobeFrame = 9;
constexpr std::uint64_t kPieSteps = 30;
// Room for "world" or "pie" and any 32-bit number.
constexpr std::size_t kCursorNameSize = 32;

// The globe frame the next ShowBusyCursor shows; 0..9 between calls.
std::int32_t busyFrame = 0;

platform::Cursor ShowModuleCursor(const char* name) {
  return platform::SetCurrentCursor(platform::LoadModuleCursor(name));
}

}  // namespace

platform::Cursor ShowBusyCursor() {
  const std::int32_t frame = busyFrame;
  busyFrame = frame + 1;
  char name[kCursorNameSize];
  std::snprintf(name, sizeof name, "world%d", static_cast<int>(frame));
  const platform::Cursor previous = ShowModuleCursor(name);
  if (busyFrame > kLastGlobeFrame) busyFrame = 0;
  return previous;
}

platform::Cursor ShowProgressCursor(std::uint32_t done, std::uint32_t total) {
  if (done >= total) return ShowModuleCursor("pie29");  // done, overdone, or nothing to do
  // 30 x done needs more than 32 bits when done exceeds 143165576; the
  // quotient is below 30 because done < total.
  const std::uint64_t frame = kPieSteps * done / total;
  char name[kCursorNameSize];
  std::snprintf(name, sizeof name, "pie%d", static_cast<int>(frame));
  return ShowModuleCursor(name);
}

}  // namespace gyrocap::util
