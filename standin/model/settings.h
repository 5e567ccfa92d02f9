#pragma once

#include "host/configuration.h"
#include "host/project.h"
#include "host/services.h"

namespace standin {

// Texts by key, behind each of the interfaces that offer just that.
class Settings final : public IPrjInfo, public IBaseConfig, public ISystemInfo, public IModelRoot {
 public:
  CString GetValue(TextView key) const override {
    const auto found = values_.find(key);
    return found == values_.end() ? CString() : found->second;
  }
  void SetValue(TextView key, TextView value) override { values_[CString(key)] = value; }

 private:
  TextMap<CString> values_;
};

}  // namespace standin
