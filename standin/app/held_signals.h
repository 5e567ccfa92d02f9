#pragma once

#include <signal.h>

namespace standin {

// While it lives, an interrupt, a request to terminate, a hang-up or a closed pipe does not end the
// program. It does so afterwards, when what was made in the meantime has been cleared away.
class HeldSignals {
 public:
  HeldSignals();
  HeldSignals(const HeldSignals&) = delete;
  HeldSignals& operator=(const HeldSignals&) = delete;
  ~HeldSignals();

  // Lets long work give up early.
  void ThrowIfPending() const;

 private:
  sigset_t held_;
};

}  // namespace standin
