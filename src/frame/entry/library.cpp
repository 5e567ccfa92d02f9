// The library's entry routine and its one export.

#include <memory>

#include "frame/activator.h"
#include "frame/entry/object_creator.h"

#ifdef _WIN32
#define ZENTRIX_EXPORT __declspec(dllexport)
#define ZENTRIX_ENTRY __stdcall
#else
#define ZENTRIX_EXPORT __attribute__((visibility("default")))
#define ZENTRIX_ENTRY
#endif

namespace {

using qel::framework::IObject;
using Creator = qel::framework::ObjectCreator<IObject, qel::framework::NullCreator>;
using ActivatorFactory = qel::framework::Factory<IObject, zentrix::CZentrixBundleActivator>;

// As manifest.xml names it.
constexpr TextView kActivatorKey = L"velkor.osgi.zentrix.czentrixbundleactivator";

enum class Reason : unsigned long {
  ProcessDetach = 0,
  ProcessAttach = 1,
  ThreadAttach = 2,
  ThreadDetach = 3,
};

template <class... Texts>
void Log(const Texts&... texts) {
  qel::framework::LoggerFactory::getLogger(L"Test").log(qel::framework::LogLevel::Info, texts...);
}

void LogReason(Reason reason) {
  switch (reason) {
    case Reason::ProcessAttach:
      return Log(L"[Zentrix_dll#DllMain] Called, dll process attach.");
    case Reason::ProcessDetach:
      return Log(L"[Zentrix_dll#DllMain] Called, dll process detach.");
    case Reason::ThreadAttach:
      return Log(L"[Zentrix_dll#DllMain] Called, dll thread attach.");
    case Reason::ThreadDetach:
      return Log(L"[Zentrix_dll#DllMain] Called, dll thread detach.");
  }
}

const struct Registration {
  Registration() { Creator::addFactory(kActivatorKey, std::make_unique<ActivatorFactory>()); }
} registration;

}  // namespace

extern "C" int ZENTRIX_ENTRY DllMain(void* /*module*/, Reason reason, void* /*reserved*/) {
  LogReason(reason);
  Log(L"[Zentrix_dll#DllMain] Left.");
  return 1;
}

// The caller owns the object. Null for an unknown key.
extern "C" ZENTRIX_EXPORT IObject* createObject(const wchar_t* key) {
  const TextView classKey = key ? key : L"";
  const Creator creator;
  Log(L"[Zentrix_dll#createObject] Loading instance of class '%1'.", classKey);
  return creator.createObject(classKey).release();
}

#ifndef _WIN32
namespace {

// Only the Windows loader calls DllMain. Being defined after the registration, this is constructed
// after it and destroyed before it, which is the order that Windows keeps.
const struct Attachment {
  Attachment() { DllMain(nullptr, Reason::ProcessAttach, nullptr); }
  ~Attachment() { DllMain(nullptr, Reason::ProcessDetach, nullptr); }
} attachment;

}  // namespace
#endif
