// Draws the module's 40 cursors into .cur files, one per cursor, and their
// contact sheet into a PNG file.
//
//   gyrocap_draw_cursors <cursor folder> <contact sheet .png>
#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cursor_pictures.h"

namespace {

using namespace gyrocap::cursors;

bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    std::fprintf(stderr, "%s: cannot open for writing: %s\n", path.c_str(), std::strerror(errno));
    return false;
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) {
    std::fprintf(stderr, "%s: writing %zu bytes failed\n", path.c_str(), bytes.size());
    return false;
  }
  return true;
}

bool WriteContactSheet(const std::string& path) {
  const ContactSheet sheet = DrawContactSheet();
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(sheet.width);
  image.height = static_cast<png_uint_32>(sheet.height);
  image.format = PNG_FORMAT_RGB;
  if (png_image_write_to_file(&image, path.c_str(), 0, sheet.rgb.data(), 0, nullptr) == 0) {
    std::fprintf(stderr, "%s: writing the contact sheet failed: %s\n", path.c_str(), image.message);
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <cursor folder> <contact sheet .png>\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  for (int index = 0; index < kCursorCount; ++index) {
    if (!WriteFile(folder + "/" + FileName(index), CursorFile(DrawCursor(index)))) return 1;
  }
  return WriteContactSheet(argv[2]) ? 0 : 1;
}
