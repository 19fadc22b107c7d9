#include "pictures/svg_writer.h"

#include <cmath>
#include <cstdio>

#include "messages/texts.h"
#include "output/output.h"
#include "output/text.h"
#include "xml_text.h"

namespace gyrocap::tool {

SvgWriter::SvgWriter(double width, double height, const std::string& title,
                     const std::string& description) {
  out_ << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  const std::string w = Coordinate(width);
  const std::string h = Coordinate(height);
  Open("svg", {{"xmlns", "http://www.w3.org/2000/svg"},
               {"version", "1.1"},
               {"width", w},
               {"height", h},
               {"viewBox", "0 0 " + w + " " + h},
               {"font-family", "DejaVu Sans, Liberation Sans, Arial, Helvetica, sans-serif"}});
  WithText("title", {}, title);
  WithText("desc", {}, description);
}

void SvgWriter::Indent() { out_ << std::string(2 * open_.size(), ' '); }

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

// Where the UTF-8 character that ends before byte `end` of `text` starts.
std::size_t PreviousCharacter(const std::string& text, std::size_t end) {
  std::size_t start = end - 1;
  while (start > 0 && IsContinuationByte(text[start])) --start;
  return start;
}

// Where the first character of a non-empty `text` ends.
std::size_t FirstCharacterEnd(const std::string& text) {
  std::size_t end = 1;
  while (end < text.size() && IsContinuationByte(text[end])) ++end;
  return end;
}

}  // namespace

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
  const double fitting = fontSize * width / full;
  return fitting < smallest ? smallest : std::floor(fitting * 10.0) / 10.0;
}

std::vector<std::string> WrapText(const std::string& utf8, double fontSize, double width,
                                  bool bold) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t start = 0;
  while (start < utf8.size()) {
    std::size_t end = utf8.find(' ', start);
    if (end == std::string::npos) end = utf8.size();
    std::string word = utf8.substr(start, end - start);
    start = end + 1;
    const std::string joined = line.empty() ? word : line + " " + word;
    if (TextWidth(joined, fontSize, bold) <= width) {
      line = joined;
      continue;
    }
    if (!line.empty()) lines.push_back(line);
    // A word too wide for any line is cut at a character boundary; each
    // piece keeps at least its first character, so that the word gets
    // shorter even where one character is wider than the line.
    while (TextWidth(word, fontSize, bold) > width && FirstCharacterEnd(word) < word.size()) {
      const std::size_t first = FirstCharacterEnd(word);
      std::size_t cut = PreviousCharacter(word, word.size());
      while (cut > first && TextWidth(word.substr(0, cut), fontSize, bold) > width) {
        cut = PreviousCharacter(word, cut);
      }
      lines.push_back(word.substr(0, cut));
      word = word.substr(cut);
    }
    line = word;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::string PictureHeading(const IntersectionInput& intersection, const std::string& scenario) {
  return Say(Text::kPictureHeading, {IntersectionHeading(intersection), scenario});
}

}  // namespace gyrocap::tool
