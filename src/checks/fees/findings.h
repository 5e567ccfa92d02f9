// Where the checks of fee and summary tables write their lines, and how they count their failures.
#pragma once

#include "checks/tallies.h"
#include "host/check_records.h"

namespace zentrix {

struct FeeVerdict {
  bool tableOk = true;  // Of the table being checked; the other two cover the whole run.
  bool checkOk = true;
  bool compareOk = true;
};

// One configured item and the lines that it finds.
class FeeItemReport {
 public:
  // Gives the host's entry the item's display text and tolerance. Without an entry, the lines last
  // only as long as this object.
  FeeItemReport(const tagLOGICITEMCFG& item, tagCHECKITEMRESULT* entry);
  FeeItemReport(const FeeItemReport&) = delete;
  FeeItemReport& operator=(const FeeItemReport&) = delete;

  const tagLOGICITEMCFG& Item() const { return item_; }
  const CString& Key() const { return item_.key; }
  bool IsTolerated() const { return item_.tolerated; }

  void Write(tagLOGICERROR line);
  bool HasLineFor(int row) const;
  void SetMark(TextView mark) { entry_.mark = mark; }

 private:
  const tagLOGICITEMCFG& item_;
  tagCHECKITEMRESULT unkept_;
  tagCHECKITEMRESULT& entry_;
};

// How one kind of failed rule counts.
struct FeeFailure {
  enum class FailsRun { Never, InSummaryMode, Always };

  FailsRun failsRun = FailsRun::Never;  // Whether it clears checkOk, unless it is tolerated.
  bool alwaysWarns = false;             // It is a warning even when its item is not tolerated.
  bool warnsInFailedTableOnly = false;  // Tolerated, it is not counted while tableOk holds.
  bool isItemFailure = false;
};

namespace fee_failure {
inline constexpr FeeFailure kEmptyField{.isItemFailure = true};
inline constexpr FeeFailure kExpression{.failsRun = FeeFailure::FailsRun::Always,
                                        .isItemFailure = true};
inline constexpr FeeFailure kMissingItem{.failsRun = FeeFailure::FailsRun::InSummaryMode,
                                         .warnsInFailedTableOnly = true,
                                         .isItemFailure = true};
inline constexpr FeeFailure kTax{.warnsInFailedTableOnly = true};
inline constexpr FeeFailure kAdvice{.alwaysWarns = true};
}  // namespace fee_failure

// Counts the failed rules of one table. In summary mode they are logic errors, and leave tableOk.
class FeeFailureCounter {
 public:
  FeeFailureCounter(FeeVerdict& verdict, tagCHECKTALLY& tally, bool summaryMode)
      : verdict_(verdict), tally_(tally), summaryMode_(summaryMode) {}

  // Writes the line and counts it.
  void Fail(const FeeFailure& failure, FeeItemReport& report, tagLOGICERROR line);

 private:
  void CountWarning(const FeeFailure& failure);
  void CountError(const FeeFailure& failure);

  FeeVerdict& verdict_;
  tagCHECKTALLY& tally_;
  bool summaryMode_;
};

}  // namespace zentrix
