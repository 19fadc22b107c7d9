/*
 * Builds an SVG picture as text in one stream and estimates text widths, so that callers can
 * shrink or wrap labels before they write them. The constructor opens the svg element and writes
 * its title and description; drawing calls then append in order, and Finish closes what is open
 * and returns the text. A stack of open element names drives both the closing tags and the
 * indentation. The measuring functions share one table of character advances and keep no state.
 */
#include "pictures/svg_writer.h"

#include <cmath>
#include <cstdio>

#include "messages/texts.h"
#include "text/headings.h"
#include "text/text.h"
#include "xml_text.h"

namespace gyrocap::tool {

SvgWriter::SvgWriter(double width, double height, const std::string& title,
                     const std::string& description, const std::string& idPrefix)
    : idPrefix_(idPrefix) {
  const bool inPage = !idPrefix_.empty();
  if (!inPage) out_ << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  const std::string w = Coordinate(width);
  const std::string h = Coordinate(height);
  SvgAttributes attributes;
  if (inPage) {
    // These two attributes point at the ids that the title and desc elements get below, so both
    // places must build them through Id with the same names.
    attributes = {
        {"role", "img"}, {"aria-labelledby", Id("title")}, {"aria-describedby", Id("desc")}};
  }
  attributes.insert(
      attributes.end(),
      {{"xmlns", "http://www.w3.org/2000/svg"},
       {"version", "1.1"},
       {"width", w},
       {"height", h},
       {"viewBox", "0 0 " + w + " " + h},
       {"font-family", "DejaVu Sans, Liberation Sans, Arial, Helvetica, sans-serif"}});
  Open("svg", attributes);
  WithText("title", inPage ? SvgAttributes{{"id", Id("title")}} : SvgAttributes{}, title);
  WithText("desc", inPage ? SvgAttributes{{"id", Id("desc")}} : SvgAttributes{}, description);
}

std::string SvgWriter::Id(const std::string& name) const {
  return idPrefix_.empty() ? name : idPrefix_ + "-" + name;
}

std::string SvgWriter::Reference(const std::string& name) const { return "url(#" + Id(name) + ")"; }

// Two blanks for each open element: with svg and one group open, the next tag starts after four.
void SvgWriter::Indent() { out_ << std::string(2 * open_.size(), ' '); }

// Values are escaped but names are written as they are, so a name must already be valid XML.
void SvgWriter::WriteAttributes(std::ostringstream& out, const SvgAttributes& attributes) {
  for (const auto& [name, value] : attributes)
    out << ' ' << name << "=\"" << report::Escape(value) << '"';
}

void SvgWriter::Open(const std::string& name, const SvgAttributes& attributes) {
  Indent();
  out_ << '<' << name;
  WriteAttributes(out_, attributes);
  out_ << ">\n";
  open_.push_back(name);
}

// The name is popped before indenting, which puts the closing tag in the same column as its
// opening tag. With nothing open the call does nothing.
void SvgWriter::Close() {
  if (open_.empty()) return;
  const std::string name = open_.back();
  open_.pop_back();
  Indent();
  out_ << "</" << name << ">\n";
}

void SvgWriter::Empty(const std::string& name, const SvgAttributes& attributes) {
  Indent();
  out_ << '<' << name;
  WriteAttributes(out_, attributes);
  out_ << "/>\n";
}

// Text and both tags share one line, so no indentation becomes part of the text. The element never
// enters the stack and needs no Close.
void SvgWriter::WithText(const std::string& name, const SvgAttributes& attributes,
                         const std::string& text) {
  Indent();
  out_ << '<' << name;
  WriteAttributes(out_, attributes);
  out_ << '>' << report::Escape(text) << "</" << name << ">\n";
}

void SvgWriter::Text(double x, double y, const std::string& text, SvgAttributes attributes) {
  attributes.insert(attributes.begin(), {{"x", Coordinate(x)}, {"y", Coordinate(y)}});
  WithText("text", attributes, text);
}

// A second call returns the same text, but an element written after the first would land behind
// the closing svg tag.
std::string SvgWriter::Finish() {
  while (!open_.empty()) Close();
  return out_.str();
}

namespace {

// Advances of the sans-serif fonts, in ems, rounded up: digits and
// capitals are the widest, blanks and punctuation the narrowest; a
// character beyond ASCII counts as a capital.
double Advance(unsigned char byte) {
  if (byte >= '0' && byte <= '9') return 0.64;
  if (byte >= 'A' && byte <= 'Z') return 0.72;
  if (byte >= 'a' && byte <= 'z') return byte == 'i' || byte == 'l' || byte == 'j' ? 0.3 : 0.6;
  if (byte == ' ' || byte == '.' || byte == ',' || byte == ':' || byte == ';') return 0.34;
  return 0.72;
}
constexpr double kBoldFactor = 1.1;

bool IsContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0u) == 0x80u; }

