// The busy and progress cursors over the POSIX platform layer, which finds
// the cursors built into the library by name and keeps the current cursor per
// thread. A cursor handle is the address of its 308 resource bytes.
#include "util/busy_cursors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "gyrocap/host.h"
#include "platform/platform.h"

namespace gyrocap::util {
namespace {

using platform::Cursor;
using platform::LoadModuleCursor;

Cursor Named(const std::string& name) {
  const Cursor cursor = LoadModuleCursor(name.c_str());
  EXPECT_NE(cursor, nullptr) << name;
  return cursor;
}

// A cursor that is not one of the module's, to see what the first call hands back.
constexpr char kHostCursor[] = "host";

TEST(ModuleCursors, AreTheCommittedFilesFoundWithoutRegardToCase) {
  const char* const names[] = {"WORLD", "PIE"};
  const int frames[] = {10, 30};
  for (int group = 0; group < 2; ++group) {
    for (int frame = 0; frame < frames[group]; ++frame) {
      const std::string name = names[group] + std::to_string(frame);
      SCOPED_TRACE(name);
      std::string lower = name;
      for (char& letter : lower) letter = static_cast<char>(std::tolower(letter));
      std::string mixed = lower;
      mixed[0] = name[0];
      const Cursor cursor = Named(name);
      EXPECT_EQ(LoadModuleCursor(lower.c_str()), cursor);
      EXPECT_EQ(LoadModuleCursor(mixed.c_str()), cursor);

      // The resource: the hotspot 0,0, then the image of the .cur file.
      std::ifstream file(std::string(GYROCAP_CURSOR_FOLDER) + "/" + lower + ".cur",
                         std::ios::binary);
      const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file), {}};
      ASSERT_EQ(bytes.size(), 326u);
      std::vector<unsigned char> resource(308, 0);
      std::copy(bytes.begin() + 22, bytes.end(), resource.begin() + 4);
      EXPECT_EQ(std::memcmp(cursor, resource.data(), resource.size()), 0);
    }
  }
}

TEST(ModuleCursors, UnknownNamesFindNothing) {
  for (const char* name : {"world10", "pie30", "pie", "world", "", "pie22 ", "wait", "PIE-1"}) {
    EXPECT_EQ(LoadModuleCursor(name), nullptr) << '"' << name << '"';
  }
  EXPECT_EQ(LoadModuleCursor(nullptr), nullptr);
}

// The only test in this program that calls ShowBusyCursor, and each test runs
// in a process of its own: the first call here is the first after load.
TEST(ShowBusyCursor, CyclesThroughTheTenGlobeFramesFromLoad) {
  GyrocapSetCursor(kHostCursor);
  Cursor expectedPrevious = kHostCursor;
  for (int call = 1; call <= 21; ++call) {
    SCOPED_TRACE(call);
    EXPECT_EQ(ShowBusyCursor(), expectedPrevious);
    const Cursor shown = Named("WORLD" + std::to_string((call - 1) % 10));
    EXPECT_EQ(GyrocapGetCursor(), shown);
    expectedPrevious = shown;
  }
}

struct ProgressCase {
  std::uint32_t done;
  std::uint32_t total;
  const char* shows;
};

TEST(ShowProgressCursor, PicksThePieFrameForTheFractionDone) {
  const ProgressCase cases[] = {
      {0, 30, "PIE0"},
      {1, 30, "PIE1"},
      {29, 30, "PIE29"},
      {30, 30, "PIE29"},
      {31, 30, "PIE29"},
      {1, 60, "PIE0"},
      {2, 60, "PIE1"},
      {59, 60, "PIE29"},
      {0, 0, "PIE29"},  // nothing to do: done, without dividing by 0
      {7, 0, "PIE29"},
      {4294967295u, 0, "PIE29"},
      // 30 x done needs more than 32 bits: a 32-bit product would wrap.
      {3000000000u, 4000000000u, "PIE22"},
      {143165577, 4294967295u, "PIE1"},  // 30 x done = 2^32 + 15
      {4294967294u, 4294967295u, "PIE29"},
      {1, 4294967295u, "PIE0"},
      {4294967295u, 4294967295u, "PIE29"},
  };
  GyrocapSetCursor(kHostCursor);
  Cursor expectedPrevious = kHostCursor;
  for (const ProgressCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.done) + " of " + std::to_string(c.total));
    EXPECT_EQ(ShowProgressCursor(c.done, c.total), expectedPrevious);
    EXPECT_EQ(GyrocapGetCursor(), Named(c.shows)) << "expected " << c.shows;
    expectedPrevious = GyrocapGetCursor();
  }
}

}  // namespace
}  // namespace gyrocap::util
