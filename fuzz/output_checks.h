// The checks the writers' own promises give the harnesses that feed them a
// stranger's file: XML that a parser takes (the SVG pictures), HTML whose
// elements are balanced (the page), CSV that reads back into rows of one
// width with no cell a spreadsheet would run, JSON that parses, and text for
// a terminal without a character the terminal would obey.
#pragma once

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_host.h"

namespace gyrocap::fuzzing {

// The code point of the well-formed UTF-8 sequence at `at`, and its length;
// length 0 where there is none (a stray byte, an overlong form, a surrogate).
struct Decoded {
  char32_t code = 0;
  std::size_t length = 0;
};

GYROCAP_FUZZ_CHECK inline Decoded DecodeAt(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) return {lead, 1};
  std::size_t length = 0;
  char32_t code = 0;
  char32_t least = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, code = lead & 0x1Fu, least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, code = lead & 0x0Fu, least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, code = lead & 0x07u, least = 0x10000;
  } else {
    return {};
  }
  if (at + length > text.size()) return {};
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[at + k]);
    if ((next & 0xC0u) != 0x80u) return {};
    code = (code << 6) | (next & 0x3Fu);
  }
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {};
  return {code, length};
}

// Characters a terminal obeys or that reorder what it shows: C0 but the
// line feed, DEL, C1, and the bidirectional embeddings, overrides and
// isolates. Anything that is not UTF-8 counts too.
GYROCAP_FUZZ_CHECK inline void CheckTerminalText(std::string_view text, const char* what) {
  for (std::size_t i = 0; i < text.size();) {
    const Decoded c = DecodeAt(text, i);
    if (c.length == 0) Fail(what, i);
    const bool control = (c.code < 0x20 && c.code != '\n') || (c.code >= 0x7F && c.code < 0xA0);
    const bool bidi =
        (c.code >= 0x202A && c.code <= 0x202E) || (c.code >= 0x2066 && c.code <= 0x2069);
    if (control || bidi) Fail(what, i);
    i += c.length;
  }
}

GYROCAP_FUZZ_CHECK inline nlohmann::json CheckJson(const std::string& text, const char* what) {
  nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
  if (document.is_discarded()) Fail(what);
  return document;
}

// A cell that a spreadsheet would read as a formula: one that begins with
// = + - @ TAB or CR and is not a number.
GYROCAP_FUZZ_CHECK inline bool StartsAFormula(const std::string& cell) {
  if (cell.empty() || std::string_view("=+-@\t\r").find(cell[0]) == std::string_view::npos) {
    return false;
  }
  char* end = nullptr;
  std::strtod(cell.c_str(), &end);
  return end != cell.c_str() + cell.size();
}

// RFC 4180 as the writers promise it: every record ends in CR LF, a field is
// quoted or holds no quote, CR or LF, and every record has the header's
// number of fields.
GYROCAP_FUZZ_CHECK inline void CheckCsv(const std::string& text, const char* what) {
  std::size_t width = 0;
  std::size_t i = 0;
  bool header = true;
  while (i < text.size()) {
    std::vector<std::string> fields;
    for (bool more = true; more;) {
      std::string field;
      if (i < text.size() && text[i] == '"') {
        for (++i;; ++i) {
          if (i >= text.size()) Fail(what, i);  // a quote never closed
          if (text[i] == '"') {
            if (i + 1 < text.size() && text[i + 1] == '"') {
              field += '"';
              ++i;
            } else {
              ++i;
              break;
            }
          } else {
            field += text[i];
          }
        }
      } else {
        while (i < text.size() && text[i] != ',' && text[i] != '\r') {
          if (text[i] == '"' || text[i] == '\n') Fail(what, i);
          field += text[i++];
        }
      }
      if (StartsAFormula(field)) Fail(what, i);
      fields.push_back(field);
      if (i < text.size() && text[i] == ',') {
        ++i;
      } else if (text.compare(i, 2, "\r\n") == 0) {
        i += 2;
        more = false;
      } else {
        Fail(what, i);  // a record that does not end in CR LF
      }
    }
    if (header) width = fields.size();
    header = false;
    if (fields.size() != width) Fail(what, i);
  }
  if (header) Fail(what);  // not even a header
}

enum class Markup { kXml, kHtml };

