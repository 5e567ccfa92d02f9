/*
 * Turns the rows of a loaded report into cell texts, with one object for each column. The column's
 * kind decides whether a cell is a stored value, the result of a formula over stored values, or
 * empty. Field names are resolved to sets of indexes while a column is built, so reading a cell
 * compares no names, and the document's definitions must not change under it. Data columns can
 * also repeat a merged cell down the rows it covers.
 */
#include "report/report_columns.h"

#include <algorithm>
#include <bitset>
#include <vector>

#include "frame/numbers.h"
#include "host/foundation.h"
#include "report/merged_cells.h"

namespace zentrix {
namespace {

using ColumnKind = lumivane::report::CReportConfigFile::ColumnKind;

// Finds what CTrptRecordEx::FindFieldVal finds in a loaded document, without comparing names.
class DataField {
 public:
  DataField(const CTrptDocumentEx& document, TextView name) : document_(document) {
    const int count = std::min(document.GetFieldDefCount(), tagFIELDVAL::kIndexCount);
    // Definitions may share a name, so each match sets its bit, and At takes the first value
    // stored under one of them. An empty name sets no bit and so finds nothing.
    for (int i = 0; i < count && !name.empty(); ++i) {
      indexes_[i] = EqualsIgnoringCase(document.GetFieldDef(i).name, name);
    }
  }

  // Without content where the record has no value.
  const tagFIELDVAL& At(int row) const {
    // Static, because At returns a reference that must outlive the call.
    static constexpr tagFIELDVAL kMissing;
    for (const tagFIELDVAL* value : document_.GetRecordItem(row).GetFieldVals()) {
      if (indexes_[value->fieldIndex]) return *value;
    }
    return kMissing;
  }

 private:
  const CTrptDocumentEx& document_;
  std::bitset<tagFIELDVAL::kIndexCount> indexes_;
};

class DataColumn final : public ReportColumn {
 public:
  DataColumn(const CTrptDocumentEx& document, const Description& description,
             const CellRules& rules)
      : field_(document, description.field), places_(rules.places.value_or(description.precision)) {
    // The merged cells are worked out once, from the rows as they are now. Rows removed later
    // would shift under them.
    if (rules.spreadsMergedCells) merged_ = MergedCells(document, description.field);
  }

  CString GetCellText(int row) override {
    if (const auto first = merged_.FirstRowOver(row)) return GetCellRawText(*first);
    const tagFIELDVAL& value = field_.At(row);
    if (const auto* text = std::get_if<PooledText>(&value.content))
      return CString(Trim((*text)->View()));
    const auto* number = std::get_if<double>(&value.content);
    // Zero, whole numbers and missing values take this way, so the places apply only to other
    // floating-point numbers.
    if (!number || IsZero(*number)) return value.ToText();
    return DataConvert::Float2TextEx(*number, places_, false);
  }

 private:
  // Neither trimmed nor held to the column's precision.
  CString GetCellRawText(int row) const {
    const tagFIELDVAL& value = field_.At(row);
    const auto* number = std::get_if<double>(&value.content);
    if (!number || IsZero(*number)) return value.ToText();
    return DataConvert::Float2Text(*number, CellRules::kFullPlaces, false);
  }

  DataField field_;
  int places_;
  MergedCells merged_;
};

class FormulaColumn final : public ReportColumn {
 public:
  FormulaColumn(const CTrptDocumentEx& document, const Description& description)
      : places_(description.precision) {
    // For this kind the description's field holds the formula itself. It must be analysed before
    // the variable list is asked for.
    calculator_.AnalyseFormula(description.field);
    for (const CString& name : calculator_.GetVariableList()) {
      variables_.push_back({name, DataField(document, name)});
    }
  }

  CString GetCellText(int row) override {
    const double result = CalcFormula(row);
    // A formula that yields no result also ends here, since CalcFormula turns that into 0.
    if (IsZero(result)) return {};
    return CStringToolkit::DblToStr(DataConvert::FloatRound2(result, places_));
  }

 private:
  struct Variable {
    CString name;
    DataField field;
  };

  double CalcFormula(int row) {
    for (const auto& [name, field] : variables_) {
      // Each variable is set again for each row. A value left from the row before would otherwise
      // enter the result.
      calculator_.SetVariableValue(name, field.At(row).ToDouble());
    }
    return calculator_.CalculateAnalyse().value_or(0);
  }

  karbel::parallel::CFormulaCalculator calculator_;
  std::vector<Variable> variables_;
  int places_;
};

class EmptyColumn final : public ReportColumn {
 public:
  CString GetCellText(int /*row*/) override { return {}; }
};

}  // namespace

// The rules reach data columns only. A formula column rounds to its own precision and does not
// repeat merged cells.
std::unique_ptr<ReportColumn> ReportColumn::Make(const CTrptDocumentEx& document,
                                                 const Description& description,
                                                 const CellRules& rules) {
  switch (description.kind) {
    case ColumnKind::Field:
    case ColumnKind::NumberField:
    case ColumnKind::TextField:
      return std::make_unique<DataColumn>(document, description, rules);
    case ColumnKind::Formula:
      return std::make_unique<FormulaColumn>(document, description);
  }
  // A kind outside the cases still gets a column, so its target field is set, to the empty text.
  return std::make_unique<EmptyColumn>();
}

}  // namespace zentrix
