// What the platform offers around reports: their descriptions, the formulas in those, and its own
// reader of report data files.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "host/text.h"

namespace lumivane::report {

// A report's description, the .xml file beside its data file.
class CReportConfigFile {
 public:
  // Any other kind of column has no value.
  enum class ColumnKind { Field = 0, NumberField = 1, TextField = 2, Formula = 4 };

  struct ConfigColumn {
    CString name;
    CString field;  // A data field's name, or a formula over such names.
    ColumnKind kind = ColumnKind::Field;
    int precision = 0;  // Decimal places.
  };

  // Throws karbel::Exception when the file cannot be read or is malformed.
  void loadConfigFile(TextView path);
  const std::vector<ConfigColumn>& GetColumns() const { return columns_; }

 private:
  std::vector<ConfigColumn> columns_;
};

}  // namespace lumivane::report

namespace karbel::parallel {

// Costly to make: keep one per formula.
class CFormulaCalculator {
 public:
  CFormulaCalculator();
  ~CFormulaCalculator();

  // A formula that does not parse, or is longer than 1000 characters, has no variables and no
  // value.
  void AnalyseFormula(TextView formula);
  const CTextArray& GetVariableList() const;
  void SetVariableValue(TextView name, double value);
  // Nothing when the formula has no finite value.
  std::optional<double> CalculateAnalyse();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace karbel::parallel

namespace karbel::access {

// A report data file, for reading its texts. Failures throw karbel::Exception.
class CTrptDocument {
 public:
  CTrptDocument();
  ~CTrptDocument();

  void LoadFromFile(TextView path);
  // Replaces the file as a whole.
  void SaveToFile(TextView path) const;

  int GetRecordCount() const;
  // Ignores the letter case of `field`. Empty for a missing value and for the number zero.
  CString GetFieldOfStr(int record, TextView field) const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace karbel::access
