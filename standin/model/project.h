#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>

#include "host/project.h"
#include "model/settings.h"
#include "model/table.h"
#include "model/units.h"

namespace standin {

class Project final : public IProject {
 public:
  Settings& GetPrjInfo() override { return info_; }
  Settings& GetProgramInfo() override { return programInfo_; }
  bool HasProgramType() const override;
  Units& GetUnitMgr() override { return units_; }

  // Replaces a table of that unit and name.
  Table& AddTable(TextView unitKey, TextView tableName, TableTraits traits);
  void RemoveTables(TextView unitKey);
  Table* GetQuantityMgr(TextView unitKey, TextView tableName) override;
  // A unit's compare and analysis tables are its own tables.
  Table* GetCompareQuantityMgr(TextView unitKey, TextView tableName) override {
    return GetQuantityMgr(unitKey, tableName);
  }
  Table* GetAnalysisQuantityMgr(TextView unitKey, TextView tableName) override {
    return GetQuantityMgr(unitKey, tableName);
  }

  CTextArray GetPendingList() const override { return pending; }
  void NotifyResequenced() override { ++timesResequenced; }

  void PrepareReportFiles() override {
    if (prepareReportFiles) prepareReportFiles();
  }
  bool ProvideAttachmentFolder(TextView folder) override;
  CTextArray GetSourceFiles() const override { return sourceFiles; }
  bool ExtractAttachment(TextView folder, TextView fileName) override;
  void StoreAttachment(TextView folder, TextView fileName) override;
  // Stores any file as the attachment `name`. Throws karbel::Exception when it cannot be read.
  void Attach(TextView name, TextView path);

  CTextArray pending;
  int timesResequenced = 0;
  std::function<void()> prepareReportFiles;
  std::map<CString, std::string, std::less<>> attachments;  // Their bytes by name.
  CTextArray sourceFiles;                                   // Names of attachments.

 private:
  Settings info_;
  Settings programInfo_;
  Units units_;
  TextMap<TextMap<Table>> tables_;  // By unit key, then by name.
};

}  // namespace standin
