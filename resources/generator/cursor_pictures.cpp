#include "cursor_pictures.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace gyrocap::cursors {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Sine and cosine by their power series in plain IEEE arithmetic: the library
// functions may differ in the last bit between machines, and a pixel on a
// boundary must come out the same wherever the pictures are drawn.
double Sine(double angle) {
  double term = angle;
  double sum = angle;
  for (int n = 1; n < 40; ++n) {
    term = -term * angle * angle / ((2.0 * n) * (2.0 * n + 1.0));
    sum = sum + term;
  }
  return sum;
}
double Cosine(double angle) {
  double term = 1.0;
  double sum = 1.0;
  for (int n = 1; n < 40; ++n) {
    term = -term * angle * angle / ((2.0 * n - 1.0) * (2.0 * n));
    sum = sum + term;
  }
  return sum;
}
double Radians(double degrees) { return degrees * kPi / 180.0; }

// A pixel's centre relative to the centre of the picture, in pixels, x to the
// right and y upwards. Centres lie on half pixels, so neither is ever 0.
struct Offset {
  double x;
  double y;
};
Offset CentreOffset(int column, int row) {
  return {(2.0 * column - 31.0) / 2.0, (31.0 - 2.0 * row) / 2.0};
}

// The black rim: every pixel of the disc whose centre is at least this far
// from the middle.
constexpr double kRimInnerRadius = 14.5;  // pixels
bool OnRim(int column, int row) {
  const Offset offset = CentreOffset(column, row);
  return offset.x * offset.x + offset.y * offset.y >= kRimInnerRadius * kRimInnerRadius;
}

// ---- The globe ----

struct Vector {
  double x, y, z;
};
double Dot(const Vector& a, const Vector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// A point of the globe by longitude and latitude in degrees; z towards the
// viewer at longitude 0, y through the north pole.
Vector PointAt(double longitude, double latitude) {
  const double lon = Radians(longitude);
  const double lat = Radians(latitude);
  return {Cosine(lat) * Sine(lon), Sine(lat), Cosine(lat) * Cosine(lon)};
}

// The land: round patches (centre longitude and latitude, radius, all in
// degrees) that overlap into rough continents.
struct LandPatch {
  double longitude, latitude, radius;
};
constexpr LandPatch kLand[] = {
    {-105.0, 50.0, 22.0}, {-85.0, 35.0, 14.0},  {-95.0, 18.0, 8.0},   {-42.0, 72.0, 10.0},
    {-72.0, 5.0, 12.0},   {-58.0, -12.0, 18.0}, {-66.0, -35.0, 10.0}, {-70.0, -48.0, 6.0},
    {10.0, 50.0, 10.0},   {25.0, 58.0, 9.0},    {15.0, 10.0, 18.0},   {28.0, -10.0, 16.0},
    {25.0, -28.0, 10.0},  {45.0, 25.0, 10.0},   {70.0, 50.0, 20.0},   {100.0, 55.0, 22.0},
    {78.0, 20.0, 9.0},    {105.0, 25.0, 14.0},  {125.0, 60.0, 14.0},  {134.0, -24.0, 14.0},
    {0.0, -90.0, 18.0},   {-152.0, 64.0, 10.0}, {138.0, 37.0, 6.0},   {145.0, -6.0, 8.0},
    {115.0, -2.0, 7.0},   {172.0, -41.0, 6.0},  {-157.0, 20.0, 4.0},
};
constexpr double kGlobeRadius = kRimInnerRadius;  // pixels: the sphere fills the rim
constexpr double kAxisTilt = 20.0;                // degrees: the north pole leans towards us
constexpr double kDegreesPerFrame = 36.0;         // ten frames make one turn

bool IsLand(const Vector& point) {
  for (const LandPatch& patch : kLand) {
    if (Dot(point, PointAt(patch.longitude, patch.latitude)) > Cosine(Radians(patch.radius))) {
      return true;
    }
  }
  return false;
}

// The point of the globe seen at a pixel of frame `frame`: the view is tilted
// about the horizontal axis and turned about the polar axis so that the land
// moves left to right from frame to frame, as the earth turns seen from space.
Vector GlobePoint(const Offset& offset, int frame) {
  const double x = offset.x / kGlobeRadius;
  const double y = offset.y / kGlobeRadius;
  const double depth = 1.0 - x * x - y * y;
  const double z = depth > 0.0 ? std::sqrt(depth) : 0.0;
  const double tilt = Radians(kAxisTilt);
  const Vector tilted = {x, y * Cosine(tilt) + z * Sine(tilt), z * Cosine(tilt) - y * Sine(tilt)};
  const double turn = Radians(-kDegreesPerFrame * frame);
  return {tilted.x * Cosine(turn) + tilted.z * Sine(turn), tilted.y,
          tilted.z * Cosine(turn) - tilted.x * Sine(turn)};
}

// ---- The pie ----

// The sector of frame k in degrees clockwise from twelve o'clock: nothing for
// frame 0, the right half at frame 14, three quarters at frame 22 and the
// whole disc at frame 29, evenly in between, about 12 degrees a frame.
double SectorDegrees(int frame) {
  if (frame <= 14) return 180.0 * frame / 14.0;
  if (frame <= 22) return 180.0 + 90.0 * (frame - 14) / 8.0;
  return 270.0 + 90.0 * (frame - 22) / 7.0;
}

// Whether a pixel centre lies less than `degrees` clockwise from twelve
// o'clock, by the sign of its cross product with the sector's edge.
bool InSector(const Offset& offset, double degrees) {
  if (degrees <= 0.0) return false;
  if (degrees >= 360.0) return true;
  const double edgeX = Sine(Radians(degrees));
  const double edgeY = Cosine(Radians(degrees));
  const bool beforeEdge = offset.x * edgeY - offset.y * edgeX < 0.0;
  if (degrees <= 180.0) return offset.x > 0.0 && beforeEdge;
  return offset.x > 0.0 || beforeEdge;
}

// The fixed edge of the sector, always drawn: two pixels wide from the centre
// straight up.
bool OnTwelveOClockRadius(const Offset& offset) {
  return offset.x > -1.0 && offset.x < 1.0 && offset.y > 0.0;
}

// ---- Contact sheet ----
constexpr int kSheetScale = 4;     // screen pixels per cursor pixel
constexpr int kSheetGap = 16;      // pixels around and between the pictures
constexpr int kSheetColumns = 10;  // pictures per row
constexpr std::uint8_t kSheetGrey = 0xA0;

void PutBit(std::vector<std::uint8_t>& bytes, std::size_t maskStart, int column, int row,
            bool set) {
  if (!set) return;
  const int storedRow = kSide - 1 - row;  // bottom row first
  bytes[maskStart + static_cast<std::size_t>(storedRow * 4 + column / 8)] |=
      static_cast<std::uint8_t>(0x80u >> (column % 8));
}
void PutLittleEndian(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value,
                     int width) {
  for (int i = 0; i < width; ++i) {
    bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
  }
}

}  // namespace

