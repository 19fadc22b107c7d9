// The committed cursor files and contact sheet: byte for byte what the
// generator draws, every file in the exact monochrome cursor layout, and the
// pictures showing what their names promise.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cursor_pictures.h"

namespace gyrocap::cursors {
namespace {

std::vector<std::uint8_t> ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  EXPECT_TRUE(file.good()) << "cannot read " << path;
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::vector<std::uint8_t> CommittedFile(int index) {
  return ReadFile(std::string(GYROCAP_CURSOR_FOLDER) + "/" + FileName(index));
}

std::uint32_t Number(const std::vector<std::uint8_t>& bytes, std::size_t at, int width) {
  std::uint32_t value = 0;
  for (int i = width - 1; i >= 0; --i) value = value << 8 | bytes.at(at + i);
  return value;
}

// Reads a picture back from the masks of a .cur file, bottom row first; an
// inverting pixel (both bits set) fails the test.
Picture DecodeMasks(const std::vector<std::uint8_t>& file) {
  constexpr std::size_t kColourMask = 22 + 40 + 8;
  constexpr std::size_t kTransparencyMask = kColourMask + 128;
  Picture picture{};
  for (int row = 0; row < kSide; ++row) {
    for (int column = 0; column < kSide; ++column) {
      const std::size_t byte = static_cast<std::size_t>((kSide - 1 - row) * 4 + column / 8);
      const int bit = 0x80 >> (column % 8);
      const bool colour = (file.at(kColourMask + byte) & bit) != 0;
      const bool transparent = (file.at(kTransparencyMask + byte) & bit) != 0;
      EXPECT_FALSE(colour && transparent) << "inverting pixel at " << column << "," << row;
      picture[row][column] =
          transparent ? Pixel::kTransparent : (colour ? Pixel::kWhite : Pixel::kBlack);
    }
  }
  return picture;
}

// Distance of a pixel centre from the middle of the picture, squared, in
// quarter pixels: the disc, 32 across, is what lies below 32 * 32.
int DoubledDistanceSquared(int column, int row) {
  const int x = 2 * column - 31;
  const int y = 2 * row - 31;
  return x * x + y * y;
}
// Well inside the rim, whatever its width.
bool Interior(int column, int row) { return DoubledDistanceSquared(column, row) < 26 * 26; }

TEST(CursorFiles, AreWhatTheGeneratorDraws) {
  for (int index = 0; index < kCursorCount; ++index) {
    SCOPED_TRACE(FileName(index));
    EXPECT_EQ(CommittedFile(index), CursorFile(DrawCursor(index)))
        << "redraw with: cmake --build --preset default --target redraw_cursors";
  }
}

TEST(CursorFiles, HaveTheMonochromeCursorLayout) {
  for (int index = 0; index < kCursorCount; ++index) {
    SCOPED_TRACE(FileName(index));
    const std::vector<std::uint8_t> file = CommittedFile(index);
    ASSERT_EQ(file.size(), 22u + 304u);
    // Directory: reserved, type 2 (cursor), one image.
    EXPECT_EQ(Number(file, 0, 2), 0u);
    EXPECT_EQ(Number(file, 2, 2), 2u);
    EXPECT_EQ(Number(file, 4, 2), 1u);
    // Its entry: 32 x 32, hotspot 0,0, 304 bytes of image at byte 22.
    EXPECT_EQ(file[6], 32);
    EXPECT_EQ(file[7], 32);
    EXPECT_EQ(Number(file, 10, 2), 0u) << "hotspot x";
    EXPECT_EQ(Number(file, 12, 2), 0u) << "hotspot y";
    EXPECT_EQ(Number(file, 14, 4), 304u);
    EXPECT_EQ(Number(file, 18, 4), 22u);
    // The bitmap header: 40 bytes, 32 x 64 (both masks), 1 plane, 1 bit per
    // pixel, no compression, 256 bytes of image; the rest zero.
    constexpr std::size_t kHeader = 22;
    EXPECT_EQ(Number(file, kHeader + 0, 4), 40u);
    EXPECT_EQ(Number(file, kHeader + 4, 4), 32u);
    EXPECT_EQ(Number(file, kHeader + 8, 4), 64u);
    EXPECT_EQ(Number(file, kHeader + 12, 2), 1u);
    EXPECT_EQ(Number(file, kHeader + 14, 2), 1u);
    EXPECT_EQ(Number(file, kHeader + 16, 4), 0u);
    EXPECT_EQ(Number(file, kHeader + 20, 4), 256u);
    for (std::size_t at = kHeader + 24; at < kHeader + 40; at += 4) {
      EXPECT_EQ(Number(file, at, 4), 0u) << "header byte " << at - kHeader;
    }
    // The colour table: black, then white (blue, green, red, reserved).
    EXPECT_EQ(Number(file, kHeader + 40, 4), 0x00000000u);
    EXPECT_EQ(Number(file, kHeader + 44, 4), 0x00FFFFFFu);

    // Transparent exactly outside the disc, with a black rim.
    const Picture picture = DecodeMasks(file);
    for (int row = 0; row < kSide; ++row) {
      for (int column = 0; column < kSide; ++column) {
        const int distance = DoubledDistanceSquared(column, row);
        const Pixel pixel = picture[row][column];
        EXPECT_EQ(pixel == Pixel::kTransparent, distance >= 32 * 32) << column << "," << row;
        if (distance < 32 * 32 && distance >= 30 * 30) {
          EXPECT_EQ(pixel, Pixel::kBlack) << "rim at " << column << "," << row;
        }
      }
    }
  }
}

Picture Pie(int frame) { return DecodeMasks(CommittedFile(kGlobeFrames + frame)); }

// Which interior pixels of a pie frame are black, as one predicate of the
// pixel's column and row must say.
template <typename Expected>
void ExpectInteriorBlackWhere(const Picture& picture, Expected expected) {
  for (int row = 0; row < kSide; ++row) {
    for (int column = 0; column < kSide; ++column) {
      if (!Interior(column, row)) continue;
      EXPECT_EQ(picture[row][column] == Pixel::kBlack, expected(column, row))
          << column << "," << row;
    }
  }
}

// Columns 0..15 are the left half, rows 0..15 the upper half; columns 15 and
// 16 above the centre hold the radius to twelve o'clock.
bool OnRadius(int column, int row) { return (column == 15 || column == 16) && row <= 15; }

TEST(CursorPictures, PieLandmarks) {
  {
    SCOPED_TRACE("PIE0: only the radius up to twelve o'clock");
    ExpectInteriorBlackWhere(Pie(0), [](int column, int row) { return OnRadius(column, row); });
  }
  {
    SCOPED_TRACE("PIE14: the right half");
    ExpectInteriorBlackWhere(
        Pie(14), [](int column, int row) { return column >= 16 || OnRadius(column, row); });
  }
  {
    SCOPED_TRACE("PIE22: three quarters, all but the upper left");
    ExpectInteriorBlackWhere(Pie(22), [](int column, int row) {
      return column >= 16 || row >= 16 || OnRadius(column, row);
    });
  }
  {
    SCOPED_TRACE("PIE29: black all over");
    ExpectInteriorBlackWhere(Pie(29), [](int, int) { return true; });
  }
}

TEST(CursorPictures, PieGrowsEveryFrame) {
  for (int frame = 1; frame < kPieFrames; ++frame) {
    SCOPED_TRACE(frame);
    const Picture before = Pie(frame - 1);
    const Picture after = Pie(frame);
    int added = 0;
    for (int row = 0; row < kSide; ++row) {
      for (int column = 0; column < kSide; ++column) {
        if (before[row][column] == Pixel::kBlack) {
          EXPECT_EQ(after[row][column], Pixel::kBlack) << "lost at " << column << "," << row;
        } else if (after[row][column] == Pixel::kBlack) {
          ++added;
        }
      }
    }
    EXPECT_GT(added, 0);
  }
}

TEST(CursorPictures, GlobeFramesShowLandAndSeaAndAllDiffer) {
  std::vector<Picture> frames;
  for (int frame = 0; frame < kGlobeFrames; ++frame) {
    SCOPED_TRACE(frame);
    frames.push_back(DecodeMasks(CommittedFile(frame)));
    int land = 0;
    int sea = 0;
    for (int row = 0; row < kSide; ++row) {
      for (int column = 0; column < kSide; ++column) {
        if (!Interior(column, row)) continue;
        (frames.back()[row][column] == Pixel::kBlack ? land : sea) += 1;
      }
    }
    EXPECT_GT(land, 20);
    EXPECT_GT(sea, land);
    for (int earlier = 0; earlier < frame; ++earlier) EXPECT_NE(frames[earlier], frames.back());
  }
}

TEST(CursorFiles, ContactSheetIsWhatTheGeneratorDraws) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_NE(png_image_begin_read_from_file(&image, GYROCAP_CONTACT_SHEET), 0) << image.message;
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
  ASSERT_NE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr), 0) << image.message;

  const ContactSheet expected = DrawContactSheet();
  EXPECT_EQ(static_cast<int>(image.width), expected.width);
  EXPECT_EQ(static_cast<int>(image.height), expected.height);
  EXPECT_TRUE(rgb == expected.rgb)
      << "redraw with: cmake --build --preset default --target redraw_cursors";
}

}  // namespace
}  // namespace gyrocap::cursors
