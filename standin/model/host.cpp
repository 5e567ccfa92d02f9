#include "model/host.h"

namespace standin {
namespace {

template <class Service>
karbel::share_ptr<Service> Register(Framework& framework, Service* service) {
  karbel::share_ptr<Service> shared(service);
  framework.Context().registerService(Service::kName, shared, {});
  return shared;
}

}  // namespace

Host::Host()
    : serviceManager(Register(framework, new ServiceManager(framework.Context()))),
      model(Register(framework, new ModelService)),
      startPage(Register(framework, new StartPageService)),
      resources(Register(framework, new ResourceService)),
      specialDealing(Register(framework, new SpecialDealingService)) {
  SetPhase(ePrjPhaseType::Tender);
}

void Host::SetPhase(ePrjPhaseType phase) {
  installation.phase = ePrjPhaseTypeToText(phase);
  systemInfo.SetValue(L"softtype", installation.phase);
  project.GetPrjInfo().SetValue(ePrjInfoEnumToText(ePrjInfoEnum::Phase), installation.phase);
}

win32::Answer Host::Ask(TextView question, TextView caption) const {
  return user ? user(question, caption) : win32::Answer::Yes;
}

}  // namespace standin
