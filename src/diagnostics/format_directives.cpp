#include "diagnostics/format_directives.h"

#include <climits>
#include <cstring>

namespace gyrocap::diagnostics {
namespace {

constexpr char kFlagCharacters[] = "-+ #0";

// The bit of a flag character in ConversionSpec::flags, or 0 for any other.
std::uint8_t FlagBit(char c) {
  const char* flag = c != '\0' ? std::strchr(kFlagCharacters, c) : nullptr;
  return flag != nullptr ? static_cast<std::uint8_t>(1u << (flag - kFlagCharacters)) : 0;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Digits of a width or precision; false when the number does not fit an int.
bool ReadNumber(const char*& cursor, int& value) {
  value = 0;
  while (IsDigit(*cursor)) {
    const int digit = *cursor - '0';
    if (value > (INT_MAX - digit) / 10) return false;
    value = value * 10 + digit;
    ++cursor;
  }
  return true;
}

LengthModifier ReadLength(const char*& cursor) {
  switch (*cursor) {
    case 'h':
      ++cursor;
      if (*cursor == 'h') {
        ++cursor;
        return LengthModifier::hh;
      }
      return LengthModifier::h;
    case 'l':
      ++cursor;
      if (*cursor == 'l') {
        ++cursor;
        return LengthModifier::ll;
      }
      return LengthModifier::l;
    case 'j':
      ++cursor;
      return LengthModifier::j;
    case 'z':
      ++cursor;
      return LengthModifier::z;
    case 't':
      ++cursor;
      return LengthModifier::t;
    case 'L':
      ++cursor;
      return LengthModifier::L;
    default:
      return LengthModifier::None;
  }
}

bool IsIntegerConversion(char c) { return c != '\0' && std::strchr("diouxX", c) != nullptr; }
bool IsFloatingConversion(char c) { return c != '\0' && std::strchr("fFeEgGaA", c) != nullptr; }

// The conversions we format, each with the length modifiers that go with it.
bool IsSupported(char conversion, LengthModifier length) {
  if (IsIntegerConversion(conversion)) return length != LengthModifier::L;
  if (IsFloatingConversion(conversion)) {
    return length == LengthModifier::None || length == LengthModifier::l ||
           length == LengthModifier::L;
  }
  if (conversion == 'c' || conversion == 's') {
    return length == LengthModifier::None || length == LengthModifier::l;
  }
  if (conversion == 'p') return length == LengthModifier::None;
  return false;  // 'n', and everything the standard does not define
}

}  // namespace

DirectiveReader::Result DirectiveReader::Next(ConversionSpec& directive) {
  for (;;) {
    const char* percent = std::strchr(rest_, '%');
    if (percent == nullptr) return Result::End;
    const char* cursor = percent + 1;
    if (*cursor == '%') {
      rest_ = cursor + 1;
      continue;
    }
    directive = ConversionSpec{};
    for (std::uint8_t bit; (bit = FlagBit(*cursor)) != 0; ++cursor) directive.flags |= bit;
    if (*cursor == '*') {
      directive.width = ConversionSpec::kFromArgument;
      ++cursor;
    } else if (IsDigit(*cursor)) {
      if (!ReadNumber(cursor, directive.width)) return Result::Invalid;
    }
    if (*cursor == '.') {
      ++cursor;
      if (*cursor == '*') {
        directive.precision = ConversionSpec::kFromArgument;
        ++cursor;
      } else if (!ReadNumber(cursor, directive.precision)) {
        return Result::Invalid;
      }
    }
    directive.length = ReadLength(cursor);
    directive.conversion = *cursor;
    if (!IsSupported(directive.conversion, directive.length)) return Result::Invalid;
    rest_ = cursor + 1;
    return Result::Directive;
  }
}

bool SameConversions(const char* translation, const char* builtIn) {
  DirectiveReader translated(translation);
  DirectiveReader original(builtIn);
  for (;;) {
    ConversionSpec translatedSpec;
    ConversionSpec originalSpec;
    const auto translatedResult = translated.Next(translatedSpec);
    const auto originalResult = original.Next(originalSpec);
    if (translatedResult == DirectiveReader::Result::Invalid ||
        originalResult == DirectiveReader::Result::Invalid || translatedResult != originalResult) {
      return false;
    }
    if (translatedResult == DirectiveReader::Result::End) return true;
    if (!(translatedSpec == originalSpec)) return false;
  }
}

}  // namespace gyrocap::diagnostics
