// trpt-host: evaluates a tender, its price limit and its bids with the plug-in.

#include <unistd.h>

#include <algorithm>
#include <exception>
#include <iostream>

#include "app/evaluation.h"
#include "app/options.h"
#include "app/output.h"
#include "app/terminal.h"
#include "app/views.h"
#include "host/files.h"
#include "platform/bundle.h"
#include "platform/encoding.h"

namespace standin {
namespace {

enum ExitStatus { kEvaluated = 0, kNotEvaluated = 1, kBadUsage = 2 };

// Returns the status it was given, so that a handler can report and return in one step.
ExitStatus Report(const std::exception& error, ExitStatus status) {
  Tell(L"trpt-host: " + FromUtf8(error.what()));
  return status;
}

ITrptService& FindService(Framework& framework) {
  // The cast gives null both for a missing service and for one of another type.
  auto* service =
      dynamic_cast<ITrptService*>(framework.Context().getService(ITrptService::kName).get());
  if (!service) throw karbel::Exception(L"the plug-in has not registered its service");
  return *service;
}

ExitStatus Run(const Options& options) {
  Host host;
  const Setup setup = SetUp(host, options);
  // Declared after the host and so destroyed before it: the framework is still there when the
  // plug-in goes.
  const Bundle plugIn(CLibToolkit::GetAppModulePath() + L"libzentrix.so", host.framework);
  ITrptService& service = FindService(host.framework);

  const FileResults files = Evaluate(host, service, setup, options);
  // One refused file is enough for kNotEvaluated, yet the results and views are still printed.
  ExitStatus status =
      std::ranges::all_of(files.All(), &FileResult::imported) ? kEvaluated : kNotEvaluated;
  const auto output = options.json ? MakeJsonOutput(std::cout)
                                   : MakeTextOutput(std::cout, isatty(STDOUT_FILENO) != 0);
  output->Files(files);
  // Output has begun by now, so a failure here is reported and End is still called.
  try {
    if (files.tender.imported) {
      BuildViews(host, service, setup, options.views,
                 [&](const View& view) { output->Show(view); });
    }
  } catch (const std::exception& error) {
    status = Report(error, kNotEvaluated);
  }
  output->End();
  // The stream remembers earlier failures, so this also catches a write that failed long before.
  if (!std::cout.flush()) throw std::runtime_error("cannot write to standard output");
  return status;
}

}  // namespace
}  // namespace standin

int main(int argc, char** argv) {
  using namespace standin;
  std::ios::sync_with_stdio(false);
  try {
    const auto options = ParseOptions(argc, argv);
    // No options means that there is nothing to run, which counts as success.
    return options ? Run(*options) : kEvaluated;
  } catch (const UsageError& error) {
    return Report(error, kBadUsage);
  } catch (const std::exception& error) {
    return Report(error, kNotEvaluated);
  }
}
