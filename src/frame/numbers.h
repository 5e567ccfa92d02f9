// Prices are decimal numbers held in binary ones. These keep binary rounding from deciding a case
// that lies exactly on a boundary, such as 128.02 against 127.02 with a tolerance of 1.
#pragma once

#include <cmath>

#include "host/foundation.h"
#include "host/text.h"

namespace zentrix {

inline double ToNumber(TextView text) { return CStringToolkit::StrToDouble(text); }

inline bool IsZero(double value) { return DataConvert::FloatEqual(value, 0); }

// a − b, without the noise beyond the 15 digits that the larger of them holds.
double DecimalDifference(double a, double b);
inline double DecimalDistance(double a, double b) { return std::abs(DecimalDifference(a, b)); }

// value ≤ limit and value < limit, where numbers that agree to nine places are equal.
inline bool IsAtMost(double value, double limit) {
  return value <= limit || DataConvert::FloatEqual(value, limit);
}
inline bool IsBelow(double value, double limit) {
  return value < limit && !DataConvert::FloatEqual(value, limit);
}

}  // namespace zentrix