namespace markup {

// XML's Char production: what may stand in a document, as itself or as a
// character reference.
GYROCAP_FUZZ_CHECK inline bool IsXmlCharacter(char32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
         (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

GYROCAP_FUZZ_CHECK inline bool IsNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_' || c == ':' || c == '.';
}

// A reference after '&' at `at`; returns where it ends, after its ';'.
GYROCAP_FUZZ_CHECK inline std::size_t Reference(std::string_view text, std::size_t at,
                                                const char* what) {
  const std::size_t end = text.find(';', at);
  if (end == std::string_view::npos || end == at + 1) Fail(what, at);
  const std::string_view name = text.substr(at + 1, end - at - 1);
  if (name == "amp" || name == "lt" || name == "gt" || name == "quot" || name == "apos") {
    return end + 1;
  }
  if (name[0] != '#' || name.size() < 2) Fail(what, at);
  const bool hex = name[1] == 'x';
  const std::string digits(name.substr(hex ? 2 : 1));
  if (digits.empty() || digits.size() > 8 ||
      digits.find_first_not_of(hex ? "0123456789abcdefABCDEF" : "0123456789") !=
          std::string::npos) {
    Fail(what, at);
  }
  if (!IsXmlCharacter(
          static_cast<char32_t>(std::strtoul(digits.c_str(), nullptr, hex ? 16 : 10)))) {
    Fail(what, at);  // &#xFFFE; and the like: no XML parser takes them
  }
  return end + 1;
}

}  // namespace markup

// Well-formed XML (kXml: one root element, an optional XML declaration), or
// HTML whose elements all close in order (kHtml: a doctype, void elements,
// a style element's text taken as it is, and no script at all). Both: only
// XML characters, only known references, attributes quoted and given once,
// and no id given twice.
GYROCAP_FUZZ_CHECK inline void CheckMarkup(std::string_view text, Markup kind, const char* what) {
  using namespace markup;
  static const std::set<std::string, std::less<>> kVoid = {
      "area",  "base", "br",   "col",    "embed", "hr", "img",
      "input", "link", "meta", "source", "track", "wbr"};
  std::vector<std::string> open;
  std::set<std::string> ids;
  std::size_t roots = 0;
  std::size_t i = 0;
  if (kind == Markup::kXml && text.substr(0, 5) == "<?xml") {
    i = text.find("?>");
    if (i == std::string_view::npos) Fail(what);
    i += 2;
  }
  if (kind == Markup::kHtml) {
    if (text.substr(0, 15) != "<!DOCTYPE html>") Fail(what);
    i = 15;
  }
  while (i < text.size()) {
    const char c = text[i];
    if (c == '&') {
      i = Reference(text, i, what);
      continue;
    }
    if (c != '<') {
      const Decoded d = DecodeAt(text, i);
      if (d.length == 0 || !IsXmlCharacter(d.code)) Fail(what, i);
      if (open.empty() && kind == Markup::kXml && d.code != ' ' && d.code != '\n') Fail(what, i);
      i += d.length;
      continue;
    }
    if (text.substr(i, 4) == "<!--") {
      const std::size_t end = text.find("-->", i + 4);
      if (end == std::string_view::npos) Fail(what, i);
      i = end + 3;
      continue;
    }
    const bool closing = i + 1 < text.size() && text[i + 1] == '/';
    std::size_t at = i + (closing ? 2 : 1);
    const std::size_t nameStart = at;
    while (at < text.size() && IsNameCharacter(text[at])) ++at;
    const std::string name(text.substr(nameStart, at - nameStart));
    if (name.empty()) Fail(what, i);
    if (closing) {
      if (at >= text.size() || text[at] != '>' || open.empty() || open.back() != name) {
        Fail(what, i);
      }
      open.pop_back();
      i = at + 1;
      continue;
    }
    if (kind == Markup::kHtml && name == "script") Fail(what, i);
    std::set<std::string> attributes;
    bool selfClosed = false;
    for (;;) {
      const std::size_t blanks = at;
      while (at < text.size() && (text[at] == ' ' || text[at] == '\n')) ++at;
      if (at >= text.size()) Fail(what, i);
      if (text[at] == '>') {
        ++at;
        break;
      }
      if (text.substr(at, 2) == "/>") {
        at += 2;
        selfClosed = true;
        break;
      }
      if (at == blanks) Fail(what, at);  // attributes stand apart
      const std::size_t attributeStart = at;
      while (at < text.size() && IsNameCharacter(text[at])) ++at;
      const std::string attribute(text.substr(attributeStart, at - attributeStart));
      if (attribute.empty() || !attributes.insert(attribute).second) Fail(what, at);
      if (text.substr(at, 2) != "=\"") {
        if (kind == Markup::kHtml) continue;  // an HTML attribute without a value
        Fail(what, at);
      }
      at += 2;
      const std::size_t valueStart = at;
      std::string value;
      while (at < text.size() && text[at] != '"') {
        if (text[at] == '<') Fail(what, at);
        if (text[at] == '&') {
          at = Reference(text, at, what);
          continue;
        }
        const Decoded d = DecodeAt(text, at);
        if (d.length == 0 || !IsXmlCharacter(d.code)) Fail(what, at);
        at += d.length;
      }
      if (at >= text.size()) Fail(what, valueStart);
      value = std::string(text.substr(valueStart, at - valueStart));
      ++at;
      if (attribute == "id" && !ids.insert(value).second) Fail(what, valueStart);
    }
    if (open.empty()) ++roots;
    if (kind == Markup::kXml && roots > 1) Fail(what, i);
    i = at;
    if (selfClosed || (kind == Markup::kHtml && kVoid.count(name) != 0)) continue;
    if (kind == Markup::kHtml && name == "style") {
      const std::size_t end = text.find("</style>", i);
      if (end == std::string_view::npos) Fail(what, i);
      i = end + 8;
      continue;
    }
    open.push_back(name);
  }
  if (!open.empty() || roots == 0) Fail(what, text.size());
}

}  // namespace gyrocap::fuzzing
