/*
 * Takes the tender, the limit and the bids one after the other through the same steps: unpack into
 * a folder, import the configured tables, run the checks for that kind of file. All of them work
 * on one shared project, in which the tender has to be in place before anything else can be
 * evaluated. A failure ends only the file at hand: its tables are removed and the reason goes into
 * its result. A pending signal ends the whole evaluation instead.
 */
#include "app/evaluation.h"

#include <exception>
#include <string>

#include "app/held_signals.h"
#include "app/terminal.h"
#include "app/work_folder.h"
#include "host/files.h"
#include "platform/encoding.h"

namespace standin {
namespace {

using Info = ePrjInfoEnum;

// Passes the plug-in's progress texts on, each with the file's name in front.
class Progress final : public IProgresser {
 public:
  explicit Progress(TextView fileName) : fileName_(fileName) {}

  bool SetProgressText(const CString& text, int /*step*/) override {
    Tell(Concat(fileName_, L": ", text));
    return true;
  }
  // The plug-in calls only SetProgressText on a sink.
  void CheckProjectData(IProgresser*, const CString&, IProject*) override {}

 private:
  CString fileName_;
};

// One file on its way through the plug-in.
struct Job {
  FileKind kind;
  CString path;
  // The key for the file's tables in the project: fixed for the tender and the limit, the new
  // unit's id for a bid.
  CString unitKey;
  // Where the file is unpacked and its reports are then looked for.
  CString folder;
  FileResult result;
};

// Tender has to be called first, since Run refuses the other kinds until it has succeeded.
class Evaluation {
 public:
  Evaluation(Host& host, ITrptService& service, const Setup& setup, const Options& options)
      : host_(host),
        project_(host.project),
        service_(service),
        setup_(setup),
        work_(options.workFolder) {
    // From here on, whoever asks the host for its temporary folder gets the work folder.
    host.installation.folders[folder::kTemporary] = work_.Path();
  }

  FileResult Tender(const CString& path) {
    Job job = NewJob(FileKind::Tender, path, unit_key::kTender, L"tender");
    hasTender_ = Run(job, &Evaluation::CheckTender);
    return job.result;
  }

  FileResult Limit(const CString& path) {
    Job job = NewJob(FileKind::Limit, path, unit_key::kPriceLimit, L"limit");
    Run(job, &Evaluation::CheckLimit);
    return job.result;
  }

  // The unit has to exist before the run, because its id is the key for the tables. If the bid is
  // refused, its unit is still the last one and is taken back.
  FileResult Bid(const CString& path, const CString& bidder) {
    Job job = NewJob(FileKind::Bid, path, project_.GetUnitMgr().Add(bidder).GetId(), bidder);
    if (!Run(job, &Evaluation::CheckBid)) project_.GetUnitMgr().RemoveLast();
    return job.result;
  }

 private:
  Job NewJob(FileKind kind, const CString& path, const CString& unitKey,
             const CString& role) const {
    // The logical name is turned back into path bytes and decoded as UTF-8 or GBK, whichever fits.
    return {
        kind,
        path,
        unitKey,
        work_.Unused(role),
        {.role = role, .name = FromUtf8OrGbk(ToPathBytes(CFileToolkit::GetFileLogicName(path)))}};
  }

  bool Run(Job& job, void (Evaluation::*check)(Job&)) {
    // Stands outside the try, so that an interrupt is not noted as a refusal of this file, with
    // the next one then started.
    signals_.ThrowIfPending();
    try {
      if (job.kind != FileKind::Tender && !hasTender_)
        throw karbel::Exception(L"there is no tender to evaluate it against");
      // The limit is handled in the tender's phase.
      host_.SetPhase(job.kind == FileKind::Bid ? ePrjPhaseType::Bid : ePrjPhaseType::Tender);
      Unpack(job);
      ImportTables(job);
      (this->*check)(job);
      // Set last, so it means that the checks have run through too, not just the import.
      job.result.imported = true;
    } catch (const std::exception& error) {
      // A failure may come halfway. If the third table cannot be read, the first two go as well.
      project_.RemoveTables(job.unitKey);
      job.result.message = FromUtf8(error.what());
      Tell(Concat(job.result.name, L": refused: ", job.result.message));
    }
    return job.result.imported;
  }

