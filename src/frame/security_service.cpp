/*
 * Finds a service by name, first in the cache and then at the host, through the service manager if
 * the workbench offers one and otherwise through the workbench itself. FindService holds its lock
 * from the search to the Add, so that two threads cannot enter the same name twice, and AskHost
 * relies on that lock for the manager's fields.
 */
#include "frame/security_service.h"

#include <algorithm>

namespace zentrix {
namespace {

using qel::framework::IService;

// The framework keeps a registered service alive, so the plain pointer outlasts our reference.
IService* AskWorkbench(TextView name) {
  const auto workbench = rcp::application::WorkbenchPlugin::getDefault();
  qel::framework::IBundleContext* context = workbench ? workbench->GetBundleContext() : nullptr;
  return context ? context->getService(name).get() : nullptr;
}

}  // namespace

int CServiceCache::FindKey(TextView name) const {
  const CCriticalSectionSync guard(lock_);
  const auto found =
      std::ranges::find_if(entries_, [name](const auto& entry) { return entry.first == name; });
  // The index stays valid after the lock is released, because entries are only ever appended.
  return found == entries_.end() ? -1 : static_cast<int>(found - entries_.begin());
}

void CServiceCache::Add(TextView name, IService* service) {
  const CCriticalSectionSync guard(lock_);
  entries_.emplace_back(name, service);
  ++addCount_;
}

IService* CServiceCache::GetValueAt(int index) const {
  const CCriticalSectionSync guard(lock_);
  return entries_.at(static_cast<std::size_t>(index)).second;
}

IService* CSecurityService::FindService(TextView name) {
  const CCriticalSectionSync guard(lock_);
  if (const int index = cache_.FindKey(name); index >= 0) return cache_.GetValueAt(index);
  IService* service = AskHost(name);
  if (service) cache_.Add(name, service);
  return service;
}

IService* CSecurityService::AskHost(TextView name) {
  // The flag is set before the lookup, so the manager is asked for once. If it is missing then,
  // this object goes to the workbench for every later name too.
  if (!std::exchange(managerLookedUp_, true)) {
    manager_ = dynamic_cast<ISystemServiceManager*>(AskWorkbench(ISystemServiceManager::kName));
  }
  return manager_ ? manager_->getService(name) : AskWorkbench(name);
}

}  // namespace zentrix
