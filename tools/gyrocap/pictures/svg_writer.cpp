#include "pictures/svg_writer.h"

#include <cstdio>
#include <fstream>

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

bool WriteTextFile(const std::string& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return false;
  file << text;
  file.close();
  return static_cast<bool>(file);
}

std::string PictureHeading(const IntersectionInput& intersection, const std::string& scenario) {
  return Say(Text::kPictureHeading, {IntersectionHeading(intersection), scenario});
}

}  // namespace gyrocap::tool
