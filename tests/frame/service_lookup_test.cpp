#include <gtest/gtest.h>

#include <memory>

#include "frame/activator.h"
#include "model/host.h"

namespace zentrix {
namespace {

using karbel::share_ptr;

template <class Service>
Service* Lookup(CSecurityService& services, TextView name) {
  Service* service = nullptr;
  services.GetService(service, name);
  return service;
}

TEST(ServiceLookup, RemembersWhatItFoundAndAsksAgainForTheRest) {
  standin::Host host;
  CSecurityService services;
  EXPECT_EQ(Lookup<IModelSercice>(services, L"ModelService"), host.model.get());
  EXPECT_EQ(Lookup<IModelSercice>(services, L"modelservice"), nullptr);
  EXPECT_EQ(Lookup<IResourceService>(services, L"ModelService"), nullptr);

  host.serviceManager->Withdraw(L"ModelService");
  host.framework.Context().registerService(L"modelservice", host.model, {});

  EXPECT_EQ(Lookup<IModelSercice>(services, L"ModelService"), host.model.get());
  EXPECT_EQ(Lookup<IModelSercice>(services, L"modelservice"), host.model.get());
}

TEST(ServiceLookup, TheManagersAnswerIsFinal) {
  standin::Host host;
  host.serviceManager->Withdraw(IModelSercice::kName);
  CSecurityService services;
  EXPECT_EQ(Lookup<IModelSercice>(services, IModelSercice::kName), nullptr);
}

TEST(ServiceLookup, KeepsToTheBundleContextOnceNoManagerWasFound) {
  standin::Framework framework;
  CSecurityService services;
  ASSERT_EQ(Lookup<IModelSercice>(services, IModelSercice::kName), nullptr);

  const share_ptr model(new standin::ModelService);
  const share_ptr lateManager(new standin::ServiceManager(framework.Context()));
  lateManager->Withdraw(IModelSercice::kName);
  framework.Context().registerService(IModelSercice::kName, model, {});
  framework.Context().registerService(ISystemServiceManager::kName, lateManager, {});

  EXPECT_EQ(Lookup<IModelSercice>(services, IModelSercice::kName), model.get());
}

TEST(Activator, TheNewestIsTheInstanceUntilItIsDeleted) {
  const standin::Host host;
  auto first = std::make_unique<CZentrixBundleActivator>();
  auto second = std::make_unique<CZentrixBundleActivator>();
  first.reset();
  EXPECT_EQ(CZentrixBundleActivator::GetInstance(), second.get());
  EXPECT_NE(FindModelData(), nullptr);

  second.reset();
  EXPECT_EQ(CZentrixBundleActivator::GetInstance(), nullptr);
  EXPECT_EQ(FindModelData(), nullptr);
}

TEST(Activator, FindsTheSpecialDealingServiceOnlyOnceStarted) {
  standin::Host host;
  CZentrixBundleActivator activator;
  EXPECT_EQ(activator.GetSpeDealService(), nullptr);
  activator.start(&host.framework.Context());
  EXPECT_EQ(activator.GetSpeDealService(), host.specialDealing.get());
}

TEST(NamedValueList, KeepsOneItemPerNameAtItsFirstPlace) {
  CNamedValueList list;
  int object = 0;
  EXPECT_EQ(list.SetText(L"检测项", L"unit"), 0);
  EXPECT_EQ(list.SetText(L"报表名", L"表"), 1);
  EXPECT_EQ(list.SetText(L"", L"nameless"), -1);
  EXPECT_EQ(list.SetText(L"检测项", L"amount"), 0);
  EXPECT_EQ(list.SetObject(L"检测项", &object), 0);

  EXPECT_EQ(list.GetCount(), 2);
  EXPECT_EQ(list.GetAt(0).type, tagNAMEDVALUE::Type::Object);
  EXPECT_EQ(list.GetAt(0).object, &object);
  EXPECT_EQ(list.GetAt(0).text, L"amount");
}

}  // namespace
}  // namespace zentrix
