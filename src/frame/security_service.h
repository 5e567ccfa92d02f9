// Finds the host's named services, and remembers those it found.
#pragma once

#include <utility>
#include <vector>

#include "host/foundation.h"
#include "host/framework.h"
#include "host/services.h"

namespace zentrix {

// Services by their exact name; borrowed, and never removed.
class CServiceCache {
 public:
  // -1 when the name is not there.
  int FindKey(TextView name) const;
  void Add(TextView name, qel::framework::IService* service);
  qel::framework::IService* GetValueAt(int index) const;

 private:
  mutable CCriticalSectionHandle lock_;
  std::vector<std::pair<CString, qel::framework::IService*>> entries_;
  int addCount_ = 0;
};

class CSecurityService {
 public:
  // Null when the host has no service of that name, or one of another type. A name that was not
  // found is asked for again next time. May be called from any thread.
  template <class Service>
  void GetService(Service*& service, TextView name) {
    service = dynamic_cast<Service*>(FindService(name));
  }

 private:
  qel::framework::IService* FindService(TextView name);
  qel::framework::IService* AskHost(TextView name);

  CCriticalSectionHandle lock_;  // Taken before the cache's lock, never after it.
  CServiceCache cache_;
  ISystemServiceManager* manager_ = nullptr;
  bool managerLookedUp_ = false;
};

}  // namespace zentrix