  void Unpack(const Job& job) {
    const auto reader = service_.CreateTrptZipAnalysis();
    reader->SetSkipNamePrompt(true);
    CString message;
    // A failure without a message of its own gets a general reason, so that a refused file does
    // not stay unexplained.
    if (!reader->ImportProjectFile(job.path, job.folder, &project_, &message,
                                   job.kind == FileKind::Limit)) {
      throw karbel::Exception(message.empty() ? L"its report configuration names no report"
                                              : message);
    }
  }

  // A report without a .trpt file is only noted as absent. One that has it but cannot be imported
  // refuses the whole file.
  void ImportTables(Job& job) {
    CTextArray absent;
    for (const TableDefinition& definition : setup_.tables) {
      if (!definition.IsIn(job.kind)) continue;
      if (CFileToolkit::FileExist(ReportPath(job, definition.name, L".trpt"))) {
        ImportTable(job, definition);
      } else {
        absent.push_back(definition.name);
      }
    }
    job.result.missingReports = DescribeMissing(absent);
    if (!job.result.missingReports.empty())
      Tell(Concat(job.result.name, L": ", job.result.missingReports));
  }

  void ImportTable(const Job& job, const TableDefinition& definition) {
    if (!CFileToolkit::FileExist(ReportPath(job, definition.name, L".xml"))) {
      throw karbel::Exception(L"the report " + definition.name + L" has no description");
    }
    // The table joins the project before it is filled. If the import fails, Run removes it again.
    Table& table = project_.AddTable(job.unitKey, definition.name, definition.traits);
    service_.GetTrptToQuantity()->Import(ReportPath(job, definition.name, L".trpt"), &project_,
                                         &table, ImportMode::Standard, nullptr);
    if (!table.SetImported())
      throw karbel::Exception(L"the report " + definition.name + L" cannot be read");
  }

  static CString ReportPath(const Job& job, TextView report, TextView extension) {
    return Concat(CFileToolkit::FormatDirectory(job.folder), report, extension);
  }

  // A missing table fails no comparison, so this is all that the user learns of it.
  CString DescribeMissing(const CTextArray& absent) {
    // The rules list the reports of all kinds of file together.
    CTextArray others;
    // Every definition that is not absent counts as present, even one for another kind of file.
    // With A and B for the tender, C for bids and B absent, the list is A and C, so C is not
    // reported for a tender.
    for (const TableDefinition& definition : setup_.tables) {
      if (absent.Find(definition.name) < 0) others.push_back(definition.name);
    }
    IFullReportCheck& check = *service_.GetFullReportCheck();
    // The check gets the list by pointer, so the list has to outlive the calls below.
    check.SetReports(&others, TextTobpBillPrjStyleEnum(ProjectInfo(Info::Style)));
    try {
      check.Check();
      return CString(Trim(check.GetMissingMessage()));
    } catch (const karbel::Exception&) {
      // Without rules for the style, every configured report is expected.
      CString text;
      // With A and B absent this gives "missing reports: A、B", and with none absent an empty text,
      // which ImportTables does not print.
      for (const CString& name : absent)
        text += Concat(text.empty() ? L"missing reports: " : L"、", name);
      return text;
    }
  }

  void KeepTenderFiles(const Job& job) {
    project_.Attach(job.result.name, job.path);
    project_.sourceFiles = {job.result.name};
    // Either archive is attached under the same name, if it is there.
    for (const wchar_t* archive : {file_name::kReportArchive, file_name::kTemplateArchive}) {
      const CString path = ReportPath(job, archive, {});
      if (CFileToolkit::FileExist(path)) project_.Attach(file_name::kTenderReportArchive, path);
    }
  }

  void CheckProjectData(const Job& job) {
    // The sink lives only as long as this call. The status passed is the tender's, even when a bid
    // is checked.
    Progress progress(job.result.name);
    service_.GetTrptAnalysis()->CheckProjectData(&progress, ProjectInfo(Info::TenderStatus),
                                                 &project_);
  }

