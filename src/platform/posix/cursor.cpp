// The POSIX cursor: one current cursor per thread, as SetCursor keeps it.
#include "platform/platform.h"

namespace gyrocap::platform {
namespace {
thread_local Cursor currentCursor = nullptr;
// The stand-in for the system's wait cursor; only its address matters.
constexpr char kWaitCursor[] = "wait";
}  // namespace

Cursor LoadWaitCursor() { return kWaitCursor; }

Cursor SetCurrentCursor(Cursor cursor) {
  const Cursor previous = currentCursor;
  currentCursor = cursor;
  return previous;
}

}  // namespace gyrocap::platform

extern "C" const void* GyrocapGetCursor(void) { return gyrocap::platform::currentCursor; }
extern "C" const void* GyrocapSetCursor(const void* cursor) {
  return gyrocap::platform::SetCurrentCursor(cursor);
}
