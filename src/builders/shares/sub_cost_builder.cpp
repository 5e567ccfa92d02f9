#include "builders/shares/sub_cost_builder.h"

#include <cstddef>
#include <vector>

#include "builders/core/deviations.h"
#include "frame/numbers.h"
#include "frame/settings.h"
#include "host/configuration.h"
#include "host/files.h"
#include "host/names.h"
#include "host/xml.h"

namespace zentrix {
namespace {

using karbel::access::CXmlDocument;
using karbel::access::CXmlElement;

constexpr TextView kConfigurationFile = L"分部费用权重分析配置.xml";

// Attributes in that file, and keys of the columns that show them.
constexpr TextView kOrder = L"序号";
constexpr TextView kName = L"名称";

// What a summary may call the whole bid.
constexpr TextView kBidPrice = L"投标报价";
constexpr TextView kWorksTotal = L"投标工程总价";
constexpr TextView kWorksPrice = L"投标工程报价";

// A row of the grid, and the section that it shows.
struct Section {
  CString order;
  CString name;
  bool weighed;
  CQuanRow* row = nullptr;
};

std::vector<Section> SectionsOf(const CXmlElement& group) {
  std::vector<Section> sections;
  for (const CXmlElement& element : group.GetChildElements()) {
    sections.push_back({.order = element.GetAttrValue(kOrder),
                        .name = element.GetAttrValue(kName),
                        .weighed = element.GetAttrValue(L"计算权重") == L"True"});
  }
  return sections;
}

std::vector<Section> LoadSections(Style style) {
  const CString path =
      CFileToolkit::FormatDirectory(Tessalib::GetPathMgr().GetPath(folder::kPhase));
  CXmlDocument document;
  if (!document.LoadFile(Concat(path, kConfigurationFile))) return {};
  const TextView wanted = IsLineWorks(style) ? L"线路类" : L"变电类";
  for (const CXmlElement& group : document.GetElementRoot().GetChildElements()) {
    if (group.GetAttrValue(kName) == wanted) return SectionsOf(group);
  }
  return {};
}

bool NamesWorksTotal(TextView name) {
  return name.starts_with(kWorksTotal) || name.starts_with(kWorksPrice);
}

bool NamesSection(TextView rowName, TextView sectionName) {
  if (!sectionName.starts_with(kWorksTotal)) return rowName.starts_with(sectionName);
  return NamesWorksTotal(rowName) || Contains(rowName, kBidPrice);
}

// The first row of the name that no section has taken; -1 when there is none.
int FindSummaryRow(TextView sectionName, const IQuantityMgr& summary,
                   const std::vector<bool>& taken) {
  for (int i = 0; i < summary.GetCount(); ++i) {
    if (!taken[i] && NamesSection(summary.GetAt(i)->GetName(), sectionName)) return i;
  }
  return -1;
}

// The last row whose name `names` accepts; -1 when there is none.
int FindLastRow(const IQuantityMgr& summary, const auto& names) {
  int found = -1;
  for (int i = 0; i < summary.GetCount(); ++i) {
    if (names(summary.GetAt(i)->GetName())) found = i;
  }
  return found;
}

// The row that holds the whole bid, which every share divides by; -1 when there is none.
int FindProjectTotalRow(const IQuantityMgr& summary, Style style) {
  return FindLastRow(summary, [&](TextView name) {
    return name.starts_with(kBidPrice) || (!IsLineWorks(style) && NamesWorksTotal(name));
  });
}

// The row that the grid shows as the whole bid: the project total, or else a row named as the
// works total, which a line's shares do not divide by but which is still the whole bid.
int FindWholeBidRow(const IQuantityMgr& summary, Style style) {
  const int total = FindProjectTotalRow(summary, style);
  return total >= 0 ? total : FindLastRow(summary, NamesWorksTotal);
}

// The summary's row of each section, found by its name, or null where the summary lacks it. A
// line's section takes the first row of its name. A substation's summary repeats names, which the
// sections tell apart by their order: each takes the first row of its name that no section before
// it took, which is the row at its position where the summary lists one row per section. The whole
// bid is found as the row that holds it, not by the first name that speaks of the bid price, since
// a line within it (a reserve or a fee counted within the bid price) may come first.
std::vector<const IWorkItem*> FindSectionRows(const std::vector<Section>& sections,
                                              const IQuantityMgr* summary, Style style) {
  if (!summary) return std::vector<const IWorkItem*>(sections.size());
  const int whole = FindWholeBidRow(*summary, style);
  std::vector<bool> taken(summary->GetCount());
  std::vector<const IWorkItem*> rows;
  for (const Section& section : sections) {
    const bool namesWhole = section.name.starts_with(kWorksTotal) && whole >= 0;
    const int found = namesWhole ? whole : FindSummaryRow(section.name, *summary, taken);
    if (found >= 0 && !IsLineWorks(style)) taken[found] = true;
    rows.push_back(found >= 0 ? summary->GetAt(found) : nullptr);
  }
  return rows;
}

double GetProjectTotal(const IQuantityMgr* summary, Style style) {
  const int whole = summary ? FindProjectTotalRow(*summary, style) : -1;
  return whole >= 0 ? ToNumber(summary->GetAt(whole)->GetTotalPrice()) : 0;
}

void ShowLabels(const std::vector<Section>& sections, TextView column, CString Section::* label) {
  for (const Section& section : sections) section.row->SetCell(column, section.*label, kNormal);
}

void ShowTotals(const std::vector<Section>& sections, TextView column, const IQuantityMgr* summary,
                Style style) {
  if (!summary) return;
  const std::vector<const IWorkItem*> rows = FindSectionRows(sections, summary, style);
  for (std::size_t i = 0; i < sections.size(); ++i)
    sections[i].row->SetCell(column, rows[i] ? rows[i]->GetTotalPrice() : CString(), kNormal);
}

// The share of the bid that the section's row holds, the row whose total the grid shows.
void ShowWeights(const std::vector<Section>& sections, TextView column, const IQuantityMgr* summary,
                 Style style) {
  const double total = GetProjectTotal(summary, style);
  const std::vector<const IWorkItem*> rows = FindSectionRows(sections, summary, style);
  for (std::size_t i = 0; i < sections.size(); ++i) {
    if (!sections[i].weighed) {
      sections[i].row->SetCell(column, {}, kNormal);
    } else if (rows[i] && !IsZero(total)) {
      const double weight = ShareOf(ToNumber(rows[i]->GetTotalPrice()), total);
      sections[i].row->SetCell(column, CStringToolkit::DblToStr(weight), kNormal);
    }
  }
}

}  // namespace

void CSubCostBuilder::Init(TextView /*unitKey*/, TextView tableName, BuilderKind /*kind*/,
                           bool /*multiBidder*/) {
  const IPrjUnitMgr& units = project_.GetUnitMgr();
  for (int i = 0; i < units.GetCount(); ++i) {
    const IPrjUnit& unit = *units.GetAt(i);
    bidders_[unit.GetName()] = project_.GetQuantityMgr(UnitIdOf(unit), tableName);
  }
}

void CSubCostBuilder::LoadColumns(BuilderKind kind, const CGridColumnSet* columns) {
  SetColumns(kind, columns);
}

void CSubCostBuilder::BuildInfo(TextView /*unitKey*/, TextView /*tableName*/) {
  const Style style = StyleOf(project_);
  std::vector<Section> sections = LoadSections(style);
  for (Section& section : sections) section.row = &NewInfoRow(output_, nullptr);

  for (const tagGRIDCOLUMN& column : Columns().columns) {
    if (column.key == kOrder) {
      ShowLabels(sections, column.key, &Section::order);
    } else if (column.key == kName) {
      ShowLabels(sections, column.key, &Section::name);
    } else if (Contains(column.key, field::kTotalPrice)) {
      ShowTotals(sections, column.key, FindSummary(column.key), style);
    } else if (Contains(column.key, field::kFeeRatio)) {
      ShowWeights(sections, column.key, FindSummary(column.key), style);
    }
  }
}

const IQuantityMgr* CSubCostBuilder::FindSummary(TextView columnKey) const {
  const auto found = bidders_.find(CString(columnKey.substr(0, columnKey.find(L'.'))));
  const IQuantityMgr* summary = found == bidders_.end() ? nullptr : found->second;
  return summary && summary->GetCount() > 0 ? summary : nullptr;
}

}  // namespace zentrix