  void CheckTender(Job& job) {
    KeepTenderFiles(job);
    // It is the check that tells headings from items, and an exempt tender gets none.
    if (TextToeZbFileStatus(ProjectInfo(Info::TenderStatus)) == eZbFileStatus::Exempt) {
      service_.GetTrptAnalysis()->SetTenderBillFlags(&project_);
    }
    CheckProjectData(job);
    FileResult& result = job.result;
    CString log;
    // Only the returned number is used; the log is dropped.
    result.renumbered = service_.GetTrptAnalysis()->GetResequenceResult(&log, &project_);
    // Read anew after the checks, not kept from the test above. The number is derived from this
    // text, so the two agree.
    result.statusText = ProjectInfo(Info::TenderStatus);
    result.status = static_cast<int>(TextToeZbFileStatus(result.statusText));
    result.errors = ProjectCount(Info::TenderErrors);
    result.warnings = ProjectCount(Info::TenderWarnings);
  }

  // The limit's own logic is checked first, then the file as a whole. The figures are read from
  // the project's information afterwards.
  void CheckLimit(Job& job) {
    service_.GetTrptAnalysis()->CheckReportLogic(&project_, job.unitKey, 0, 0);
    service_.GetCompaertAnalysis()->CheckPriceLimitFile(&project_);
    FileResult& result = job.result;
    result.statusText = ProjectInfo(Info::LimitStatus);
    result.status = static_cast<int>(TextToeXjFileStatus(result.statusText));
    result.logicErrors = ProjectCount(Info::LimitLogicErrors);
    result.lack = ProjectCount(Info::LimitLackingItems);
    result.added = ProjectCount(Info::LimitNewItems);
    result.mismatch = ProjectCount(Info::LimitMismatches);
  }

  void CheckBid(Job& job) {
    CheckProjectData(job);
    // Bid has added the unit under this key before the run, so the look-up finds it.
    const Unit& unit = *project_.GetUnitMgr().FindUnit(job.unitKey);
    // A bid's counts stand as texts in its unit, while those of the tender and the limit stand in
    // the project.
    const auto count = [&unit](Info key) {
      return CStringToolkit::StrToIntW(unit.GetInfo(ePrjInfoEnumToText(key)));
    };
    FileResult& result = job.result;
    result.statusText = eTbFileStatusToText(unit.GetFileStatus());
    // Each kind of file has its own status enumeration, so equal numbers of a tender and a bid do
    // not mean the same.
    result.status = static_cast<int>(unit.GetFileStatus());
    result.errors = count(Info::UnitErrors);
    result.warnings = count(Info::UnitWarnings);
    result.logicErrors = count(Info::UnitLogicErrors);
    result.lack = count(Info::UnitLackingItems);
    result.added = count(Info::UnitNewItems);
    result.mismatch = count(Info::UnitMismatches);
  }

  CString ProjectInfo(Info key) { return project_.GetPrjInfo().GetValue(ePrjInfoEnumToText(key)); }
  int ProjectCount(Info key) { return CStringToolkit::StrToIntW(ProjectInfo(key)); }

  Host& host_;
  Project& project_;
  ITrptService& service_;
  const Setup& setup_;
  const HeldSignals signals_;  // Outlives the folder, so that no signal leaves it behind.
  const WorkFolder work_;
  bool hasTender_ = false;
};

}  // namespace

// The pointers lead into this object and are good only while it stays in place and its bids are
// not added to.
std::vector<const FileResult*> FileResults::All() const {
  std::vector<const FileResult*> all = {&tender};
  if (limit) all.push_back(&*limit);
  for (const FileResult& bid : bids) all.push_back(&bid);
  return all;
}

FileResults Evaluate(Host& host, ITrptService& service, const Setup& setup,
                     const Options& options) {
  // The results are copies. On return the work folder goes first and the signals are released
  // after it, in reverse order of declaration.
  Evaluation evaluation(host, service, setup, options);
  FileResults results{.tender = evaluation.Tender(options.tender)};
  if (options.limit) results.limit = evaluation.Limit(*options.limit);
  for (const CString& bid : options.bids) {
    // Numbered by position among the bids given: after a refused second bid, the third is still
    // 投标人3.
    results.bids.push_back(
        evaluation.Bid(bid, L"投标人" + std::to_wstring(results.bids.size() + 1)));
  }
  return results;
}

}  // namespace standin
