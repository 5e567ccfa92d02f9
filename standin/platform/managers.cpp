#include "platform/managers.h"

#include <stdexcept>
#include <utility>

namespace {

const standin::Managers* inForce = nullptr;

const standin::Managers& Current() {
  if (!inForce) throw std::logic_error("the host has not set up its configuration");
  return *inForce;
}

}  // namespace

namespace standin {

Managers::Managers() : previous_(std::exchange(inForce, this)) {}

Managers::~Managers() { inForce = previous_; }

}  // namespace standin

namespace Tessalib {

const IPathManager& GetPathMgr() { return Current().Paths(); }
const IBaseConfig& GetBaseConfigMgr() { return Current().BaseConfig(); }
const ISystemInfo& GetSystemInfo() { return Current().SystemInfo(); }
const INewConfigMgr& GetNewConfigMgr() { return Current().NewConfig(); }
const IRptRelMgr& GetRptRelMgr() { return Current().Relations(); }
const IRptChkCmpMgr& GetRptChkCmpMgr() { return Current().Items(); }
const IChkCmpErrorMgr& GetCheckCmpErrMgr() { return Current().RuleKeys(); }
const ITrptAnalysisCfg& GetTrptAnalysisCfgMgr() { return Current().Mappings(); }
const IImportHandleConfig& GetImportHandleConfig() { return Current().ImportRules(); }
const ICtrlConfigMgr& GetCtrlCfgMgr() { return Current().ColumnSets(); }

}  // namespace Tessalib

namespace win32 {

Window* GetActiveWindow() { return nullptr; }

Answer MessageBoxW(Window* /*owner*/, TextView question, TextView caption) {
  return Current().Ask(question, caption);
}

}  // namespace win32
