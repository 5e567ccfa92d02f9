#include "checks/fees/findings.h"

#include <algorithm>
#include <utility>

namespace zentrix {

FeeItemReport::FeeItemReport(const tagLOGICITEMCFG& item, tagCHECKITEMRESULT* entry)
    : item_(item), entry_(entry ? *entry : unkept_) {
  entry_.displayText = item.displayText;
  entry_.tolerated = item.tolerated;
}

void FeeItemReport::Write(tagLOGICERROR line) { entry_.lines.push_back(std::move(line)); }

bool FeeItemReport::HasLineFor(int row) const {
  return std::ranges::find(entry_.lines, row, &tagLOGICERROR::row) != entry_.lines.end();
}

void FeeFailureCounter::Fail(const FeeFailure& failure, FeeItemReport& report, tagLOGICERROR line) {
  report.Write(std::move(line));
  if (failure.isItemFailure) ++tally_.itemFailures;
  if (failure.alwaysWarns || report.IsTolerated()) {
    CountWarning(failure);
  } else {
    CountError(failure);
  }
}

void FeeFailureCounter::CountWarning(const FeeFailure& failure) {
  if (!failure.warnsInFailedTableOnly || !verdict_.tableOk) ++tally_.warnings;
}

void FeeFailureCounter::CountError(const FeeFailure& failure) {
  using enum FeeFailure::FailsRun;
  if (failure.failsRun == Always || (failure.failsRun == InSummaryMode && summaryMode_)) {
    verdict_.checkOk = false;
  }
  if (summaryMode_) {
    ++tally_.logicErrors;
  } else {
    ++tally_.errors;
    verdict_.tableOk = false;
  }
}

}  // namespace zentrix
