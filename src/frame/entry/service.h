/*
 * Declares the service through which the host reaches the components. The Get methods lend what
 * the fields own, while the Create method hands its object over.
 */
#pragma once

#include <memory>

#include "frame/components.h"

namespace zentrix {

// A declaration is enough for the unique_ptr fields as long as the constructor and destructor stay
// in service.cpp.
class CCompaertAnalysis;
class CTrptToQuantity;

class CTrptService final : public ITrptService {
 public:
  CTrptService();
  ~CTrptService() override;

  ITrptAnalysis* GetTrptAnalysis() override;
  ICompaertAnalysis* GetCompaertAnalysis() override;
  IFullReportCheck* GetFullReportCheck() override;
  std::unique_ptr<ITrptZipAnalysis> CreateTrptZipAnalysis() override;
  ITrptToQuantity* GetTrptToQuantity() override;
  IQuanInfoBuilderService* GetQuanInfoBuilderService() override;

 private:
  std::unique_ptr<ITrptAnalysis> analysis_;
  std::unique_ptr<IFullReportCheck> fullReportCheck_;
  // The interfaces of these two have no virtual destructor.
  std::unique_ptr<CCompaertAnalysis> comparison_;
  std::unique_ptr<CTrptToQuantity> importer_;
  std::unique_ptr<IQuanInfoBuilderService> builders_;
};

}  // namespace zentrix