std::string ResourceName(int index) {
  return index < kGlobeFrames ? "WORLD" + std::to_string(index)
                              : "PIE" + std::to_string(index - kGlobeFrames);
}

std::string FileName(int index) {
  std::string name = ResourceName(index);
  for (char& letter : name) letter = static_cast<char>(std::tolower(letter));
  return name + ".cur";
}

bool InsideDisc(int column, int row) {
  // Doubled coordinates keep the test in whole numbers: radius 16 = 32 halves.
  const int x = 2 * column - 31;
  const int y = 2 * row - 31;
  return x * x + y * y < 32 * 32;
}

Picture DrawGlobe(int frame) {
  Picture picture{};
  for (int row = 0; row < kSide; ++row) {
    for (int column = 0; column < kSide; ++column) {
      Pixel& pixel = picture[row][column];
      if (!InsideDisc(column, row)) {
        pixel = Pixel::kTransparent;
      } else if (OnRim(column, row)) {
        pixel = Pixel::kBlack;
      } else {
        const bool land = IsLand(GlobePoint(CentreOffset(column, row), frame));
        pixel = land ? Pixel::kBlack : Pixel::kWhite;
      }
    }
  }
  return picture;
}

Picture DrawPie(int frame) {
  Picture picture{};
  const double degrees = SectorDegrees(frame);
  for (int row = 0; row < kSide; ++row) {
    for (int column = 0; column < kSide; ++column) {
      Pixel& pixel = picture[row][column];
      const Offset offset = CentreOffset(column, row);
      if (!InsideDisc(column, row)) {
        pixel = Pixel::kTransparent;
      } else if (OnRim(column, row) || OnTwelveOClockRadius(offset) || InSector(offset, degrees)) {
        pixel = Pixel::kBlack;
      } else {
        pixel = Pixel::kWhite;
      }
    }
  }
  return picture;
}

