// The host's project and its units, one per bidder. The plug-in borrows them.
#pragma once

#include <vector>

#include "host/quantities.h"
#include "host/text.h"
#include "host/vocabulary.h"

// Texts by key. An unset key reads as empty.
class IPrjInfo {
 public:
  virtual ~IPrjInfo() = default;

  virtual CString GetValue(TextView key) const = 0;
  virtual void SetValue(TextView key, TextView value) = 0;
};

class IPrjUnit {
 public:
  virtual ~IPrjUnit() = default;

  virtual const CString& GetName() const = 0;
  virtual CString GetInfo(TextView key) const = 0;
  virtual void SetInfo(TextView key, TextView value) = 0;
  virtual void SetFileStatus(eTbFileStatus status) = 0;
};

// Holds no null.
using UnitList = std::vector<IPrjUnit*>;

// A unit that is not there comes back as null.
class IPrjUnitMgr {
 public:
  virtual ~IPrjUnitMgr() = default;

  virtual int GetCount() const = 0;
  virtual IPrjUnit* GetAt(int index) const = 0;
  virtual IPrjUnit* GetCurrentUnit() const = 0;
  virtual IPrjUnit* FindUnit(TextView unitId) const = 0;
  virtual IPrjUnit* FindUnitByName(TextView name) const = 0;

  // The units that the user chose for each analysis.
  virtual UnitList GetCompareUnits() const = 0;       // Comparison with the tender bill.
  virtual UnitList GetPriceLimitUnits() const = 0;    // Price reasonableness.
  virtual UnitList GetPriceReasonUnits() const = 0;   // Same price.
  virtual UnitList GetPriceReasonUnits2() const = 0;  // The average of those two.
  virtual UnitList GetUnbalancedUnits() const = 0;
  virtual UnitList GetUnbalancedUnits2() const = 0;  // The average of the unbalanced-bid analysis.
  virtual UnitList GetKeyBillUnits() const = 0;
  virtual UnitList GetPriceRangeUnits() const = 0;
  virtual UnitList GetDivisionUnits() const = 0;
};

class IProject {
 public:
  virtual ~IProject() = default;

  virtual IPrjInfo& GetPrjInfo() = 0;
  virtual IPrjInfo& GetProgramInfo() = 0;
  virtual bool HasProgramType() const = 0;
  virtual IPrjUnitMgr& GetUnitMgr() = 0;

  // `unitKey` is a unit's id or one of unit_key. Null for an absent table and for the empty name.
  virtual IQuantityMgr* GetQuantityMgr(TextView unitKey, TextView tableName) = 0;
  virtual IQuantityMgr* GetCompareQuantityMgr(TextView unitKey, TextView tableName) = 0;
  virtual IQuantityMgr* GetAnalysisQuantityMgr(TextView unitKey, TextView tableName) = 0;

  // Changes to the tender that are still open.
  virtual CTextArray GetPendingList() const = 0;
  virtual void NotifyResequenced() = 0;

  // Asks the host to write the descriptions that the unpacked reports lack.
  virtual void PrepareReportFiles() = 0;
  // Puts file_name::kReportArchive into the folder. False when the project has none.
  virtual bool ProvideAttachmentFolder(TextView folder) = 0;
  // The names of the files that the project was imported from.
  virtual CTextArray GetSourceFiles() const = 0;
  // Writes an attachment or a source file into the folder under its name. False when the project
  // has none of that name; throws karbel::Exception when it cannot be written.
  virtual bool ExtractAttachment(TextView folder, TextView fileName) = 0;
  // Stores the folder's file under its name, as a whole. Throws karbel::Exception when it cannot,
  // and what was stored before then stays.
  virtual void StoreAttachment(TextView folder, TextView fileName) = 0;
};
