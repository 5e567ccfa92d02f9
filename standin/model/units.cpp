#include "model/units.h"

#include <string>

namespace standin {

Unit::Unit(TextView name, TextView id) : name_(name) {
  info_.SetValue(ePrjInfoEnumToText(ePrjInfoEnum::UnitId), id);
}

CString Unit::GetId() const { return GetInfo(ePrjInfoEnumToText(ePrjInfoEnum::UnitId)); }

Unit& Units::Add(TextView name) {
  units_.push_back(std::make_unique<Unit>(name, L"unit-" + std::to_wstring(++lastId_)));
  current_ = units_.back().get();
  return *current_;
}

void Units::RemoveLast() {
  for (auto& [analysis, units] : chosen_) std::erase(units, units_.back().get());
  units_.pop_back();
  current_ = nullptr;
}

Unit* Units::GetAt(int index) const {
  return index >= 0 && index < GetCount() ? units_[index].get() : nullptr;
}

Unit* Units::FindUnit(TextView unitId) const {
  for (const auto& unit : units_) {
    if (unit->GetId() == unitId) return unit.get();
  }
  return nullptr;
}

Unit* Units::FindUnitByName(TextView name) const {
  for (const auto& unit : units_) {
    if (unit->GetName() == name) return unit.get();
  }
  return nullptr;
}

UnitList Units::Chosen(Analysis analysis) const {
  if (const auto found = chosen_.find(analysis); found != chosen_.end()) return found->second;
  UnitList all;
  for (const auto& unit : units_) all.push_back(unit.get());
  return all;
}

}  // namespace standin
