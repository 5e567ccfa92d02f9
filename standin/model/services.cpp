#include "model/services.h"

namespace standin {
namespace {

constexpr TableTraits kMaterials{.kind = TableKind::Material, .materialKind = true};

class Dealer final : public ISpeDeal {
 public:
  explicit Dealer(SpecialDealingService::Rule takesOver) : takesOver_(std::move(takesOver)) {}

  bool Deal(DealKind kind, const CNamedValueList& parameters) override {
    return kind == DealKind::TakeOverRow && takesOver_(parameters);
  }

 private:
  SpecialDealingService::Rule takesOver_;
};

}  // namespace

qel::framework::IService* ServiceManager::getService(TextView name) {
  return withdrawn_.contains(name) ? nullptr : context_->getService(name).get();
}

Table* ModelService::GetLibrary(MaterialLibrary kind) {
  return &materialLibraries_.try_emplace(kind, unit_key::kTender, L"甲供物资清单", kMaterials)
              .first->second;
}

Table* ModelService::GetLibraryByKind(KeyBillLibrary kind) {
  return &keyBillLibraries_.try_emplace(kind, unit_key::kTender, L"关键清单库", TableTraits{})
              .first->second;
}

std::unique_ptr<ISpeDeal> SpecialDealingService::CreateDealer() {
  return takesOver ? std::make_unique<Dealer>(takesOver) : nullptr;
}

}  // namespace standin
