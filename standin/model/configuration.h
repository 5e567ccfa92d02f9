// The host's configuration, as data behind the interfaces that the plug-in reads.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "host/configuration.h"

namespace standin {

struct Installation final : IPathManager, INewConfigMgr {
  CString GetPath(TextView name) const override;
  CString GetProvinceSoft() const override { return edition; }
  CString GetPrjPhase() const override { return phase; }
  CString GetZPwType() const override { return networkType; }

  TextMap<CString> folders;
  CString edition = eProviceSoftToText(Edition{});
  CString phase;
  CString networkType;
};

class RelationCatalogue final : public IRptRelMgr {
 public:
  // Also sets the table's class: a table compared row by row is a bill table.
  tagRPTREL& Add(TextView styleKey, ePrjPhaseType kind, tagRPTREL relation);
  void SetReportClass(TextView tableName, ReportClass reportClass);

  RelationList GetRelations(TextView styleKey, ePrjPhaseType kind) const override;
  ReportClass GetReportClass(TextView tableName) const override;

 private:
  std::map<std::pair<CString, ePrjPhaseType>, std::deque<tagRPTREL>> relations_;
  TextMap<ReportClass> classes_;
};

// A list of items, and the result tree's nodes for them.
template <class Interface, class Config>
struct ItemList final : Interface {
  std::span<const tagLOGICITEMCFG> GetCheckItems() const override { return items; }
  std::span<const Config> GetItemConfigs() const override { return configs; }

  std::vector<tagLOGICITEMCFG> items;
  std::vector<Config> configs;
};
using BillItemList = ItemList<IBillItemCCMgr, tagCMPITEMCFG>;
using FeeItemList = ItemList<INormItemCCMgr, tagNORMITEMCFG>;

class ItemCatalogue final : public IRptChkCmpMgr {
 public:
  explicit ItemCatalogue(const IPathManager& paths) : paths_(&paths) {}

  // A list without a phase serves every phase, and one that is not for the price limit serves it
  // too, unless a more exact or a later list is there. An item without a display text shows its
  // key; each item gets one node in the result tree.
  BillItemList& AddBillItems(TextView key, ItemMgrQuery purpose,
                             std::vector<tagLOGICITEMCFG> items);
  FeeItemList& AddFeeItems(TextView key, ItemMgrQuery purpose, std::vector<tagLOGICITEMCFG> items);
  // Without these, the price analyses use the table's compare items.
  BillItemList& AddAnalysisItems(TextView tableName, std::vector<tagLOGICITEMCFG> items);

  const IItemCCMgr* GetItemMgr(TextView key, const ItemMgrQuery& query) const override;
  const IItemCCMgr* GetItemMgrByName(TextView tableName) const override;

 private:
  struct Entry {
    ItemMgrQuery purpose;
    std::unique_ptr<IItemCCMgr> list;
  };

  template <class List>
  List& Add(TextView key, ItemMgrQuery purpose, List list);

  const IPathManager* paths_;
  TextMap<std::vector<Entry>> lists_;
  TextMap<BillItemList> analysisLists_;
};

class RuleKeyCatalogue final : public IChkCmpErrorMgr {
 public:
  // The marks of this type and key concern these fields.
  void Add(eQuanCheckType type, TextView ruleKey, const CTextArray& fields);

  std::span<const CString> GetRuleKeys(TextView checkType, TextView field) const override;
  std::span<const CString> GetRuleFields(TextView ruleKey) const override;

 private:
  TextMap<TextMap<CTextArray>> keys_;  // By check type, then by field.
  TextMap<CTextArray> fields_;
};

class MappingCatalogue final : public ITrptAnalysisCfg {
 public:
  void Add(TextView reportName, TextView styleKey, TableSide side, MappingList mapping);

  const MappingList* GetMapping(TextView reportName, TextView styleKey,
                                TableSide side) const override;

 private:
  std::map<std::tuple<CString, CString, TableSide>, MappingList> mappings_;
};

class ImportRuleCatalogue final : public IImportHandleConfig {
 public:
  void Add(TextView phase, TextView style, tagIMPORTFILE file);

  const std::vector<tagIMPORTFILE>* GetHandleRules(TextView phase, TextView style) const override;

 private:
  std::map<std::pair<CString, CString>, std::vector<tagIMPORTFILE>> files_;
};

class ColumnSetCatalogue final : public ICtrlConfigMgr {
 public:
  // `key` comes from MakeConfigKey, with or without a prefix. Replaces an earlier set.
  void Add(TextView key, CGridColumnSet columns) { sets_[CString(key)] = std::move(columns); }

  CString MakeConfigKey(TextView style, TextView tableName, BuilderKind kind,
                        bool clarification) const override;
  const CGridColumnSet& GetColumnSet(TextView key) const override;

 private:
  TextMap<CGridColumnSet> sets_;
};

}  // namespace standin
