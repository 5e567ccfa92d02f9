#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "checks/project/project_analysis.h"
#include "failing_write.h"
#include "platform/encoding.h"
#include "report/package/import_scene.h"

namespace zentrix::test {
namespace {

using namespace table_name;
using standin::Report;
using standin::ToUtf8;
using State = std::map<CString, Entries>;

// Long enough to take several writes. Its codes end in `step`, twice that, and so on.
Report Bill(TextView name, int step, const CString& codeField = L"项目编码") {
  Report report{CString(name), {.fields = {{codeField}, {L"项目名称"}}}};
  for (int row = 1; row <= 4; ++row) {
    report.data.rows.push_back(
        {L"BT1101A0100" + std::to_wstring(row * step), CString(10'000, L'土')});
  }
  return report;
}

// What a file holds, without the times that a rewritten archive bears.
Entries Open(const standin::Entry& file) {
  const bool isPackage = file.name.ends_with(".vzk9");
  if (!isPackage && !file.name.ends_with(".zip")) return {file};
  Entries opened;
  for (const auto& entry :
       isPackage ? standin::ListTar(file.content) : standin::ListZip(file.content)) {
    std::ranges::copy(Open(entry), std::back_inserter(opened));
  }
  return opened;
}

struct Scene : ImportScene {
  Scene() { setenv("TMPDIR", ToUtf8(temporary.Path()).c_str(), 1); }
  ~Scene() { setenv("TMPDIR", systemTemporary.c_str(), 1); }

  // A refusal must come with a message.
  bool Imports(const CString& path) {
    const CString outcome = ImportPath(path);
    EXPECT_NE(outcome, L"");
    return outcome == kAccepted;
  }

  // Every file and every stored attachment.
  State Snapshot() const {
    State state;
    for (const CString& name : files.Files()) state[name] = Open({ToUtf8(name), files.Read(name)});
    for (const auto& [name, bytes] : project.attachments) state[name] = Open({ToUtf8(name), bytes});
    // It lists what has been read so far, even after a refusal.
    state.erase(L"work/变量列表.xml");
    return state;
  }

  const std::filesystem::path systemTemporary = std::filesystem::temp_directory_path();
  TempFolder temporary;
};

// The files that are as in none of the states, or are missing although all of these have them.
CTextArray Spoilt(const State& now, const std::vector<State>& states) {
  CTextArray names;
  for (const auto& [name, content] : now) {
    const auto holds = [&](const State& s) { return s.contains(name) && s.at(name) == content; };
    if (std::ranges::none_of(states, holds)) names.push_back(name);
  }
  for (const auto& [name, content] : states.front()) {
    if (!now.contains(name)) names.push_back(name);
  }
  return names;
}

template <class Case>
State StateAfter(Case&& scene) {
  EXPECT_TRUE(scene.Run());
  return scene.Snapshot();
}

// Fails each write of Case::Run in turn. A file may be old, new, or as in `between`.
template <class Case>
void Sweep(const State& between = {}) {
  const State before = Case().Snapshot();
  const State after = StateAfter(Case());
  ASSERT_TRUE(before != after);
  for (int number = 1;; ++number) {
    SCOPED_TRACE(number);
    Case scene;
    {
      const FailingWrite disk(number);
      const bool succeeded = scene.Run();
      ASSERT_NE(succeeded, disk.HasFailed());
      if (succeeded) {
        testing::Test::RecordProperty("writes", number - 1);
        ASSERT_GT(number, 1) << "no write was seen";
        return;
      }
    }
    ASSERT_THAT(Spoilt(scene.Snapshot(), {before, after, between}), testing::IsEmpty());
    ASSERT_TRUE(std::filesystem::is_empty(ToUtf8(scene.temporary.Path())));
    ASSERT_TRUE(StateAfter(scene) == after) << "another run finishes the work";
  }
}

struct TenderImport : Scene {
  bool Run() { return Imports(path); }

  const CString path = files.Write(
      L"in/a.vzk9",
      standin::PackTenderBill({.reports = {Bill(kBuildingBill, 1), Bill(kInstallationBill, 1)}}));
};

TEST(FailingDisk, ImportIntoANewFolder) { Sweep<TenderImport>(); }

TEST(FailingDisk, ImportOverAnEarlierOne) {
  struct SecondImport : TenderImport {
    SecondImport() {
      const Bytes earlier = standin::PackTenderBill({.reports = {Bill(kBuildingBill, 2)}});
      EXPECT_EQ(Import(L"earlier/a.vzk9", earlier), kAccepted);
    }
  };
  Sweep<SecondImport>();
}

struct ProjectImport : Scene {
  bool Run() { return Imports(path); }

  const CString path =
      files.Write(L"in/a.jz2", standin::PackProjectFile({}, {Bill(L"甲", 1), Bill(L"乙", 1)}));
};

TEST(FailingDisk, ImportWithTheReportFilter) {
  struct FilteredImport : ProjectImport {
    FilteredImport() {
      importRules.Add(L"招标", StyleText(), {L"甲.trpt", {{L"fieldFilt", L"项目编码"}}});
      importRules.Add(L"招标", StyleText(), {L"乙.trpt", {{L"allFilt"}}});
    }
  };
  const State unfiltered = StateAfter(ProjectImport());
  Sweep<FilteredImport>(unfiltered);
}

struct Renumbering : Scene {
  Renumbering() {
    const std::vector reports{Bill(kBuildingBill, 2), Bill(kInstallationBill, 2),
                              Bill(kDismantling, 2, L"序号")};
    project.sourceFiles = {L"a.vzk9"};
    project.attachments[L"a.vzk9"] = standin::PackTenderBill({.reports = reports});
    project.attachments[file_name::kTenderReportArchive] = standin::PackZip(EntriesOf(reports));
    mappings.Add(kDismantling, StyleText(), TableSide::First, {{L"序号", L"order"}});
    AddTable(unit_key::kTender, kDismantling, {});
  }

  bool Run() try {
    analysis.CheckProjectData(nullptr, {}, &project);
    EXPECT_EQ(analysis.GetResequenceResult(nullptr, &project), 12);
    return true;
  } catch (const karbel::Exception& failure) {
    EXPECT_NE(failure.GetText(), L"");
    EXPECT_EQ(analysis.GetResequenceResult(nullptr, &project), 0);
    return false;
  }

  CtrptAnalysis analysis;
};

TEST(FailingDisk, Renumbering) { Sweep<Renumbering>(); }

}  // namespace
}  // namespace zentrix::test
