#include "frame/activator.h"

namespace zentrix {
namespace {

CZentrixBundleActivator* newestActivator = nullptr;

}  // namespace

CZentrixBundleActivator::CZentrixBundleActivator() { newestActivator = this; }

CZentrixBundleActivator::~CZentrixBundleActivator() {
  if (newestActivator == this) newestActivator = nullptr;
}

CZentrixBundleActivator* CZentrixBundleActivator::GetInstance() { return newestActivator; }

ISpeDealService* CZentrixBundleActivator::GetSpeDealService() {
  if (!speDealService_ && context_) speDealService_ = FindHostService<ISpeDealService>();
  return speDealService_;
}

IModelData* FindModelData() {
  auto* service = FindHostService<IModelSercice>();
  return service ? service->GetModelData() : nullptr;
}

std::unique_ptr<ISpeDeal> CreateDealer() {
  auto* activator = CZentrixBundleActivator::GetInstance();
  ISpeDealService* service = activator ? activator->GetSpeDealService() : nullptr;
  return service ? service->CreateDealer() : nullptr;
}

}  // namespace zentrix
