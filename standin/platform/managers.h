// How the host gives the platform what only the host knows.
#pragma once

#include "host/configuration.h"
#include "host/files.h"

namespace standin {

// What the Tessalib getters hand out, and who answers the message box.
class Managers {
 public:
  // The newest Managers alive is the one in force. Without one, the getters throw.
  Managers();
  Managers(const Managers&) = delete;
  Managers& operator=(const Managers&) = delete;
  virtual ~Managers();

  virtual const IPathManager& Paths() const = 0;
  virtual const IBaseConfig& BaseConfig() const = 0;
  virtual const ISystemInfo& SystemInfo() const = 0;
  virtual const INewConfigMgr& NewConfig() const = 0;
  virtual const IRptRelMgr& Relations() const = 0;
  virtual const IRptChkCmpMgr& Items() const = 0;
  virtual const IChkCmpErrorMgr& RuleKeys() const = 0;
  virtual const ITrptAnalysisCfg& Mappings() const = 0;
  virtual const IImportHandleConfig& ImportRules() const = 0;
  virtual const ICtrlConfigMgr& ColumnSets() const = 0;
  virtual win32::Answer Ask(TextView question, TextView caption) const = 0;

 private:
  const Managers* previous_;
};

}  // namespace standin
