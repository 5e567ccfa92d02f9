#include "checks/project/resequencer.h"

#include <optional>
#include <utility>
#include <vector>

#include "checks/bills/bill_checker.h"
#include "checks/project/stored_reports.h"
#include "frame/rows.h"
#include "frame/settings.h"
#include "host/foundation.h"
#include "host/names.h"
#include "report/report_import.h"
#include "report/trpt_document.h"

namespace zentrix {
namespace {

constexpr std::size_t kCodeLength = 12;
constexpr TextView kCodeField = L"项目编码";
constexpr TextView kDismantlingCodeField = L"序号";
constexpr TextView kShortDismantlingName = L"拆除工程项目表";

// The running numbers of one table or report.
class CodeCounters {
 public:
  // The code that takes this one's place; nothing when it stays as it is.
  std::optional<CString> MakeCode(TextView code) {
    if (code.size() != kCodeLength || Contains(code, L"补")) return std::nullopt;
    CString next = ToUpper(code.substr(0, kCodeLength - digits_));
    const CString number = CStringToolkit::IntToStr(++lastNumbers_[next]);
    if (number.size() < digits_) next.append(digits_ - number.size(), L'0');
    next += number;
    return next == code ? std::nullopt : std::optional(std::move(next));
  }

 private:
  std::size_t digits_ = HasTwoDigitRunningNumbers(CurrentEdition()) ? 2 : 3;
  TextMap<int> lastNumbers_;
};

struct Changes {
  int count = 0;
  CString lines;
};

Changes ResequenceReportFile(TextView file, TextView field) {
  CTrptDocumentEx document;
  document.LoadFromFile(file);
  CodeCounters counters;
  Changes changes;
  for (int i = 0; i < document.GetRecordCount(); ++i) {
    CTrptRecordEx& record = document.GetRecordItem(i);
    // The import trims the codes, and the report has to count the rows that the table counts.
    const CString code(Trim(record.GetFieldOfStr(field)));
    const std::optional<CString> next = counters.MakeCode(code);
    if (!next) continue;
    record.SetFieldOfStr(field, *next);
    ++changes.count;
    changes.lines += Concat(L"\n    ", code, L" → ", *next);
  }
  if (changes.count > 0) document.SaveToFile(file);
  return changes;
}

// Reports that an import leaves in the archive must not crowd out the tender's own. They count
// where there is nothing else, since an archive's configuration may have named them.
enum class Among { Imported, All };

bool HoldsReport(const StoredArchive& archive, TextView name, Among among) {
  const auto copies = archive.CopiesOf(Concat(name, kDataExtension));
  return !copies.empty() && (among == Among::All || archive.IsImported(copies.back()));
}

// The part bills that the archive itself points to: both parts, else the undivided bill, else one
// part; among imported reports first.
CTextArray PreferredPartReports(const StoredArchive& archive) {
  const CString undivided = eProjectItemTypeToText(eProjectItemType::Undivided);
  for (const Among among : {Among::Imported, Among::All}) {
    CTextArray divided;
    for (const auto part : {eProjectItemType::Installation, eProjectItemType::Building}) {
      const CString name = eProjectItemTypeToText(part);
      if (HoldsReport(archive, name, among)) divided.push_back(name);
    }
    if (divided.size() < 2 && HoldsReport(archive, undivided, among)) return {undivided};
    if (!divided.empty()) return divided;
  }
  return {};
}

// The names of the part bills to re-number, in order. Every part table of the tender gets new
// codes, so its report must get them too: a bid priced from an old report would find each
// re-numbered row lacking and added.
CTextArray FindPartReports(const StoredArchive& archive, IProject& project) {
  CTextArray names = PreferredPartReports(archive);
  using enum eProjectItemType;
  for (const auto part : {Installation, Building, Undivided}) {
    const CString name = eProjectItemTypeToText(part);
    if (names.Find(name) < 0 && project.GetQuantityMgr(unit_key::kTender, name) &&
        HoldsReport(archive, name, Among::All))
      names.push_back(name);
  }
  return names;
}

std::optional<CString> FindDismantlingReport(const StoredArchive& archive, IProject& project) {
  if (KeepsDismantlingCodes(CurrentEdition())) return std::nullopt;
  TextView names[] = {table_name::kDismantling, kShortDismantlingName};
  if (HasShortDismantlingTableName(StyleOf(project))) std::swap(names[0], names[1]);
  for (const Among among : {Among::Imported, Among::All}) {
    for (const TextView name : names) {
      if (HoldsReport(archive, name, among)) return CString(name);
    }
  }
  return std::nullopt;
}

// The dismantling table is no part table, so it gets its new codes from its report.
void ImportAgain(IProject& project, StoredArchive& archive, const CString& name,
                 const TenderReport& report) {
  IQuantityMgr* table = project.GetQuantityMgr(unit_key::kTender, name);
  const auto descriptions = archive.CopiesOf(Concat(name, kDescriptionExtension));
  if (!table || descriptions.empty()) return;
  archive.UnzipBeside(descriptions.back(), archive.CopiesOf(report.fileName).back());
  CTrptToQuantity().Import(report.copies.back().path, &project, table, ImportMode::Standard,
                           nullptr);
  tagCHECKTALLY tally;
  CCheckBillRpt().CheckReport(project, *table, name, ePrjPhaseType::Tender, tally);
}

IQuantityMgr* FindPartTable(IProject& project, ePrjPhaseType phase, TextView itemType) {
  if (phase == ePrjPhaseType::Tender) return project.GetQuantityMgr(unit_key::kTender, itemType);
  const IPrjUnit* unit = project.GetUnitMgr().GetCurrentUnit();
  return unit ? project.GetQuantityMgr(UnitIdOf(*unit), itemType) : nullptr;
}

}  // namespace

void CBillCodeResequencer::Reset() {
  count_ = 0;
  log_.clear();
}

int CBillCodeResequencer::TakeResult(CString& log) {
  log = std::exchange(log_, {});
  return std::exchange(count_, 0);
}

bool CBillCodeResequencer::ResequenceBills(IProject& project, ePrjPhaseType phase,
                                           TextView itemType) {
  const IQuantityMgr* table = FindPartTable(project, phase, itemType);
  if (!table) return false;
  CodeCounters counters;
  for (IWorkItem* row : RowsOf(table)) {
    std::optional<CString> next = counters.MakeCode(row->GetCode());
    if (!next) continue;
    row->MarkModified();
    row->SetField(field::kCode, std::move(*next));
  }
  return true;
}

void CBillCodeResequencer::ResequenceTenderReports(IProject& project) {
  count_ = 0;
  try {
    ResequenceStoredReports(project);
  } catch (...) {
    Reset();
    throw;
  }
}

void CBillCodeResequencer::ResequenceStoredReports(IProject& project) {
  const ScratchFolder folder;
  if (!project.ExtractAttachment(folder.GetPath(), file_name::kTenderReportArchive)) return;
  StoredArchive archive(project, folder, file_name::kTenderReportArchive);
  std::vector<TenderReport> reports;
  for (const CString& name : FindPartReports(archive, project)) {
    reports.push_back(ResequenceReport(archive, name, kCodeField));
  }
  const std::optional<CString> dismantling = FindDismantlingReport(archive, project);
  if (dismantling) {
    reports.push_back(ResequenceReport(archive, *dismantling, kDismantlingCodeField));
  }
  if (!archive.IsChanged()) return;

  if (dismantling) ImportAgain(project, archive, *dismantling, reports.back());
  SetInfo(project, ePrjInfoEnum::CodeOrder, L"已改变顺序");
  project.NotifyResequenced();
  UpdateBillFile(project, reports);
  // Stored last: while this archive is old, another run does all the work again.
  archive.Store();
}

TenderReport CBillCodeResequencer::ResequenceReport(StoredArchive& archive, const CString& name,
                                                    TextView field) {
  TenderReport report{.fileName = Concat(name, kDataExtension)};
  Changes changes;
  // An import may take any of the copies, so each gets new codes. The last speaks for them all.
  for (const StoredArchive::Entry& entry : archive.CopiesOf(report.fileName)) {
    const CString path = archive.Unzip(entry);
    changes = ResequenceReportFile(path, field);
    if (changes.count > 0) archive.Replace(entry, path);
    report.copies.push_back({entry.name, path});
  }
  count_ += changes.count;
  log_ += Concat(log_.empty() ? L"" : L"\n\n", name, L"：", changes.lines);
  return report;
}

}  // namespace zentrix
