// What every HTML page the tool writes must be, whatever it shows: its
// elements close in the order they open, every row of a table spans the
// table's columns (a colspan or rowspan off by one shifts every figure
// after it into the wrong column), and nothing is fetched or run.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace gyrocap::testing {

// A figure of --json as the pages write it: fixed decimals (with a sign for
// a difference), the text JSON gives where it has no number ("inf"), a dash
// for none.
inline std::string Figure(const nlohmann::json& value, int decimals, bool sign = false) {
  if (value.is_null()) return "\u2014";
  if (value.is_string()) return value.get<std::string>();
  char text[64];
  std::snprintf(text, sizeof text, sign ? "%+.*f" : "%.*f", decimals, value.get<double>());
  return text;
}

inline std::string NumberCell(const nlohmann::json& value, int decimals) {
  return "<td class=\"number\">" + Figure(value, decimals) + "</td>";
}

inline std::string SignedCell(const nlohmann::json& value, int decimals) {
  return "<td class=\"number difference\">" + Figure(value, decimals, true) + "</td>";
}

inline std::string LosCell(const nlohmann::json& level) {
  if (level.is_null()) return "<td class=\"los\">\u2014</td>";
  const std::string letter = level.get<std::string>();
  return "<td class=\"los los-" + letter + "\">" + letter + "</td>";
}

inline std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

namespace html_checks {

// The number in `name="N"` of a tag, 1 when it has none.
inline int Span(const std::string& tag, const std::string& name) {
  const std::string key = " " + name + "=\"";
  const std::size_t at = tag.find(key);
  return at == std::string::npos ? 1 : std::stoi(tag.substr(at + key.size()));
}

// The columns of one table, row by row, rowspans carried down.
class TableGrid {
 public:
  void StartRow() { column_ = 0; }
  void Cell(const std::string& tag) {
    while (column_ < carried_.size() && carried_[column_] > 0) ++column_;
    const int columns = Span(tag, "colspan");
    const int rows = Span(tag, "rowspan");
    for (int c = 0; c < columns; ++c, ++column_) {
      if (carried_.size() <= column_) carried_.resize(column_ + 1, 0);
      carried_[column_] = rows;
    }
  }
  void EndRow() {
    std::size_t width = 0;
    for (std::size_t c = 0; c < carried_.size(); ++c) {
      if (carried_[c] > 0) width = c + 1;
      if (carried_[c] > 0) --carried_[c];
    }
    widths_.push_back(width);
  }
  [[nodiscard]] const std::vector<std::size_t>& widths() const { return widths_; }

 private:
  std::size_t column_ = 0;
  std::vector<int> carried_;
  std::vector<std::size_t> widths_;
};

}  // namespace html_checks

// The frame of a page in `language`: elements that nest and close, tables
// whose rows are all as wide as their first, a picture that names itself
// for each of `pictures`, no XML declaration, nothing fetched or run.
inline void ExpectWellFormedPage(const std::string& page, const std::string& language,
                                 std::size_t pictures) {
  EXPECT_EQ(page.rfind("<!DOCTYPE html>\n<html lang=\"" + language + "\">", 0), 0u);
  static const std::vector<std::string> kVoid = {"meta", "br", "link", "img", "hr", "wbr"};
  std::vector<std::string> open;
  std::vector<html_checks::TableGrid> tables;
  std::size_t tableCount = 0;
  for (std::size_t at = page.find('<'); at != std::string::npos; at = page.find('<', at + 1)) {
    if (page.compare(at, 2, "<!") == 0) continue;
    const std::size_t end = page.find('>', at);
    ASSERT_NE(end, std::string::npos) << "a tag that does not end at " << at;
    const std::string tag = page.substr(at, end - at + 1);
    const bool closing = tag[1] == '/';
    const std::size_t nameStart = closing ? 2 : 1;
    const std::string name = tag.substr(nameStart, tag.find_first_of(" />", nameStart) - nameStart);
    if (closing) {
      ASSERT_FALSE(open.empty()) << "</" << name << "> closes nothing at " << at;
      ASSERT_EQ(open.back(), name) << "</" << name << "> closes <" << open.back() << "> at " << at;
      open.pop_back();
      if (name == "tr" && !tables.empty()) tables.back().EndRow();
      if (name == "table") {
        const std::vector<std::size_t>& widths = tables.back().widths();
        for (std::size_t r = 0; r < widths.size(); ++r) {
          EXPECT_EQ(widths[r], widths.front()) << "row " << r << " of table " << tableCount;
        }
        tables.pop_back();
      }
      continue;
    }
    if (name == "style") {
      at = page.find("</style>", at);
      ASSERT_NE(at, std::string::npos);
      at += 7;
      continue;
    }
    if (name == "table") {
      tables.emplace_back();
      ++tableCount;
    }
    if (name == "tr" && !tables.empty()) tables.back().StartRow();
    if ((name == "td" || name == "th") && !tables.empty()) tables.back().Cell(tag);
    const bool selfClosing = tag.size() >= 2 && tag[tag.size() - 2] == '/';
    if (!selfClosing && std::find(kVoid.begin(), kVoid.end(), name) == kVoid.end()) {
      open.push_back(name);
    }
  }
  EXPECT_TRUE(open.empty()) << "unclosed: <" << (open.empty() ? "" : open.back()) << ">";
  EXPECT_EQ(Count(page, "<svg "), pictures);
  EXPECT_EQ(Count(page, "role=\"img\" aria-labelledby=\""), pictures);
  EXPECT_EQ(page.find("<?xml"), std::string::npos);
  for (const char* fetch : {"src=", "<link", "@import", "url(http", "<script"}) {
    EXPECT_EQ(page.find(fetch), std::string::npos) << fetch;
  }
}

}  // namespace gyrocap::testing
