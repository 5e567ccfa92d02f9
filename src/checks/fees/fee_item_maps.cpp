/*
 * Sorts the rows of a fee table into maps keyed by normalised name, so that items can be looked up
 * across tables by name and part. The constructor first notes which parts have bills, because that
 * decides whether the rows go whole into one map or are split at their section headings. Marking
 * the rows and dropping the excluded ones work on the filled maps and so come after. FindFeeRows
 * then pairs the same name and part of two finished maps.
 */
#include "checks/fees/fee_item_maps.h"

#include <algorithm>
#include <optional>

#include "checks/fees/fee_rules.h"
#include "host/toolkit.h"

namespace zentrix {
namespace {

constexpr TextView kPartField = L"jzantype";
constexpr TextView kTablesWithPartField[] = {table_name::kLumpSumMeasures, table_name::kFeesAndTax,
                                             table_name::kStatutoryFees, table_name::kLimitSummary,
                                             table_name::kBidSummary};

// Nothing for a table that lists its items only once.
std::optional<FeeHeadings> HeadingsOf(const FeeTable& table) {
  using namespace table_name;
  if (table.name == kLumpSumMeasures) return FeeHeadings{L"建筑措施项目", L"安装措施项目"};
  if (IsOneOf(table.name, {kFeesAndTax, kFeesAndTaxPlain, kStatutoryFees})) {
    return FeeHeadings{L"建筑规费项目", L"安装规费项目"};
  }
  // A bid summary of an edition that does not divide it gets no headings, so BuildFeeItemMaps
  // lists it once.
  if (table.name == kLimitSummary ||
      (table.name == kBidSummary && !HasUndividedBidSummary(table.edition))) {
    return FeeHeadings{L"建筑工程", L"安装工程"};
  }
  return std::nullopt;
}

// A half-width bracket wins even where a full-width one stands earlier; npos when there is
// neither.
std::size_t FindBracket(TextView name, wchar_t halfWidth, wchar_t fullWidth) {
  const auto at = name.find(halfWidth);
  return at == TextView::npos ? name.find(fullWidth) : at;
}

CString CutAtParenthesis(TextView name) {
  return CString(name.substr(0, FindBracket(name, L'(', L'（')));
}

// Without a closing bracket after the opening one the name stays whole; "A（B）C" becomes "AC".
CString RemoveParenthesised(TextView name) {
  const auto open = FindBracket(name, L'(', L'（');
  const auto close = FindBracket(name, L')', L'）');
  if (close == TextView::npos || close < open) return CString(name);
  return RemoveAll(name, name.substr(open, close - open + 1));
}

CString NameInWholeTable(const FeeTable& table, TextView rowName) {
  CString name = CCommToolkit::FilterSpecialChar(rowName);
  if (table.name == table_name::kLumpSumMeasures) name = RemoveParenthesised(name);
  // The rate may be part of the name: "税金（税率：9%）" and "税金（税率：10%）" must share one key to be
  // compared.
  if (UnifiesTaxNames(table.edition) && Contains(name, kTaxName)) name = kTaxName;
  return name;
}

CString NameInSection(TextView rowName, TextView heading, TextView prefix) {
  // A heading row keeps its prefix and its characters up to the bracket; only item rows are
  // stripped, so that both parts give an item the same key.
  if (Contains(rowName, heading)) return CutAtParenthesis(rowName);
  if (rowName.starts_with(prefix)) rowName.remove_prefix(prefix.size());
  return CutAtParenthesis(CCommToolkit::FilterSpecialChar(rowName));
}

void AddWholeTable(FeePart& part, const FeeTable& table) {
  for (int i = 0; i < table.RowCount(); ++i) {
    // A later row overwrites an earlier one of the same key.
    part.items[NameInWholeTable(table, table.rows[i]->GetName())] = {i, table.rows[i]};
  }
}

void AddSection(FeePart& part, const RowList& rows, FeeSection section, TextView heading) {
  for (int i = section.begin; i < section.end; ++i) {
    // The index counts from the top of the table, not of the section, as FindFeeRows passes it on
    // as a row number.
    part.items[NameInSection(rows[i]->GetName(), heading, part.prefix)] = {i, rows[i]};
  }
}

}  // namespace

tagFEEITEMVAL FeePart::Find(TextView name) const {
  const auto found = items.find(name);
  return found == items.end() ? tagFEEITEMVAL{} : found->second;
}

std::vector<tagFEEITEMVAL> FeePart::InRowOrder() const {
  std::vector<tagFEEITEMVAL> ordered;
  ordered.reserve(items.size());
  for (const auto& [name, item] : items) ordered.push_back(item);
  // The map is keyed by name, so the table's order has to be restored from the indexes.
  std::ranges::sort(ordered, {}, &tagFEEITEMVAL::index);
  return ordered;
}

bool FeePart::HasBill(IProject& project, TextView unitKey) const {
  const IQuantityMgr* bill = project.GetQuantityMgr(unitKey, eProjectItemTypeToText(type));
  return bill && bill->GetSummarySource() > 0;
}

FeeItemMaps::FeeItemMaps(const FeeTable& table, const FeeItemMaps* reference) {
  FindPartsWithData(table, reference);
  BuildFeeItemMaps(table);
  if (IsOneOf(table.name, kTablesWithPartField)) MarkParts();
  // Excluded rows go last: dropped earlier, an excluded duplicate would let the row it replaced
  // count again.
  DropExcludedRows();
}

void FeeItemMaps::FindPartsWithData(const FeeTable& table, const FeeItemMaps* reference) {
  const bool goesByUnit = table.table.IsSummaryKind() || table.table.IsPartKind();
  const TextView unitKey = goesByUnit ? TextView(table.unitKey) : unit_key::kTender;
  for (std::size_t i = 0; i < parts_.size(); ++i) {
    FeePart& part = parts_[i];
    part.hasData = part.HasBill(table.project, unitKey);
    // A table that does not go by unit looks up its bills under the tender's key, which says
    // nothing of the unit; without a reference the flag is false.
    part.unitHasData = goesByUnit ? part.hasData : reference && reference->parts_[i].unitHasData;
  }
}

void FeeItemMaps::BuildFeeItemMaps(const FeeTable& table) {
  // An undivided bill takes precedence, even where the table would have section headings.
  if (Undivided().hasData) {
    AddWholeTable(Undivided(), table);
    listsItemsOnce_ = true;
  } else if (const auto headings = HeadingsOf(table)) {
    SplitFeeSections(table, *headings);
  } else {
    // A table without sections is checked once, whichever bills there are.
    Building().hasData = Building().unitHasData = Undivided().unitHasData = true;
    AddWholeTable(Building(), table);
    listsItemsOnce_ = true;
  }
}

bool FeeItemMaps::ListsOnce(TextView name) const {
  return listsItemsOnce_ && std::ranges::any_of(parts_, [name](const FeePart& part) {
           return static_cast<bool>(part.Find(name));
         });
}

void FeeItemMaps::SplitFeeSections(const FeeTable& table, const FeeHeadings& headings) {
  const FeeSections sections =
      FindFeeSections(table.rows, headings,
                      {.building = Building().hasData, .installation = Installation().hasData});
  AddSection(Building(), table.rows, sections.building, headings.building);
  AddSection(Installation(), table.rows, sections.installation, headings.installation);
  listsItemsOnce_ = sections.listsOnce;
}

void FeeItemMaps::MarkParts() {
  // Rows in the undivided map are left unmarked.
  for (const FeePart* part : {&Building(), &Installation()}) {
    for (const auto& [name, item] : part->items) {
      item.row->SetField(kPartField, CString(part->prefix));
    }
  }
}

void FeeItemMaps::DropExcludedRows() {
  for (FeePart& part : parts_) {
    std::erase_if(part.items, [](const auto& entry) { return entry.second.row->IsExcluded(); });
  }
}

tagLOGICERROR FindFeeRows(TextView name, const FeeItemMaps& reference, const FeeItemMaps& checked) {
  tagLOGICERROR link;
  for (std::size_t i = 0; i < reference.GetParts().size(); ++i) {
    const tagFEEITEMVAL first = reference.GetParts()[i].Find(name);
    const tagFEEITEMVAL second = checked.GetParts()[i].Find(name);
    // No break, so a later part replaces an earlier one: found at rows 3 and 4 in the first part,
    // but only at reference row 12 in the second, a name gives 12 and -1.
    if (first || second) link = {.row = first.index, .secondRow = second.index};
  }
  return link;
}

}  // namespace zentrix
