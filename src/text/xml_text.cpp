#include "xml_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace gyrocap::report {

std::string Escape(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      case '\'':
        escaped += "&apos;";
        break;
      case '\t':
        escaped += "&#9;";
        break;
      case '\n':
        escaped += "&#10;";
        break;
      case '\r':
        escaped += "&#13;";
        break;
      default:
        escaped += byte < 0x20 || byte == 0x7F ? '?' : c;
    }
  }
  return escaped;
}

namespace {

// The fewest significant digits that read back as `value`, found by printing
// with one digit more each time: the correctly rounded digits of that length,
// which are the shortest round-trip ones. `digits` has no point; `exponent`
// is the power of ten of the first digit.
void ShortestDigits(double value, std::string& digits, int& exponent) {
  constexpr int kMaxDigits = 17;  // enough for any double
  char text[40];
  for (int precision = 1; precision <= kMaxDigits; ++precision) {
    std::snprintf(text, sizeof text, "%.*e", precision - 1, value);
    if (precision == kMaxDigits || std::strtod(text, nullptr) == value) break;
  }
  // text is d[.ddd]e<sign><digits>, the value's sign left off by the caller.
  digits.clear();
  const char* at = text;
  for (; *at != 'e'; ++at) {
    if (*at != '.') digits += *at;
  }
  exponent = std::atoi(at + 1);
}

}  // namespace

// As std::to_chars writes a double without a format: the shorter of the
// fixed and the scientific forms of the shortest digits, fixed on a tie.
// (Spelled out here because not every standard library a build uses has the
// floating-point to_chars.)
std::string Number(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
  std::string digits;
  int exponent = 0;
  ShortestDigits(std::fabs(value), digits, exponent);
  const auto count = static_cast<int>(digits.size());
  const auto pointAt = static_cast<std::size_t>(exponent + 1);

  // Built by appending: GCC 12 at -O3 sees overlaps in chains of + that are not there.
  std::string fixed;
  if (exponent < 0) {
    fixed.assign("0.");
    fixed.append(static_cast<std::size_t>(-exponent - 1), '0');
    fixed.append(digits);
  } else if (count <= exponent + 1) {
    // A whole number: its exact digits, as "%.0f" gives them, which may go
    // on past the shortest ones (123456789012345683968, not ...680000).
    char whole[320];
    std::snprintf(whole, sizeof whole, "%.0f", std::fabs(value));
    fixed.assign(whole);
  } else {
    fixed.assign(digits, 0, pointAt);
    fixed.push_back('.');
    fixed.append(digits, pointAt, std::string::npos);
  }
  std::string scientific(1, digits[0]);
  if (count > 1) {
    scientific.push_back('.');
    scientific.append(digits, 1, std::string::npos);
  }
  char power[16];
  std::snprintf(power, sizeof power, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  scientific.append(power);

  std::string text(std::signbit(value) ? "-" : "");
  text.append(fixed.size() <= scientific.size() ? fixed : scientific);
  return text;
}

}  // namespace gyrocap::report
