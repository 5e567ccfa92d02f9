#include "app/held_signals.h"

#include <stdexcept>

namespace standin {
namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

// Not so for a signal that the program was started to ignore, as by nohup, or to block.
bool EndsTheProgram(int signal) {
  struct sigaction action;
  sigaction(signal, nullptr, &action);
  sigset_t blocked;
  sigprocmask(SIG_BLOCK, nullptr, &blocked);
  return action.sa_handler == SIG_DFL && !sigismember(&blocked, signal);
}

}  // namespace

HeldSignals::HeldSignals() {
  sigemptyset(&held_);
  for (const int signal : kSignals) {
    if (EndsTheProgram(signal)) sigaddset(&held_, signal);
  }
  sigprocmask(SIG_BLOCK, &held_, nullptr);
}

HeldSignals::~HeldSignals() { sigprocmask(SIG_UNBLOCK, &held_, nullptr); }

void HeldSignals::ThrowIfPending() const {
  sigset_t pending;
  sigpending(&pending);
  for (const int signal : kSignals) {
    if (sigismember(&held_, signal) && sigismember(&pending, signal)) {
      throw std::runtime_error("interrupted");
    }
  }
}

}  // namespace standin
