/*
 * Registers one service when the framework starts the bundle, and gives out the library's
 * components through it. Five components are made at their first request, kept in the service's
 * fields and lent as plain pointers, which end with the service. The zip analysis is made anew for
 * each call and belongs to the caller.
 */
#include "frame/entry/service.h"

#include "builders/builder_service.h"
#include "checks/compare/compare_analysis.h"
#include "checks/project/completeness_check.h"
#include "checks/project/project_analysis.h"
#include "frame/activator.h"
#include "report/package/package_reader.h"
#include "report/report_import.h"

namespace zentrix {
namespace {

// Kept is the field's type and Component the class to make, so a field may hold an interface. Such
// an interface needs a virtual destructor.
template <class Component, class Kept>
Kept* MadeOnce(std::unique_ptr<Kept>& kept) {
  if (!kept) kept = std::make_unique<Component>();
  return kept.get();
}

}  // namespace

void CZentrixBundleActivator::start(qel::framework::IBundleContext* context) {
  context_ = context;
  context->registerService(ITrptService::kName, karbel::share_ptr(new CTrptService), {});
}

// Defined here rather than in the header, because the fields' unique_ptrs need the complete
// component classes.
CTrptService::CTrptService() = default;

// In the order of the fields, not its reverse.
CTrptService::~CTrptService() {
  analysis_.reset();
  fullReportCheck_.reset();
  comparison_.reset();
  importer_.reset();
  builders_.reset();
}

ITrptAnalysis* CTrptService::GetTrptAnalysis() { return MadeOnce<CtrptAnalysis>(analysis_); }

ICompaertAnalysis* CTrptService::GetCompaertAnalysis() {
  return MadeOnce<CCompaertAnalysis>(comparison_);
}

IFullReportCheck* CTrptService::GetFullReportCheck() {
  return MadeOnce<CFullReportCheck>(fullReportCheck_);
}

std::unique_ptr<ITrptZipAnalysis> CTrptService::CreateTrptZipAnalysis() {
  return std::make_unique<CTrptZipAnalysis>();
}

ITrptToQuantity* CTrptService::GetTrptToQuantity() { return MadeOnce<CTrptToQuantity>(importer_); }

IQuanInfoBuilderService* CTrptService::GetQuanInfoBuilderService() {
  return MadeOnce<CQuanInfoBuilderService>(builders_);
}

}  // namespace zentrix
