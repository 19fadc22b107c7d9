// The busy and progress cursors compiled into a Windows program with the
// Win32 platform layer, whose module handle is Gyrocap.dll's: the cursors come
// from the DLL's own resources through LoadCursorA, under Wine.
#include <windows.h>

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <string>

#include "gyrocap_dll.h"
#include "platform/platform.h"
#include "util/busy_cursors.h"

namespace gyrocap::testing {
namespace {

HMODULE Module() { return GyrocapDll::Get().module; }

HCURSOR Named(const std::string& name) {
  const HCURSOR cursor = LoadCursorA(Module(), name.c_str());
  EXPECT_NE(cursor, nullptr) << name;
  return cursor;
}

std::string Lower(std::string name) {
  for (char& letter : name) letter = static_cast<char>(std::tolower(letter));
  return name;
}

class Cursors : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(Module(), nullptr);
    platform::moduleHandle = Module();
  }
  const HCURSOR hostCursor = LoadCursorA(nullptr, IDC_ARROW);
};

TEST_F(Cursors, LoadByTheirLowerCaseNamesAsMonochrome32By32WithHotspotTopLeft) {
  for (int frame = 0; frame < 40; ++frame) {
    const std::string name =
        frame < 10 ? "WORLD" + std::to_string(frame) : "PIE" + std::to_string(frame - 10);
    SCOPED_TRACE(name);
    const HCURSOR cursor = Named(Lower(name));
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(LoadCursorA(Module(), name.c_str()), cursor);

    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(cursor, &info));
    EXPECT_FALSE(info.fIcon);
    EXPECT_EQ(info.xHotspot, 0u);
    EXPECT_EQ(info.yHotspot, 0u);
    EXPECT_EQ(info.hbmColor, nullptr) << "monochrome: both masks in one bitmap";
    BITMAP mask{};
    ASSERT_NE(GetObjectA(info.hbmMask, sizeof mask, &mask), 0);
    EXPECT_EQ(mask.bmWidth, 32);
    EXPECT_EQ(mask.bmHeight, 64);
    EXPECT_EQ(mask.bmBitsPixel, 1);
    DeleteObject(info.hbmMask);
    if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
  }
  EXPECT_EQ(LoadCursorA(Module(), "world10"), nullptr);
  EXPECT_EQ(LoadCursorA(Module(), "pie30"), nullptr);
}

// The only test here that calls ShowBusyCursor: its first call is the first
// since the program started.
TEST_F(Cursors, BusyCursorCyclesThroughTheGlobeFrames) {
  SetCursor(hostCursor);
  HCURSOR expectedPrevious = hostCursor;
  for (int call = 1; call <= 21; ++call) {
    SCOPED_TRACE(call);
    EXPECT_EQ(util::ShowBusyCursor(), expectedPrevious);
    const HCURSOR shown = Named("world" + std::to_string((call - 1) % 10));
    EXPECT_EQ(GetCursor(), shown);
    expectedPrevious = shown;
  }
}

TEST_F(Cursors, ProgressCursorShowsThePieFrameForTheFractionDone) {
  struct Case {
    std::uint32_t done;
    std::uint32_t total;
    const char* shows;
  };
  const Case cases[] = {
      {0, 30, "pie0"},
      {1, 30, "pie1"},
      {29, 30, "pie29"},
      {30, 30, "pie29"},
      {1, 60, "pie0"},
      {2, 60, "pie1"},
      {0, 0, "pie29"},
      {9, 0, "pie29"},
      {3000000000u, 4000000000u, "pie22"},
      {143165577, 4294967295u, "pie1"},
  };
  SetCursor(hostCursor);
  HCURSOR expectedPrevious = hostCursor;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.done) + " of " + std::to_string(c.total));
    EXPECT_EQ(util::ShowProgressCursor(c.done, c.total), expectedPrevious);
    EXPECT_EQ(GetCursor(), Named(c.shows)) << "expected " << c.shows;
    expectedPrevious = GetCursor();
  }
  SetCursor(hostCursor);
}

}  // namespace
}  // namespace gyrocap::testing
