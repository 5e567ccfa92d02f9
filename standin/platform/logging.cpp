#include <initializer_list>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/framework.h"

namespace {

using qel::framework::Logger;
using qel::framework::LogLevel;

// One pass, so that a "%2" within the first argument stays as it is.
CString Fill(TextView format, std::initializer_list<TextView> arguments) {
  CString text;
  while (!format.empty()) {
    const int index = format.size() > 1 && format[0] == L'%' ? format[1] - L'1' : -1;
    const bool isArgument = index >= 0 && index < std::ssize(arguments);
    text.append(isArgument ? arguments.begin()[index] : format.substr(0, 1));
    format.remove_prefix(isArgument ? 2 : 1);
  }
  return text;
}

class NamedLogger final : public Logger {
 public:
  explicit NamedLogger(TextView name) : name_(name) {}

  void log(LogLevel level, TextView text) override;
  void log(LogLevel level, TextView format, TextView first) override {
    log(level, Fill(format, {first}));
  }
  void log(LogLevel level, TextView format, TextView first, TextView second) override {
    log(level, Fill(format, {first, second}));
  }

 private:
  CString name_;
};

struct Log {
  std::recursive_mutex lock;
  std::map<CString, NamedLogger> loggers;
  std::vector<const standin::LogListener::Callback*> listeners;
};

// Never destroyed: a library may still log while the process exits.
Log& TheLog() {
  static Log* const log = new Log;
  return *log;
}

void NamedLogger::log(LogLevel level, TextView text) {
  const std::lock_guard guard(TheLog().lock);
  for (const auto* listener : TheLog().listeners) (*listener)({name_, level, CString(text)});
}

}  // namespace

Logger& qel::framework::LoggerFactory::getLogger(TextView name) {
  const std::lock_guard guard(TheLog().lock);
  return TheLog().loggers.try_emplace(CString(name), name).first->second;
}

namespace standin {

LogListener::LogListener(Callback callback) : callback_(std::move(callback)) {
  const std::lock_guard guard(TheLog().lock);
  TheLog().listeners.push_back(&callback_);
}

LogListener::~LogListener() {
  const std::lock_guard guard(TheLog().lock);
  std::erase(TheLog().listeners, &callback_);
}

}  // namespace standin
