// Text and numbers for the XML documents: the report and the SVG pictures.
// The host's texts are 8-bit in its code page; the report declares
// ISO-8859-1, so every byte from 0x80 up is a character, and only the markup
// characters and the control characters that XML 1.0 forbids need care.
#pragma once

#include <string>
#include <string_view>

namespace gyrocap::report {

// `text` escaped for element content and attribute values alike. A control
// character other than tab, line feed and carriage return, which XML cannot
// carry in any form, becomes '?'.
std::string Escape(std::string_view text);

// The shortest decimal text that reads back as the same double; infinities
// and values that are not numbers in the XML Schema spelling INF, -INF, NaN.
std::string Number(double value);

}  // namespace gyrocap::report