// Where the UTF-8 character that starts at byte `at` of `text` ends.
std::size_t NextCharacter(const std::string& text, std::size_t at) {
  // The first step is unconditional, so a loop over characters advances even from a stray
  // continuation byte.
  ++at;
  while (at < text.size() && IsContinuationByte(text[at])) ++at;
  return at;
}

}  // namespace

// For example, "100" at size 10 is 3 × 0.64 × 10 = 19.2 wide, and 21.12 in bold.
double TextWidth(const std::string& utf8, double fontSize, bool bold) {
  double ems = 0.0;
  for (const char byte : utf8) {
    // A UTF-8 sequence counts once, at its lead byte.
    if (IsContinuationByte(byte)) continue;
    ems += Advance(static_cast<unsigned char>(byte));
  }
  return ems * fontSize * (bold ? kBoldFactor : 1.0);
}

double FittingFontSize(const std::string& utf8, double fontSize, double width, double smallest,
                       bool bold) {
  const double full = TextWidth(utf8, fontSize, bold);
  if (full <= width) return fontSize;
  // Width is proportional to size, so one division finds the fit: 12 × 100 / 130 = 9.23, rounded
  // down to 9.2 because rounding up could pass the width. Where `smallest` wins, the text may
  // still be wider than `width`.
  const double fitting = fontSize * width / full;
  return fitting < smallest ? smallest : std::floor(fitting * 10.0) / 10.0;
}

std::vector<std::string> WrapText(const std::string& utf8, double fontSize, double width, bool bold,
                                  std::size_t maxLines) {
  // Widths are summed in ems, once per character, so that a long text takes
  // time in proportion to its length.
  const double scale = fontSize * (bold ? kBoldFactor : 1.0);
  const double blank = Advance(' ');
  std::vector<std::string> lines;
  std::string line;
  double lineEms = 0.0;
  bool cutShort = false;
  const auto full = [&] { return maxLines != 0 && lines.size() >= maxLines; };
  const auto push = [&](std::string text) {
    if (full()) {
      cutShort = true;
      return;
    }
    lines.push_back(std::move(text));
  };
  std::size_t start = 0;
  while (start < utf8.size() && !full()) {
    std::size_t end = utf8.find(' ', start);
    if (end == std::string::npos) end = utf8.size();
    double wordEms = 0.0;
    for (std::size_t at = start; at < end; at = NextCharacter(utf8, at)) {
      wordEms += Advance(static_cast<unsigned char>(utf8[at]));
    }
    // At size 10 and width 30, "ab cd" takes 1.2 + 0.34 + 1.2 = 2.74 ems, or 27.4, and fits;
    // adding " ef" gives 42.8 and starts a new line.
    const double joinedEms = line.empty() ? wordEms : lineEms + blank + wordEms;
    if (joinedEms * scale <= width) {
      if (!line.empty()) line += ' ';
      line.append(utf8, start, end - start);
      lineEms = joinedEms;
      // Steps over the blank; after the last word this lies past the end of the text and ends the
      // loop.
      start = end + 1;
      continue;
    }
    if (!line.empty()) push(line);
    line.clear();
    lineEms = 0.0;
    // A word too wide for any line is cut at a character boundary, where the
    // advances summed from its front pass the width; each piece keeps at
    // least its first character, so that the word gets shorter even where
    // one character is wider than the line.
    std::size_t pieceStart = start;
    double pieceEms = 0.0;
    // An ordinary word that merely missed the current line also passes through here, uncut. At
    // size 10 and width 20, "AAAAA" is cut into "AA", "AA" and "A", since a third capital would
    // reach 21.6.
    for (std::size_t at = start; at < end;) {
      const double advance = Advance(static_cast<unsigned char>(utf8[at]));
      if (at > pieceStart && (pieceEms + advance) * scale > width) {
        push(utf8.substr(pieceStart, at - pieceStart));
        if (full()) {
          cutShort = true;  // the rest of the word is left out
          break;
        }
        pieceStart = at;
        pieceEms = 0.0;
      }
      pieceEms += advance;
      at = NextCharacter(utf8, at);
    }
    if (full()) {
      cutShort = true;
    } else {
      // The last piece is kept as the current line, not pushed, so that following words can still
      // join it.
      line = utf8.substr(pieceStart, end - pieceStart);
      lineEms = pieceEms;
    }
    start = end + 1;
  }
  if (!line.empty()) push(line);
  if (start < utf8.size()) cutShort = true;
  if (cutShort && !lines.empty()) lines.back() += "\u2026";
  return lines;
}

// The heading is returned as plain text; escaping happens when WithText writes it.
std::string PictureHeading(const IntersectionInput& intersection, const std::string& scenario) {
  return Say(Text::kPictureHeading, {IntersectionHeading(intersection), scenario});
}

}  // namespace gyrocap::tool
