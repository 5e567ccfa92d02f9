/*
 * Compares the rates of one fee with rules that depend on style, voltage and section.
 * CheckFeeRates first maps every row to its section, then picks a rule for each rate row of the
 * fee and has CheckRateRow compare and mark it. Style and voltage are read once in the
 * constructor, so a later change to the project does not reach an existing object.
 */
#include "checks/compare/fee_rate_rules.h"

#include <algorithm>
#include <vector>

#include "frame/bill_rules.h"
#include "frame/numbers.h"
#include "frame/rows.h"
#include "frame/settings.h"
#include "host/names.h"

namespace zentrix {
namespace {

constexpr TextView kVoltageUnit = L"kV";
constexpr TextView kAtMost = L"<=";

// `entry` is "110", "35~110" or "<=10".
bool CoversVoltage(TextView entry, TextView voltage) {
  // A range includes both ends: "35~110" covers 35, 66 and 110. An entry without a sign must equal
  // the voltage as text, so both must come without their unit.
  const int level = CStringToolkit::StrToIntW(voltage);
  if (const auto tilde = entry.find(L'~'); tilde != TextView::npos) {
    return CStringToolkit::StrToIntW(entry.substr(0, tilde)) <= level &&
           level <= CStringToolkit::StrToIntW(entry.substr(tilde + 1));
  }
  if (Contains(entry, kAtMost))
    return level <= CStringToolkit::StrToIntW(RemoveAll(entry, kAtMost));
  return entry == voltage;
}

bool IsVoltageInRange(const CTextArray& entries, TextView voltage) {
  return std::ranges::any_of(entries, [voltage](TextView entry) {
    // Removing the unit throughout turns "35kV~110kV" into "35~110", which can then be split.
    return CoversVoltage(RemoveAll(entry, kVoltageUnit), voltage);
  });
}

eProjectItemType SectionOfTable(TextView name) {
  // The order matters for a name that contains both words: it counts as building.
  if (Contains(name, L"建筑")) return eProjectItemType::Building;
  if (Contains(name, L"安装")) return eProjectItemType::Installation;
  return eProjectItemType::Undivided;
}

// The section of each row. In an undivided table a dismantling heading opens a section.
std::vector<eProjectItemType> MapRowSections(const RowList& rows, eProjectItemType tableSection) {
  std::vector<eProjectItemType> sections;
  eProjectItemType current = tableSection;
  for (const IWorkItem* row : rows) {
    // The section is stored before the row is examined, so a dismantling heading itself keeps the
    // previous section and only the rows after it get the new one.
    sections.push_back(current);
    if (tableSection != eProjectItemType::Undivided || !IsHeading(*row)) continue;
    if (row->GetName().starts_with(L"建筑拆除")) current = eProjectItemType::Building;
    if (row->GetName().starts_with(L"安装拆除")) current = eProjectItemType::Installation;
  }
  return sections;
}

bool IsRateRowOf(const IWorkItem& row, TextView feeName) {
  // Only the row's name is brought to canonical form here, so the fee name must already be in it.
  return row.GetItemType() == ItemType::Unchecked && CanonicalFeeName(row.GetName()) == feeName;
}

TextView WithoutPercentSign(TextView rate) {
  while (rate.ends_with(L'%')) rate.remove_suffix(1);
  return rate;
}

// "<=2.5%" gives "2.5", and a text without an equals sign is used whole. The result is a view into
// the rule's text.
TextView RateOf(const tagRATERULE& rule) {
  TextView rate = rule.text;
  if (const auto sign = rate.find(L'='); sign != TextView::npos) rate.remove_prefix(sign + 1);
  return WithoutPercentSign(Trim(rate));
}

// Marks the row under `key` unless it keeps the rule.
bool CheckRateRow(IWorkItem& row, const tagRATERULE& rule, TextView key) {
  const bool isLimit = Contains(rule.text, kAtMost);
  const TextView rate = RateOf(rule);
  const TextView actual = WithoutPercentSign(row.GetAmount());
  // Numbers are compared, so "3.0%" keeps a rule of "3%". Under "<=2.5%" a rate of 2.5 passes,
  // while 2.6 is marked with "<=2.5" as expected.
  if (isLimit ? ToNumber(actual) <= ToNumber(rate) : ToNumber(actual) == ToNumber(rate))
    return true;
  Mark(row, eQuanCheckType::Compare, key);
  row.SetErrorNote(key, note::kExpected, Concat(isLimit ? kAtMost : TextView(), rate));
  row.SetErrorNote(key, note::kActual, actual);
  return false;
}

}  // namespace

CFeeRateRules::CFeeRateRules(IProject& project)
    : style_(StyleOf(project)),
      voltage_(RemoveAll(ProgramInfo(project, eProgramEnum::Voltage), kVoltageUnit)) {}

int CFeeRateRules::CheckFeeRates(const IQuantityMgr& table, const tagLOGICITEMCFG& item) const {
  const RowList rows = RowsOf(&table);
  const auto sections = MapRowSections(rows, SectionOfTable(table.GetName()));
  int broken = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (!IsRateRowOf(*rows[i], item.feeName)) continue;
    const tagRATERULE* rule = ChooseRule(item, sections[i]);
    // A row for which no rule applies is neither marked nor counted.
    if (rule && !CheckRateRow(*rows[i], *rule, item.key)) ++broken;
  }
  return broken;
}

const tagRATERULE* CFeeRateRules::ChooseRule(const tagLOGICITEMCFG& item,
                                             eProjectItemType section) const {
  const auto namesVoltage = [this](const tagRATERULE& rule) {
    return IsVoltageInRange(rule.voltages, voltage_);
  };
  // Once any rule names the project's voltage, even for another style or section, the rules for
  // every voltage no longer apply.
  const bool byVoltage = std::ranges::any_of(item.rateRules, namesVoltage);
  // The first match wins, so the order of the rules counts. For a 110 project, a rule naming 110
  // shuts out those without voltages; if no rule names 110, only the latter are considered.
  const auto chosen = std::ranges::find_if(item.rateRules, [&](const tagRATERULE& rule) {
    return (byVoltage ? namesVoltage(rule) : rule.voltages.empty()) && rule.section == section &&
           std::ranges::find(rule.styles, style_) != rule.styles.end();
  });
  // The pointer leads into the item's own rules and is valid only as long as they are.
  return chosen == item.rateRules.end() ? nullptr : &*chosen;
}

}  // namespace zentrix
