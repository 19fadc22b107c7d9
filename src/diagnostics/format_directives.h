// The conversion specifications of a printf format, read one by one, so that
// a translated text can be checked against the built-in one before the
// caller's arguments are formatted with it.
#pragma once

#include <cstdint>

namespace gyrocap::diagnostics {

enum class LengthModifier : std::uint8_t { None, hh, h, l, ll, j, z, t, L };

// One %-directive other than "%%": flags, field width, precision, length
// modifier and conversion character.
struct ConversionSpec {
  static constexpr int kAbsent = -1;
  static constexpr int kFromArgument = -2;  // '*': taken from an int argument

  std::uint8_t flags = 0;  // a bit per flag character of "-+ #0"
  int width = kAbsent;
  int precision = kAbsent;
  LengthModifier length = LengthModifier::None;
  char conversion = '\0';

  friend bool operator==(const ConversionSpec&, const ConversionSpec&) = default;
};

class DirectiveReader {
 public:
  enum class Result : std::uint8_t { Directive, End, Invalid };

  explicit DirectiveReader(const char* format) : rest_(format) {}

  // The next conversion specification; "%%" is plain text and skipped.
  // Invalid for anything that is not a complete, supported directive:
  // unknown or misplaced characters, a width or precision that does not fit
  // an int, a length modifier that does not go with the conversion, argument
  // positions ("%1$s"), and "%n", which would write through an argument.
  // After Invalid or End the reader stays where it is.
  Result Next(ConversionSpec& directive);

 private:
  const char* rest_;
};

// True when `translation` holds the same conversion specifications as
// `builtIn`, in the same order, and both are valid formats.
bool SameConversions(const char* translation, const char* builtIn);

}  // namespace gyrocap::diagnostics
