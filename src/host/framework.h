// The plug-in framework, which loads bundles and passes services between them.
#pragma once

#include <map>

#include "host/foundation.h"
#include "host/text.h"

namespace qel::framework {

class QELException : public karbel::Exception {
 public:
  using Exception::Exception;
};

// Whatever the framework creates or shares; it is deleted through this base.
class IObject : public karbel::CRefCounted {};

class IService : public virtual IObject {};

using Properties = std::map<CString, CString>;

// Names a registration. Dropping it leaves the service registered.
enum class ServiceRegistration : int {};

class IBundleContext {
 public:
  virtual ~IBundleContext() = default;

  // The framework keeps a reference. Earlier services of the same name stay registered.
  virtual ServiceRegistration registerService(TextView name, karbel::share_ptr<IService> service,
                                              const Properties& properties) = 0;
  // The service first registered under the name; empty when there is none.
  virtual karbel::share_ptr<IService> getService(TextView name) = 0;
};

class IBundleActivator : public IObject {
 public:
  // The context outlives the activator.
  virtual void start(IBundleContext* context) = 0;
  virtual void stop(IBundleContext* context) = 0;
};

enum class LogLevel { Debug = 1, Info = 3 };

class Logger {
 public:
  virtual ~Logger() = default;

  // "%1" and "%2" stand for the arguments.
  virtual void log(LogLevel level, TextView text) = 0;
  virtual void log(LogLevel level, TextView format, TextView first) = 0;
  virtual void log(LogLevel level, TextView format, TextView first, TextView second) = 0;
};

struct LoggerFactory {
  // Usable from the start of the process to its end, static initialisation and exit included.
  static Logger& getLogger(TextView name);
};

}  // namespace qel::framework

namespace rcp::core {

class AbstractUIPlugin : public qel::framework::IObject {
 public:
  virtual qel::framework::IBundleContext* GetBundleContext() = 0;
};

}  // namespace rcp::core

namespace rcp::application {

class WorkbenchPlugin : public core::AbstractUIPlugin {
 public:
  // Empty while no framework runs.
  static karbel::share_ptr<WorkbenchPlugin> getDefault();
};

}  // namespace rcp::application