Picture DrawCursor(int index) {
  return index < kGlobeFrames ? DrawGlobe(index) : DrawPie(index - kGlobeFrames);
}

std::vector<std::uint8_t> CursorResource(const Picture& picture) {
  std::vector<std::uint8_t> bytes(kResourceSize, 0);
  // Hotspot x and y (bytes 0..3): the top left pixel, so both stay 0.
  // The bitmap header: 40 bytes from byte 4; the height counts both masks.
  constexpr std::size_t kHeader = 4;
  PutLittleEndian(bytes, kHeader + 0, 40, 4);    // header size
  PutLittleEndian(bytes, kHeader + 4, 32, 4);    // width
  PutLittleEndian(bytes, kHeader + 8, 64, 4);    // height: colour mask over transparency mask
  PutLittleEndian(bytes, kHeader + 12, 1, 2);    // planes
  PutLittleEndian(bytes, kHeader + 14, 1, 2);    // bits per pixel
  PutLittleEndian(bytes, kHeader + 16, 0, 4);    // no compression
  PutLittleEndian(bytes, kHeader + 20, 256, 4);  // image size: both masks
  // The colour table (blue, green, red, reserved): index 0 black, 1 white.
  constexpr std::size_t kColourTable = kHeader + 40;
  PutLittleEndian(bytes, kColourTable + 4, 0x00FFFFFF, 4);
  constexpr std::size_t kColourMask = kColourTable + 8;
  constexpr std::size_t kTransparencyMask = kColourMask + 128;
  for (int row = 0; row < kSide; ++row) {
    for (int column = 0; column < kSide; ++column) {
      const Pixel pixel = picture[row][column];
      PutBit(bytes, kColourMask, column, row, pixel == Pixel::kWhite);
      PutBit(bytes, kTransparencyMask, column, row, pixel == Pixel::kTransparent);
    }
  }
  return bytes;
}

std::vector<std::uint8_t> CursorFile(const Picture& picture) {
  const std::vector<std::uint8_t> resource = CursorResource(picture);
  // Sized once for header and image: growing it by insert trips a false
  // array-bounds warning of GCC 12 at -O3.
  std::vector<std::uint8_t> bytes(kFileHeaderSize + kResourceSize - 4, 0);
  PutLittleEndian(bytes, 2, 2, 2);  // type: cursor
  PutLittleEndian(bytes, 4, 1, 2);  // one image
  bytes[6] = kSide;                 // width
  bytes[7] = kSide;                 // height of the picture, one mask
  bytes[8] = 2;                     // colours
  // Bytes 10..13: the hotspot, taken from the resource.
  for (std::size_t i = 0; i < 4; ++i) bytes[10 + i] = resource[i];
  PutLittleEndian(bytes, 14, static_cast<std::uint32_t>(kResourceSize - 4), 4);  // image size
  PutLittleEndian(bytes, 18, static_cast<std::uint32_t>(kFileHeaderSize), 4);    // image offset
  std::copy(resource.begin() + 4, resource.end(), bytes.begin() + kFileHeaderSize);
  return bytes;
}

ContactSheet DrawContactSheet() {
  constexpr int kCell = kSide * kSheetScale + kSheetGap;
  constexpr int kRows = (kCursorCount + kSheetColumns - 1) / kSheetColumns;
  ContactSheet sheet;
  sheet.width = kSheetGap + kSheetColumns * kCell;
  sheet.height = kSheetGap + kRows * kCell;
  sheet.rgb.assign(static_cast<std::size_t>(sheet.width) * sheet.height * 3, kSheetGrey);
  for (int index = 0; index < kCursorCount; ++index) {
    const Picture picture = DrawCursor(index);
    const int left = kSheetGap + (index % kSheetColumns) * kCell;
    const int top = kSheetGap + (index / kSheetColumns) * kCell;
    for (int y = 0; y < kSide * kSheetScale; ++y) {
      for (int x = 0; x < kSide * kSheetScale; ++x) {
        const Pixel pixel = picture[y / kSheetScale][x / kSheetScale];
        if (pixel == Pixel::kTransparent) continue;
        const std::uint8_t value = pixel == Pixel::kWhite ? 0xFF : 0x00;
        const std::size_t at = (static_cast<std::size_t>(top + y) * sheet.width + left + x) * 3;
        sheet.rgb[at] = sheet.rgb[at + 1] = sheet.rgb[at + 2] = value;
      }
    }
  }
  return sheet;
}

}  // namespace gyrocap::cursors
