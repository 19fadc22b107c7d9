/*
 * Compares two figures that may be missing, and passes a missing result on as none until it is
 * written as text.
 */
#include "text/compare_figures.h"

#include <cmath>

#include "text/text.h"

namespace gyrocap::tool {

std::optional<double> Difference(const std::optional<double>& fhwa,
                                 const std::optional<double>& hcm7) {
  // An infinite v/c would otherwise give an infinite difference, or NaN when both are infinite.
  if (!fhwa || !hcm7 || !std::isfinite(*fhwa) || !std::isfinite(*hcm7)) return std::nullopt;
  return *hcm7 - *fhwa;
}

std::optional<double> RelativeDifference(const std::optional<double>& fhwa,
                                         const std::optional<double>& hcm7) {
  const std::optional<double> difference = Difference(fhwa, hcm7);
  // Difference has already checked that fhwa holds a finite number; 8 against 10 gives 25 per
  // cent.
  if (!difference || !(*fhwa > 0.0)) return std::nullopt;
  return *difference / *fhwa * 100.0;
}

std::string SignedText(const std::optional<double>& value, int decimals) {
  const std::string text = ResultText(value, decimals);
  std::string negativeZero = "-";
  negativeZero.append(Fixed(0.0, decimals));
  // Negative zero passes the test for >= 0, so its text is compared too, or "-0.0" would become
  // "+-0.0".
  if (value && *value >= 0.0 && text != negativeZero) return std::string("+").append(text);
  return text;
}

}  // namespace gyrocap::tool
