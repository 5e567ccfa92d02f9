// The host's configuration. What a manager hands out is its own and outlives the call.
#pragma once

#include <set>
#include <span>
#include <vector>

#include "host/check_records.h"
#include "host/grid.h"
#include "host/text.h"
#include "host/vocabulary.h"

class IPathManager {
 public:
  virtual ~IPathManager() = default;

  // `name` is one of namespace folder.
  virtual CString GetPath(TextView name) const = 0;
  // The texts of the installed edition and of the phase that the host is in.
  virtual CString GetProvinceSoft() const = 0;
  virtual CString GetPrjPhase() const = 0;
};

// Settings by key. An unset key reads as empty.
class IBaseConfig {
 public:
  virtual ~IBaseConfig() = default;
  virtual CString GetValue(TextView key) const = 0;
};

class ISystemInfo {
 public:
  virtual ~ISystemInfo() = default;
  virtual CString GetValue(TextView key) const = 0;
};

class INewConfigMgr {
 public:
  virtual ~INewConfigMgr() = default;
  // A text of eZPwTypeToText.
  virtual CString GetZPwType() const = 0;
};

// How one report table takes part in checks and comparisons. Of a column, only whether it is empty
// matters: an empty one leaves the table out.
struct tagRPTREL {
  CString firstSourceTable;   // The reference side of a merged table.
  CString tenderCheckColumn;  // Read under full-cost pricing only.
  CString displayName;
  CString secondSourceTable;  // The checked side of a merged table.
  CString bidCheckColumn;     // Read under full-cost pricing only.
  CString compareColumn;
  CString fullCostCompareColumn;
  CString priceLimitColumn;
  CString libraryColumn;
  CString libraryTableName;
  CString tableName;
  bool comparesRows = false;  // Row by row, rather than by configured fee items.
};

// Holds no null.
using RelationList = std::vector<const tagRPTREL*>;

// Any class but Logic is a bill table.
enum class ReportClass { Logic = 0, Bill = 1 };

class IRptRelMgr {
 public:
  virtual ~IRptRelMgr() = default;

  virtual RelationList GetRelations(TextView styleKey, ePrjPhaseType kind) const = 0;
  virtual ReportClass GetReportClass(TextView tableName) const = 0;
};

// The check or compare items of one table, in the order in which they run.
class IItemCCMgr {
 public:
  virtual ~IItemCCMgr() = default;
  virtual std::span<const tagLOGICITEMCFG> GetCheckItems() const = 0;
};

class IBillItemCCMgr : public IItemCCMgr {
 public:
  virtual std::span<const tagCMPITEMCFG> GetItemConfigs() const = 0;
};

class INormItemCCMgr : public IItemCCMgr {
 public:
  virtual std::span<const tagNORMITEMCFG> GetItemConfigs() const = 0;
};

// Which of a table's item lists is wanted.
struct ItemMgrQuery {
  bool compare = false;     // Compare items rather than check items.
  bool priceLogic = false;  // The list of arithmetic checks.
  bool priceLimit = false;  // The list for the price limit, where it has its own.
  CString phase;            // Empty for the current phase.
};

// Both give null when nothing is configured.
class IRptChkCmpMgr {
 public:
  virtual ~IRptChkCmpMgr() = default;

  virtual const IItemCCMgr* GetItemMgr(TextView key, const ItemMgrQuery& query) const = 0;
  // The compare items of the price analyses.
  virtual const IItemCCMgr* GetItemMgrByName(TextView tableName) const = 0;
};

// Which marks concern which fields.
class IChkCmpErrorMgr {
 public:
  virtual ~IChkCmpErrorMgr() = default;

  // `checkType` is a text of eQuanCheckTypeToText.
  virtual std::span<const CString> GetRuleKeys(TextView checkType, TextView field) const = 0;
  virtual std::span<const CString> GetRuleFields(TextView ruleKey) const = 0;
};

// Which report column fills which field of an item.
struct tagCOLUMNMAPPING {
  CString sourceColumn;
  CString targetField;
};
using MappingList = std::vector<tagCOLUMNMAPPING>;

enum class TableSide { First = 1, Second = 2 };

class ITrptAnalysisCfg {
 public:
  virtual ~ITrptAnalysisCfg() = default;
  // Null when the report has none.
  virtual const MappingList* GetMapping(TextView reportName, TextView styleKey,
                                        TableSide side) const = 0;
};

// What must not reach the host from a project file's reports.
struct tagIMPORTRULE {
  CString kind;
  CString field;
  std::set<CString> values;
};

struct tagIMPORTFILE {
  CString fileName;
  std::vector<tagIMPORTRULE> rules;
};

class IImportHandleConfig {
 public:
  virtual ~IImportHandleConfig() = default;
  // Null when there are none.
  virtual const std::vector<tagIMPORTFILE>* GetHandleRules(TextView phase,
                                                           TextView style) const = 0;
};

class ICtrlConfigMgr {
 public:
  virtual ~ICtrlConfigMgr() = default;

  virtual CString MakeConfigKey(TextView style, TextView tableName, BuilderKind kind,
                                bool clarification) const = 0;
  // A set without columns for an unknown key.
  virtual const CGridColumnSet& GetColumnSet(TextView key) const = 0;
};

namespace Tessalib {

const IPathManager& GetPathMgr();
const IBaseConfig& GetBaseConfigMgr();
const ISystemInfo& GetSystemInfo();
const INewConfigMgr& GetNewConfigMgr();
const IRptRelMgr& GetRptRelMgr();
const IRptChkCmpMgr& GetRptChkCmpMgr();
const IChkCmpErrorMgr& GetCheckCmpErrMgr();
const ITrptAnalysisCfg& GetTrptAnalysisCfgMgr();
const IImportHandleConfig& GetImportHandleConfig();
const ICtrlConfigMgr& GetCtrlCfgMgr();

}  // namespace Tessalib
