// The input's first line is a fee rule, and the other lines are the values of its fields.

#include <sstream>
#include <string>

#include "checks/fees/fee_rule_expr.h"
#include "checks/fees/fee_rules.h"
#include "fuzzer.h"
#include "platform/encoding.h"
#include "support/test_host.h"

namespace zentrix::test {
namespace {

CTextArray LinesOf(std::string_view input) {
  CTextArray lines;
  std::wistringstream text(standin::FromUtf8(input));
  for (CString line; std::getline(text, line);) lines.push_back(line);
  return lines;
}

bool Holds(IProject& project, const CTextArray& lines) {
  CFeeRuleExpr expression(project, lines[0]);
  for (const CString& field : expression.Fields()) {
    Require(Contains(lines[0], field), "a rule's fields are named in it");
  }
  for (std::size_t i = 1; i < lines.size(); ++i) expression.SetValue(i - 1, lines[i]);
  expression.OperandsNumeric();
  return expression.Check();
}

}  // namespace

void Fuzz(std::string_view input) {
  static TestHost host;
  const CTextArray lines = LinesOf(input);
  if (lines.size() < 2) return;
  ExtractRate(lines[1]);
  VoltageMatches(lines[0], lines[1]);

  // One of these picks a rate out of a sentence, and the other takes its first number.
  for (const wchar_t* edition : {L"Norvel全国", L"Norvel江苏"}) {
    host.installation.edition = edition;
    Holds(host.project, lines);
    Require(!Holds(host.project, {L"[a]<[b]", lines[0], lines[1]}) ||
                !Holds(host.project, {L"[a]>[b]", lines[0], lines[1]}),
            "no value is both below and above another");
  }
}

}  // namespace zentrix::test
