#pragma once

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "host/project.h"
#include "model/settings.h"

namespace standin {

class Unit final : public IPrjUnit {
 public:
  Unit(TextView name, TextView id);

  CString GetId() const;
  const CString& GetName() const override { return name_; }
  CString GetInfo(TextView key) const override { return info_.GetValue(key); }
  void SetInfo(TextView key, TextView value) override { info_.SetValue(key, value); }
  eTbFileStatus GetFileStatus() const { return status_; }
  void SetFileStatus(eTbFileStatus status) override { status_ = status; }

 private:
  CString name_;
  Settings info_;
  eTbFileStatus status_ = eTbFileStatus::Unchecked;
};

// What units can be chosen for.
enum class Analysis {
  Comparison,
  Reasonableness,
  SamePrice,
  ReasonablenessAverage,
  Unbalanced,
  UnbalancedAverage,
  KeyBills,
  PriceRange,
  Divisions,
};

class Units final : public IPrjUnitMgr {
 public:
  // The new unit becomes the current one. Its id is never given again.
  Unit& Add(TextView name);
  // Takes back the unit added last; none is current afterwards.
  void RemoveLast();
  void SetCurrent(Unit* unit) { current_ = unit; }
  // An analysis for which none are chosen takes all units.
  void Choose(Analysis analysis, UnitList units) { chosen_[analysis] = std::move(units); }

  int GetCount() const override { return static_cast<int>(units_.size()); }
  Unit* GetAt(int index) const override;
  Unit* GetCurrentUnit() const override { return current_; }
  Unit* FindUnit(TextView unitId) const override;
  Unit* FindUnitByName(TextView name) const override;

  UnitList GetCompareUnits() const override { return Chosen(Analysis::Comparison); }
  UnitList GetPriceLimitUnits() const override { return Chosen(Analysis::Reasonableness); }
  UnitList GetPriceReasonUnits() const override { return Chosen(Analysis::SamePrice); }
  UnitList GetPriceReasonUnits2() const override { return Chosen(Analysis::ReasonablenessAverage); }
  UnitList GetUnbalancedUnits() const override { return Chosen(Analysis::Unbalanced); }
  UnitList GetUnbalancedUnits2() const override { return Chosen(Analysis::UnbalancedAverage); }
  UnitList GetKeyBillUnits() const override { return Chosen(Analysis::KeyBills); }
  UnitList GetPriceRangeUnits() const override { return Chosen(Analysis::PriceRange); }
  UnitList GetDivisionUnits() const override { return Chosen(Analysis::Divisions); }

 private:
  UnitList Chosen(Analysis analysis) const;

  std::vector<std::unique_ptr<Unit>> units_;
  std::map<Analysis, UnitList> chosen_;
  Unit* current_ = nullptr;
  int lastId_ = 0;
};

}  // namespace standin
