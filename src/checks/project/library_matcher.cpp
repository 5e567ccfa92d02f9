/*
 * Looks up each bill item of the tender by a normalised code in all bill libraries and records the
 * outcome on the item. Run indexes the libraries once, then walks the tables whose relation names
 * a library column and passes their bill items to MatchBill. Equal code, name and unit make a full
 * match, which may come from any library and outranks a match by code alone. Candidates found by
 * code are filed apart, depending on whether their library belongs to the project's style.
 */
#include "checks/project/library_matcher.h"

#include <algorithm>
#include <memory>
#include <span>
#include <vector>

#include "frame/activator.h"
#include "frame/rows.h"
#include "frame/settings.h"
#include "host/configuration.h"
#include "host/toolkit.h"

namespace zentrix {
namespace {

struct StyleLibrary {
  TextView style;
  TextView library;
};

constexpr StyleLibrary kStyleLibraries[] = {
    {L"变电安装工程", L"变电安装清单库(2014)"}, {L"变电土建工程", L"变电建筑清单库(2014)"},
    {L"光缆接续工程", L"送电线路清单库(2014)"}, {L"系统通信工程", L"通信安装清单库(2014)"},
    {L"线路工程", L"送电线路清单库(2014)"},
};

TextView LibraryNameOf(TextView style) {
  const auto found = std::ranges::find(kStyleLibraries, style, &StyleLibrary::style);
  return found == std::end(kStyleLibraries) ? TextView() : found->library;
}

// Turns the full-width closing bracket into the plain one, the only form that NormaliseCode
// searches for.
CString Compact(TextView text) {
  return ReplaceAll(CCommToolkit::FilterSpecialChar(text), L"）", L")");
}

CString NormaliseText(TextView text) {
  return CCommToolkit::CharacterC2S(CCommToolkit::DBCtoSBC(Compact(text)));
}

// A library knows a bill by the three characters between its division code and its running number.
CString NormaliseCode(TextView key) {
  constexpr std::size_t kDivisionLength = 6;
  constexpr std::size_t kLibraryCodeLength = 3;
  CString code = Compact(key);
  // Drops a bracketed or numbered prefix up to the first closing bracket. For "1)BT1101A12001"
  // this leaves "BT1101A12001"; removing six characters gives "A12001", and the first three,
  // "A12", are the code.
  if (const auto marker = code.find(L')'); marker != CString::npos) code.erase(0, marker + 1);
  return NormaliseText(code.erase(0, kDivisionLength).substr(0, kLibraryCodeLength));
}

// What is compared once the codes agree, normalised.
struct Wording {
  CString name;
  CString unit;

  bool operator==(const Wording&) const = default;
};

// The row's unit is spelt as a library bill's is, full-width forms included.
Wording WordingOf(const IWorkItem& row) {
  return {NormaliseText(row.GetName()), CCommToolkit::ConvertUnit(NormaliseText(row.GetUnit()))};
}

struct LibraryBill {
  Wording wording;
  tagKUMATCH::Candidate candidate;
};

// One library, normalised and indexed by code.
class Library {
 public:
  Library(const IBillLibrary& library, TextView styleLibrary)
      : name_(HalfWidthBrackets(library.GetName())), belongsToStyle_(name_ == styleLibrary) {
    const IBillItemList& bills = library.GetRootNode().GetItemList();
    for (int i = 0; i < bills.GetCount(); ++i) Add(bills.GetAt(i));
  }

  const CString& Name() const { return name_; }
  bool BelongsToStyle() const { return belongsToStyle_; }

  // The span views the index itself, so it holds only while the library lives unchanged. An
  // unknown code gives an empty span.
  std::span<const LibraryBill> BillsCoded(TextView code) const {
    const auto found = bills_.find(code);
    return found == bills_.end() ? std::span<const LibraryBill>() : found->second;
  }

 private:
  void Add(const IBillLibraryItem& bill) {
    // Bills that share a code collect under one entry. The wording is normalised for comparison,
    // while the candidate keeps code, name and unit as the library spells them.
    bills_[NormaliseText(bill.GetCode())].push_back({
        .wording = {NormaliseText(bill.GetName()),
                    CCommToolkit::ConvertUnit(NormaliseText(bill.GetUnit()))},
        .candidate = {{field::kCode, bill.GetCode()},
                      {field::kName, bill.GetName()},
                      {field::kUnit, bill.GetUnit()},
                      {L"kuname", name_}},
    });
  }

