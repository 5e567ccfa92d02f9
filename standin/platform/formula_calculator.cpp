#include <muParser.h>

#include <climits>
#include <cmath>
#include <string>

#include "host/report_library.h"
#include "platform/encoding.h"

namespace karbel::parallel {
namespace {

// A formula is worked out anew for each row of a report.
constexpr std::size_t kLongestFormula = 1000;

// Every byte beyond ASCII is one, so that a name may be Chinese.
std::string NameCharacters() {
  std::string characters = "0123456789_abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  for (int byte = 0x80; byte <= UCHAR_MAX; ++byte) characters.push_back(static_cast<char>(byte));
  return characters;
}

}  // namespace

struct CFormulaCalculator::State {
  mu::Parser parser;
  bool parsed = false;
  CTextArray names;
  TextMap<double> values;  // The parser points into it.

  void Parse(TextView formula) {
    parser.ClearVar();
    parser.SetExpr(standin::ToUtf8(formula));
    const mu::varmap_type used = parser.GetUsedVar();
    values.clear();
    for (const auto& variable : used) {
      names.push_back(standin::FromUtf8(variable.first));
      parser.DefineVar(variable.first, &values[names.back()]);
    }
    parser.Eval();
    // To the parser, "a,b" is a list of two formulas.
    parsed = parser.GetNumResults() == 1;
  }
};

CFormulaCalculator::CFormulaCalculator() : state_(std::make_unique<State>()) {
  state_->parser.DefineNameChars(NameCharacters().c_str());
  // The optimiser regroups terms, which changes their rounding.
  state_->parser.EnableOptimizer(false);
}

CFormulaCalculator::~CFormulaCalculator() = default;

void CFormulaCalculator::AnalyseFormula(TextView formula) {
  state_->names.clear();
  state_->parsed = false;
  try {
    if (formula.size() <= kLongestFormula) state_->Parse(formula);
  } catch (const mu::ParserError&) {
    state_->parsed = false;
  }
  if (!state_->parsed) state_->names.clear();
}

const CTextArray& CFormulaCalculator::GetVariableList() const { return state_->names; }

void CFormulaCalculator::SetVariableValue(TextView name, double value) {
  if (const auto found = state_->values.find(name); found != state_->values.end()) {
    found->second = value;
  }
}

std::optional<double> CFormulaCalculator::CalculateAnalyse() {
  if (!state_->parsed) return std::nullopt;
  const double value = state_->parser.Eval();
  return std::isfinite(value) ? std::optional(value) : std::nullopt;
}

}  // namespace karbel::parallel
