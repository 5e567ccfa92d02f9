#include "platform/framework.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

using karbel::share_ptr;
using qel::framework::IBundleContext;
using qel::framework::IService;
using qel::framework::Properties;
using qel::framework::ServiceRegistration;
using rcp::application::WorkbenchPlugin;

WorkbenchPlugin* running = nullptr;

}  // namespace

share_ptr<WorkbenchPlugin> WorkbenchPlugin::getDefault() {
  return share_ptr<WorkbenchPlugin>(running);
}

namespace standin {

class Framework::Workbench final : public WorkbenchPlugin, public IBundleContext {
 public:
  IBundleContext* GetBundleContext() override { return this; }

  ServiceRegistration registerService(TextView name, share_ptr<IService> service,
                                      const Properties& /*properties*/) override {
    services_.push_back({CString(name), std::move(service)});
    return ServiceRegistration{++registrations_};
  }

  share_ptr<IService> getService(TextView name) override {
    const auto found = std::ranges::find(services_, name, &Registered::name);
    return found == services_.end() ? share_ptr<IService>() : found->service;
  }

  void ReleaseServices() {
    while (!services_.empty()) {
      // A service leaves the list before it ends, since its destructor may look up others.
      const Registered newest = std::move(services_.back());
      services_.pop_back();
    }
  }

 private:
  struct Registered {
    CString name;
    share_ptr<IService> service;
  };

  std::vector<Registered> services_;
  int registrations_ = 0;
};

Framework::Framework()
    : workbench_(new Workbench), previous_(std::exchange(running, workbench_.get())) {}

Framework::~Framework() {
  ReleaseServices();
  running = previous_;
}

IBundleContext& Framework::Context() { return *workbench_; }

void Framework::ReleaseServices() { workbench_->ReleaseServices(); }

}  // namespace standin
