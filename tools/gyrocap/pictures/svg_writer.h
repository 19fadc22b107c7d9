// A small writer of standalone SVG 1.1 documents: elements with attributes,
// text escaped for XML, numbers in a fixed, locale-free notation. The
// document's <title> and <desc> come first, so that a screen reader or an
// image viewer names the picture before it reads its texts.
#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "input/input.h"
#include "text/text.h"

namespace gyrocap::tool {

using SvgAttributes = std::vector<std::pair<std::string, std::string>>;

// A coordinate or length, as a short number.
inline std::string Coordinate(double value) { return ShortNumber(value); }

class SvgWriter {
 public:
  // With an `idPrefix`, the picture is one of several on an HTML page: every
  // id the picture gives (through Id and Reference) begins with the prefix
  // and a hyphen, so that two pictures cannot share one; there is no XML
  // declaration; and the <svg> is an image named by its title and described
  // by its description. Without one, a standalone document.
  SvgWriter(double width, double height, const std::string& title, const std::string& description,
            const std::string& idPrefix = "");

  // The id `name` takes in this picture, and a reference to it for
  // attributes such as clip-path.
  [[nodiscard]] std::string Id(const std::string& name) const;
  [[nodiscard]] std::string Reference(const std::string& name) const;

  // <name attributes>, closed by the matching Close().
  void Open(const std::string& name, const SvgAttributes& attributes = {});
  void Close();
  // <name attributes/>
  void Empty(const std::string& name, const SvgAttributes& attributes);
  // <name attributes>text</name>, the text escaped.
  void WithText(const std::string& name, const SvgAttributes& attributes, const std::string& text);
  // A <text> at (x, y).
  void Text(double x, double y, const std::string& text, SvgAttributes attributes = {});

  // The finished document; every element still open is closed.
  std::string Finish();

 private:
  void Indent();
  static void WriteAttributes(std::ostringstream& out, const SvgAttributes& attributes);

  std::string idPrefix_;
  std::ostringstream out_;
  std::vector<std::string> open_;
};

// The width a text of the pictures' sans-serif font takes at `fontSize`, an
// estimate on the generous side (the widest digits and capitals), so that
// what fits by it fits on the screen.
double TextWidth(const std::string& utf8, double fontSize, bool bold = false);
// The largest font size up to `fontSize`, and at least `smallest`, at which
// `utf8` takes no more than `width`.
double FittingFontSize(const std::string& utf8, double fontSize, double width,
                       double smallest = 7.0, bool bold = false);
// `utf8` broken at blanks into lines no wider than `width` at `fontSize`; a
// word wider than a line is a line of its own and cut to fit. With
// `maxLines`, at most that many lines, the last one ending in "…" where
// text is left out; 0 for no limit.
std::vector<std::string> WrapText(const std::string& utf8, double fontSize, double width,
                                  bool bold = false, std::size_t maxLines = 0);

// The title line of a picture: "Intersection #1 Main St, scenario “AM”".
std::string PictureHeading(const IntersectionInput& intersection, const std::string& scenario);

}  // namespace gyrocap::tool