  // Must stay declared before belongsToStyle_, whose initialiser compares it with the style's
  // library.
  CString name_;
  bool belongsToStyle_;
  TextMap<std::vector<LibraryBill>> bills_;
};

std::vector<Library> IndexLibraries(const IBillLibrarySet& set, TextView styleLibrary) {
  std::vector<Library> libraries;
  for (int i = 0; i < set.GetCount(); ++i) libraries.emplace_back(set.GetAt(i), styleLibrary);
  return libraries;
}

// Leaves status and itemName as they are. That is why a full match from an earlier run survives
// the fresh start in MatchBill.
void DropCandidates(tagKUMATCH& match) {
  match.differingFields.clear();
  match.candidates.clear();
  match.libraries.clear();
}

// Differences are noted only against the style's own library; a bill of another library goes into
// the record kept under that library's name. The lookup by at() needs that record to exist, which
// MatchBill ensures before it visits the library's bills.
void RecordCodeMatch(tagKUMATCH& match, const Wording& row, const Library& library,
                     const LibraryBill& bill) {
  match.status = tagKUMATCH::kCodeMatch;
  if (!library.BelongsToStyle()) {
    match.libraries.at(library.Name())->candidates.push_back(bill.candidate);
    return;
  }
  if (bill.wording.name != row.name) match.differingFields.emplace_back(field::kName);
  if (bill.wording.unit != row.unit) match.differingFields.emplace_back(field::kUnit);
  match.candidates.push_back(bill.candidate);
}

bool AnyHolds(std::span<const Library> libraries, TextView code, const Wording& wording) {
  return std::ranges::any_of(libraries, [&](const Library& library) {
    const auto bills = library.BillsCoded(code);
    return std::ranges::find(bills, wording, &LibraryBill::wording) != bills.end();
  });
}

void MatchBill(IWorkItem& row, std::span<const Library> libraries) {
  const CString code = NormaliseCode(row.GetKey(ItemKey::Match));
  const Wording wording = WordingOf(row);
  // Many bills share a code, and a full match would drop every candidate copied before it.
  const bool keepsCandidates = !AnyHolds(libraries, code, wording);
  tagKUMATCH& match = row.GetLibraryMatch();
  DropCandidates(match);
  for (const Library& library : libraries) {
    match.libraries[library.Name()] = std::make_unique<tagKUMATCH>();
    for (const LibraryBill& bill : library.BillsCoded(code)) {
      if (bill.wording == wording) {
        match.status = tagKUMATCH::kFullMatch;
        // Removes the library records made so far as well. Later libraries in the loop still add
        // theirs, but these stay without candidates, because the status now bars code matches.
        DropCandidates(match);
      } else if (match.status != tagKUMATCH::kFullMatch) {
        // Set even when candidates are not kept. Among several bills of the style's library that
        // get here, the last one gives the name.
        if (library.BelongsToStyle()) match.itemName = bill.wording.name;
        if (keepsCandidates) RecordCodeMatch(match, wording, library, bill);
      }
    }
  }
}

void MatchTable(const IQuantityMgr* table, std::span<const Library> libraries) {
  for (IWorkItem* row : RowsOf(table)) {
    if (IsBillItem(*row)) MatchBill(*row, libraries);
  }
}

RelationList RelationsOf(IProject& project) {
  // The phase comes from the host's own setting, not from the project.
  const ePrjPhaseType phase = TextToePrjPhaseType(Tessalib::GetSystemInfo().GetValue(L"softtype"));
  return Tessalib::GetRptRelMgr().GetRelations(RelationKeyOf(project), phase);
}

}  // namespace

bool CKuMatcher::Run(IProject& project) {
  const auto* resources = FindHostService<IResourceService>();
  if (!resources) return false;
  const std::vector<Library> libraries =
      IndexLibraries(resources->GetResourceMgr().GetResource(ResourceType::BillLibraries),
                     LibraryNameOf(Info(project, ePrjInfoEnum::Style)));
  for (const tagRPTREL* relation : RelationsOf(project)) {
    if (relation->libraryColumn.empty()) continue;
    MatchTable(project.GetQuantityMgr(unit_key::kTender, relation->libraryTableName), libraries);
  }
  return true;
}

}  // namespace zentrix
