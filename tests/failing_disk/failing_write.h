#pragma once

namespace zentrix::test {

// While it lives, the Nth write to the disk fails for lack of space, and the others succeed. To
// close a written file, to rename one and to make a folder count as writes.
class FailingWrite {
 public:
  explicit FailingWrite(int number);
  FailingWrite(const FailingWrite&) = delete;
  FailingWrite& operator=(const FailingWrite&) = delete;
  ~FailingWrite();

  bool HasFailed() const;
};

}  // namespace zentrix::test
