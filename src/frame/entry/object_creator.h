// Creates the library's classes by key, for the framework.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "host/framework.h"
#include "host/text.h"

namespace qel::framework {

// Hides the concrete class behind Base, so that one map can hold factories of different classes.
template <class Base>
class BaseFactory : public IObject {
 public:
  virtual std::unique_ptr<Base> create() const = 0;
};

// Concrete needs a default constructor. The object is handed on and destroyed as a Base, so Base
// needs a virtual destructor.
template <class Base, class Concrete>
class Factory final : public BaseFactory<Base> {
 public:
  std::unique_ptr<Base> create() const override { return std::make_unique<Concrete>(); }
};

// The transparent std::less<> lets createLocalObject search with a TextView directly. With the
// plain comparator, each search would first need a CString made from the key.
template <class Base>
using ObjectFactoryMap = std::map<CString, std::unique_ptr<BaseFactory<Base>>, std::less<>>;

// The creation policy of a library that loads no classes from others.
template <class Base>
struct NullCreator {
  static std::unique_ptr<Base> createObjectFromDll(TextView /*path*/, TextView /*key*/) {
    return nullptr;
  }
};

// The factory map is static and belongs to one pair of Base and CreationPolicy. A factory added
// through one pair is not seen through another, so register and create through the same alias, as
// library.cpp does with Creator.
template <class Base, template <class> class CreationPolicy>
class ObjectCreator {
 public:
  // The defaults give a creator that looks only at the registered factories. Either text being
  // non-empty lets a failed local search go on to the creation policy.
  explicit ObjectCreator(bool searchLocally = true, TextView libraryPath = {},
                         TextView secondSearchText = {})
      : searchLocally_(searchLocally),
        libraryPath_(libraryPath),
        secondSearchText_(secondSearchText) {
    Log(L"[ObjectCreator#ctor] Called");
  }

  // Replaces a factory of the same key. Not locked: call it only while the library loads.
  static void addFactory(TextView key, std::unique_ptr<BaseFactory<Base>> factory) {
    Log(L"[ObjectCreator#addFactory] Called, key: '%1'", key);
    // A null factory is stored as it is, and createLocalObject then gives null for its key, as it
    // does for an unknown one.
    getInstanceMap()[CString(key)] = std::move(factory);
    Log(L"[ObjectCreator#addFactory] Factory for key '%1' added.", key);
  }

  // Null for an unknown key.
  std::unique_ptr<Base> createObject(TextView key) const {
    // The registered factories are passed over here, even for a key that they hold.
    if (!searchLocally_) {
      Log(L"[ObjectCreator#createObject] Do NOT local search, but load directly from DLL.");
      return createObjectFromDll(key);
    }
    Log(L"[ObjectCreator#createObject] Do local search, path='%1', key='%2'", libraryPath_, key);
    // The local result is final here, null included, and an exception from a factory reaches the
    // caller. A default creator takes this path: the activator's key finds its Factory, whose
    // create makes the activator.
    if (libraryPath_.empty() && secondSearchText_.empty()) {
      Log(L"[ObjectCreator#createObject] Do ONLY local search.");
      return createLocalObject(key);
    }
    // Both a null result and a QELException lead on to the creation policy. Any other exception
    // leaves the method.
    try {
      if (auto object = createLocalObject(key)) return object;
    } catch (const QELException&) {
      Log(L"[ObjectCreator#createObject] Local search failed, load from DLL.");
    }
    return createObjectFromDll(key);
  }

 private:
  template <LogLevel level = LogLevel::Info, class... Texts>
  static void Log(const Texts&... texts) {
    // Being in a template, this static exists once for each combination of level and text types.
    // Each looks the logger up at its first call and keeps the reference from then on.
    static Logger& logger = LoggerFactory::getLogger(L"ObjectCreation");
    logger.log(level, texts...);
  }

  static ObjectFactoryMap<Base>& getInstanceMap() {
    // A static inside the function is ready at the first call, so addFactory can run from a static
    // initialiser in another file, as the registration in library.cpp does, whatever the order of
    // initialisation.
    static std::unique_ptr<ObjectFactoryMap<Base>> map;
    Log(L"[ObjectCreator#getInstanceMap] Called.");
    if (!map) {
      Log(L"[ObjectCreator#getInstanceMap] Instance ObjectFactoryMap is NULL, create it.");
      map = std::make_unique<ObjectFactoryMap<Base>>();
    }
    Log(L"[ObjectCreator#getInstanceMap] Return instance ObjectFactoryMap.");
    return *map;
  }

  static std::unique_ptr<Base> createLocalObject(TextView key) {
    Log<LogLevel::Debug>(L"[ObjectCreator#createLocalObject] Called, key: %1", key);
    const ObjectFactoryMap<Base>& factories = getInstanceMap();
    const auto found = factories.find(key);
    // find, unlike operator[], adds no empty entry for an unknown key.
    if (found == factories.end()) return nullptr;
    if (found->second) return found->second->create();
    Log<LogLevel::Debug>(
        L"[ObjectCreator#createLocalObject] No intantiator for class QUENNEL_API available.");
    return nullptr;
  }

  std::unique_ptr<Base> createObjectFromDll(TextView key) const {
    Log<LogLevel::Debug>(
        L"[ObjectCreator#createObjectFromDll] Called, DLL name: %1, class QUENNEL_API name: %2",
        libraryPath_, key);
    return CreationPolicy<Base>::createObjectFromDll(libraryPath_, key);
  }

  bool searchLocally_;
  CString libraryPath_;
  CString secondSearchText_;
};

}  // namespace qel::framework
