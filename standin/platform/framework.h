// The host's side of the plug-in framework.
#pragma once

#include <functional>

#include "host/framework.h"

namespace standin {

// While it lives, it is the workbench that WorkbenchPlugin::getDefault gives. Of several, the
// newest counts.
class Framework {
 public:
  Framework();
  Framework(const Framework&) = delete;
  Framework& operator=(const Framework&) = delete;
  ~Framework();

  qel::framework::IBundleContext& Context();
  // Drops every registered service, the newest first, as the destructor does.
  void ReleaseServices();

 private:
  class Workbench;

  karbel::share_ptr<Workbench> workbench_;
  rcp::application::WorkbenchPlugin* previous_;
};

struct LogLine {
  CString logger;
  qel::framework::LogLevel level;
  CString text;  // With its arguments filled in.

  bool operator==(const LogLine&) const = default;
};

// Hears every logger for as long as it lives. Without a listener, log lines go nowhere.
class LogListener {
 public:
  using Callback = std::function<void(const LogLine&)>;

  explicit LogListener(Callback callback);
  LogListener(const LogListener&) = delete;
  LogListener& operator=(const LogListener&) = delete;
  ~LogListener();

 private:
  Callback callback_;
};

}  // namespace standin
