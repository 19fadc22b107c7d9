// The module's 40 cursor pictures: ten views of a turning globe and thirty
// stages of a filling pie, each a 32 x 32 monochrome cursor with transparent
// corners. This code draws them and lays them out as cursor resources and as
// .cur files; the generator writes those files, and the tests compare the
// committed files with what is drawn here.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace gyrocap::cursors {

inline constexpr int kGlobeFrames = 10;  // WORLD0 .. WORLD9, cursor images 1 .. 10
inline constexpr int kPieFrames = 30;    // PIE0 .. PIE29, cursor images 11 .. 40
inline constexpr int kCursorCount = kGlobeFrames + kPieFrames;
inline constexpr int kSide = 32;  // pixels across and down

enum class Pixel : std::uint8_t { kTransparent, kBlack, kWhite };

// Rows top to bottom, pixels left to right.
using Picture = std::array<std::array<Pixel, kSide>, kSide>;

// Cursor index 0..39 in resource order: the globe frames, then the pie frames.
std::string ResourceName(int index);  // "WORLD0" .. "PIE29"
std::string FileName(int index);      // "world0.cur" .. "pie29.cur"

Picture DrawGlobe(int frame);  // 0..9
Picture DrawPie(int frame);    // 0..29
Picture DrawCursor(int index);

// True for a pixel whose centre lies inside the disc, 32 pixels across, that
// every picture fills; everything outside it is transparent.
bool InsideDisc(int column, int row);

// The cursor resource: hotspot (x, y), the 40-byte bitmap header, the colour
// table (black, white), the colour mask and the transparency mask, each mask
// 32 rows of 4 bytes, bottom row first. 308 bytes.
inline constexpr std::size_t kResourceSize = 308;
std::vector<std::uint8_t> CursorResource(const Picture& picture);

// The .cur file: a 6-byte directory header and one 16-byte entry that carries
// the hotspot, then the resource without its hotspot. The resource compiler
// turns this back into CursorResource().
inline constexpr std::size_t kFileHeaderSize = 22;
inline constexpr std::size_t kFileSize = kFileHeaderSize + kResourceSize - 4;
std::vector<std::uint8_t> CursorFile(const Picture& picture);

// All 40 pictures enlarged on one sheet, ten to a row (the globe, then the pie
// in three rows), as 8-bit RGB; transparent pixels show the grey background.
struct ContactSheet {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // rows top to bottom, 3 bytes a pixel
};
ContactSheet DrawContactSheet();

}  // namespace gyrocap::cursors
