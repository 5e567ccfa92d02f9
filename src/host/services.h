// The host's named services. What they hand out by pointer is borrowed and may be null.
#pragma once

#include <memory>

#include "host/framework.h"
#include "host/named_value_list.h"
#include "host/project.h"
#include "host/text.h"

class ISystemServiceManager : public qel::framework::IService {
 public:
  static constexpr TextView kName = L"SystemServiceManager";

  virtual qel::framework::IService* getService(TextView name) = 0;
};

// Standard fee rates by name. An unknown key reads as empty.
class IModelRoot {
 public:
  virtual ~IModelRoot() = default;
  virtual CString GetValue(TextView key) const = 0;
};

// The program that a project belongs to.
class IProjectModel {
 public:
  virtual ~IProjectModel() = default;
  virtual IPrjInfo& GetInfo() = 0;
};

enum class MaterialLibrary { General = 2, Line = 3, Network = 4 };
enum class KeyBillLibrary { Building = 0, Installation = 1 };

class IModelData {
 public:
  virtual ~IModelData() = default;

  virtual const IModelRoot& GetRoot() const = 0;
  virtual IProjectModel* GetProjectModel(TextView programId) = 0;
  // The materials that the owner supplies; the same table each time.
  virtual IQuantityMgr* GetLibrary(MaterialLibrary kind) = 0;
  virtual IQuantityMgr* GetLibraryByKind(KeyBillLibrary kind) = 0;
};

class IModelSercice : public qel::framework::IService {
 public:
  static constexpr TextView kName = L"ModelService";

  virtual IModelData* GetModelData() = 0;
};

class IStartPageSercice : public qel::framework::IService {
 public:
  static constexpr TextView kName = L"NewStartPageService";

  virtual void ImportPriceLimitFile(IProject& project, TextView path) = 0;
};

// The standard bill libraries. GetAt takes an index from 0 to GetCount() - 1.

class IBillLibraryItem {
 public:
  virtual ~IBillLibraryItem() = default;

  virtual CString GetCode() const = 0;
  virtual CString GetName() const = 0;
  virtual CString GetUnit() const = 0;
};

class IBillItemList {
 public:
  virtual ~IBillItemList() = default;

  virtual int GetCount() const = 0;
  virtual const IBillLibraryItem& GetAt(int index) const = 0;
};

class IBillLibraryNode {
 public:
  virtual ~IBillLibraryNode() = default;
  virtual const IBillItemList& GetItemList() const = 0;
};

class IBillLibrary {
 public:
  virtual ~IBillLibrary() = default;

  virtual CString GetName() const = 0;
  virtual const IBillLibraryNode& GetRootNode() const = 0;
};

class IBillLibrarySet {
 public:
  virtual ~IBillLibrarySet() = default;

  virtual int GetCount() const = 0;
  virtual const IBillLibrary& GetAt(int index) const = 0;
};

enum class ResourceType { BillLibraries = 7 };

class IResourceMgr {
 public:
  virtual ~IResourceMgr() = default;
  virtual const IBillLibrarySet& GetResource(ResourceType type) const = 0;
};

class IResourceService : public qel::framework::IService {
 public:
  static constexpr TextView kName = L"VkResourceService";

  virtual const IResourceMgr& GetResourceMgr() const = 0;
};

enum class DealKind { TakeOverRow = 3 };

// The names of a dealer's parameters.
namespace deal_parameter {
inline constexpr wchar_t kRow[] = L"工程量";  // An IWorkItem*.
inline constexpr wchar_t kReport[] = L"报表名";
inline constexpr wchar_t kCheck[] = L"检测项";
inline constexpr wchar_t kItemName[] = L"项目名称";
inline constexpr wchar_t kStyle[] = L"工程类型";
}  // namespace deal_parameter

class ISpeDeal {
 public:
  virtual ~ISpeDeal() = default;
  // True when the host deals with the row itself.
  virtual bool Deal(DealKind kind, const CNamedValueList& parameters) = 0;
};

class ISpeDealService : public qel::framework::IService {
 public:
  static constexpr TextView kName = L"velkor.osgi.spedealservice";

  // Null when the host deals with no row specially.
  virtual std::unique_ptr<ISpeDeal> CreateDealer() = 0;
};
