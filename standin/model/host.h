#pragma once

#include <functional>

#include "model/configuration.h"
#include "model/project.h"
#include "model/services.h"
#include "model/settings.h"
#include "platform/framework.h"
#include "platform/managers.h"

namespace standin {

// The application around the plug-in: a framework, its services, a configuration and one project.
// It starts in the tender phase of edition 0, with nothing configured.
class Host : public Managers {
 public:
  Host();

  // Moves the project and the host together.
  void SetPhase(ePrjPhaseType phase);

  const IPathManager& Paths() const override { return installation; }
  const IBaseConfig& BaseConfig() const override { return baseConfig; }
  const ISystemInfo& SystemInfo() const override { return systemInfo; }
  const INewConfigMgr& NewConfig() const override { return installation; }
  const IRptRelMgr& Relations() const override { return relations; }
  const IRptChkCmpMgr& Items() const override { return items; }
  const IChkCmpErrorMgr& RuleKeys() const override { return ruleKeys; }
  const ITrptAnalysisCfg& Mappings() const override { return mappings; }
  const IImportHandleConfig& ImportRules() const override { return importRules; }
  const ICtrlConfigMgr& ColumnSets() const override { return columnSets; }
  win32::Answer Ask(TextView question, TextView caption) const override;

  Installation installation;
  Settings baseConfig;
  Settings systemInfo;
  RelationCatalogue relations;
  ItemCatalogue items{installation};
  RuleKeyCatalogue ruleKeys;
  MappingCatalogue mappings;
  ImportRuleCatalogue importRules;
  ColumnSetCatalogue columnSets;
  // The user at the message box. Without one, the answer is yes.
  std::function<win32::Answer(TextView question, TextView caption)> user;

  Framework framework;
  karbel::share_ptr<ServiceManager> serviceManager;
  karbel::share_ptr<ModelService> model;
  karbel::share_ptr<StartPageService> startPage;
  karbel::share_ptr<ResourceService> resources;
  karbel::share_ptr<SpecialDealingService> specialDealing;

  Project project;
};

}  // namespace standin
