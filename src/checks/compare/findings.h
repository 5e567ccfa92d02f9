#pragma once

namespace zentrix {

// What a comparison of rows or of tables came to.
struct Findings {
  static Findings Of(int differences, bool tolerated) {
    return {.differences = differences, .passed = tolerated || differences == 0};
  }

  Findings& operator+=(const Findings& other) {
    differences += other.differences;
    passed = passed && other.passed;
    return *this;
  }

  int differences = 0;  // Tolerated or not.
  bool passed = true;   // Every difference is tolerated.
};

}  // namespace zentrix
