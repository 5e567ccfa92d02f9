#include <muParser.h>

#include <cmath>
#include <string>

#include "host/report_library.h"
#include "platform/encoding.h"

namespace karbel::parallel {
namespace {

// Every byte of a UTF-8 sequence counts as a letter, which lets names be Chinese.
std::string NameCharacters() {
  std::string characters = "0123456789_abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  for (int byte = 0x80; byte <= 0xFF; ++byte) characters += static_cast<char>(byte);
  return characters;
}

}  // namespace

struct CFormulaCalculator::State {
  mu::Parser parser;
  CTextArray names;
  TextMap<double> values;  // The parser holds their addresses.
  bool parsed = false;
};

CFormulaCalculator::CFormulaCalculator() : state_(std::make_unique<State>()) {
  state_->parser.DefineNameChars(NameCharacters().c_str());
}

CFormulaCalculator::~CFormulaCalculator() = default;

void CFormulaCalculator::AnalyseFormula(TextView formula) {
  auto& [parser, names, values, parsed] = *state_;
  parser.ClearVar();
  names.clear();
  values.clear();
  try {
    parser.SetExpr(standin::ToUtf8(formula));
    const mu::varmap_type used = parser.GetUsedVar();
    for (const auto& [name, address] : used) {
      parser.DefineVar(name, &values[names.emplace_back(standin::FromUtf8(name))]);
    }
    parsed = true;
  } catch (const mu::ParserError&) {
    names.clear();
    parsed = false;
  }
}

const CTextArray& CFormulaCalculator::GetVariableList() const { return state_->names; }

void CFormulaCalculator::SetVariableValue(TextView name, double value) {
  if (const auto found = state_->values.find(name); found != state_->values.end())
    found->second = value;
}

std::optional<double> CFormulaCalculator::CalculateAnalyse() {
  if (!state_->parsed) return std::nullopt;
  try {
    const double value = state_->parser.Eval();
    return std::isfinite(value) ? std::optional(value) : std::nullopt;
  } catch (const mu::ParserError&) {
    state_->parsed = false;
    return std::nullopt;
  }
}

}  // namespace karbel::parallel
