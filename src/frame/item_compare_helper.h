#pragma once

#include "host/text.h"

namespace zentrix {

// Decides whether two texts of a bill mean the same, whatever their letter case, character width,
// punctuation, white space and spelling of units.
class CItemCompareHelper {
 public:
  // Reads the quantity precision from config.ini beside the program.
  CItemCompareHelper();

  static const CItemCompareHelper& GetInstance();

  static void NormalizeText(CString& text);
  static void NormalizeUnit(CString& unit);

  static bool IsSameName(TextView a, TextView b);
  static bool IsSameCharacter(TextView a, TextView b) { return IsSameName(a, b); }
  static bool IsSameUnit(TextView a, TextView b);
  // A difference of exactly the tolerance still agrees.
  static bool IsNumTextEqual(TextView a, TextView b, double tolerance);
  bool IsWithinPrecision(TextView a, TextView b) const;

 private:
  double quantityPrecision_;
};

}  // namespace zentrix
