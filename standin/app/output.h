// The two forms of standard output.
#pragma once

#include <memory>
#include <ostream>

#include "app/evaluation.h"
#include "app/views.h"

namespace standin {

// Takes the files first, then any number of views, then the end.
class Output {
 public:
  virtual ~Output() = default;

  virtual void Files(const FileResults& files) = 0;
  virtual void Show(const View& view) = 0;
  virtual void End() = 0;
};

std::unique_ptr<Output> MakeJsonOutput(std::ostream& stream);
std::unique_ptr<Output> MakeTextOutput(std::ostream& stream, bool coloured);

}  // namespace standin
