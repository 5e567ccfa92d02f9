// The five services that the host registers by name.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "host/services.h"
#include "model/settings.h"
#include "model/table.h"

namespace standin {

// Hands out the services registered with a bundle context.
class ServiceManager final : public ISystemServiceManager {
 public:
  explicit ServiceManager(qel::framework::IBundleContext& context) : context_(&context) {}

  qel::framework::IService* getService(TextView name) override;
  // From now on, answers as a host without that service would.
  void Withdraw(TextView name) { withdrawn_.emplace(name); }

 private:
  qel::framework::IBundleContext* context_;
  TextSet withdrawn_;
};

// Every project belongs to the one program. A library is there, empty, from its first use.
class ModelService final : public IModelSercice, public IModelData, public IProjectModel {
 public:
  IModelData* GetModelData() override { return this; }

  const IModelRoot& GetRoot() const override { return standardValues; }
  IProjectModel* GetProjectModel(TextView /*programId*/) override { return this; }
  Settings& GetInfo() override { return programInfo_; }
  Table* GetLibrary(MaterialLibrary kind) override;
  Table* GetLibraryByKind(KeyBillLibrary kind) override;

  Settings standardValues;

 private:
  Settings programInfo_;
  std::map<MaterialLibrary, Table> materialLibraries_;
  std::map<KeyBillLibrary, Table> keyBillLibraries_;
};

// There is no start page to show a price limit on; it only notes the paths handed to it.
class StartPageService final : public IStartPageSercice {
 public:
  void ImportPriceLimitFile(IProject& /*project*/, TextView path) override {
    paths.emplace_back(path);
  }

  CTextArray paths;
};

class LibraryBill final : public IBillLibraryItem {
 public:
  LibraryBill(TextView code, TextView name, TextView unit)
      : code_(code), name_(name), unit_(unit) {}

  CString GetCode() const override { return code_; }
  CString GetName() const override { return name_; }
  CString GetUnit() const override { return unit_; }

 private:
  CString code_;
  CString name_;
  CString unit_;
};

class BillLibrary final : public IBillLibrary, public IBillLibraryNode, public IBillItemList {
 public:
  BillLibrary(TextView name, std::vector<LibraryBill> bills)
      : name_(name), bills_(std::move(bills)) {}

  CString GetName() const override { return name_; }
  const IBillLibraryNode& GetRootNode() const override { return *this; }
  const IBillItemList& GetItemList() const override { return *this; }
  int GetCount() const override { return static_cast<int>(bills_.size()); }
  const IBillLibraryItem& GetAt(int index) const override { return bills_.at(index); }

 private:
  CString name_;
  std::vector<LibraryBill> bills_;
};

class ResourceService final : public IResourceService, public IResourceMgr, public IBillLibrarySet {
 public:
  const IResourceMgr& GetResourceMgr() const override { return *this; }
  const IBillLibrarySet& GetResource(ResourceType /*type*/) const override { return *this; }
  int GetCount() const override { return static_cast<int>(libraries.size()); }
  const IBillLibrary& GetAt(int index) const override { return libraries.at(index); }

  std::vector<BillLibrary> libraries;
};

class SpecialDealingService final : public ISpeDealService {
 public:
  using Rule = std::function<bool(const CNamedValueList& parameters)>;

  std::unique_ptr<ISpeDeal> CreateDealer() override;

  Rule takesOver;  // Without one there is no dealer.
};

}  // namespace standin
