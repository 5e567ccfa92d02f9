/*
 * Subtracts two doubles and rounds away the digits that their size makes meaningless.
 */
#include "frame/numbers.h"

#include <algorithm>
#include <cmath>

namespace zentrix {

double DecimalDifference(double a, double b) {
  constexpr double kDigitsBound = 1e15;
  constexpr double kFinestScale = 1e12;
  const double magnitude = std::max(std::abs(a), std::abs(b));
  // For 12345.67 the scale drops from 1e12 to 1e10, which keeps ten decimal places.
  double scale = kFinestScale;
  while (scale > 1 && magnitude * scale >= kDigitsBound) scale /= 10;
  return std::round((a - b) * scale) / scale;
}

}  // namespace zentrix
