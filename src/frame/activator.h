#pragma once

#include <memory>

#include "frame/security_service.h"
#include "host/framework.h"
#include "host/services.h"

namespace zentrix {

// The bundle's activator, and every component's way to the host's services.
class CZentrixBundleActivator : public qel::framework::IBundleActivator, public CSecurityService {
 public:
  CZentrixBundleActivator();
  ~CZentrixBundleActivator() override;

  // The newest activator; null before there is one and after it is deleted.
  static CZentrixBundleActivator* GetInstance();

  // Registers the plug-in's service. Defined in frame/entry, which may know every component.
  void start(qel::framework::IBundleContext* context) override;
  // The service stays registered.
  void stop(qel::framework::IBundleContext* /*context*/) override {}

  // Null before start, and while the host offers none.
  virtual ISpeDealService* GetSpeDealService();

 private:
  qel::framework::IBundleContext* context_ = nullptr;
  ISpeDealService* speDealService_ = nullptr;
};

// These three give null without an activator, too.

template <class Service>
Service* FindHostService() {
  Service* service = nullptr;
  if (auto* activator = CZentrixBundleActivator::GetInstance()) {
    activator->GetService(service, Service::kName);
  }
  return service;
}

IModelData* FindModelData();
std::unique_ptr<ISpeDeal> CreateDealer();

}  // namespace zentrix
