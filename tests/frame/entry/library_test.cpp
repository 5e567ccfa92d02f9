#include <dlfcn.h>
#include <gmock/gmock.h>

#include <memory>
#include <optional>

#include "frame/activator.h"
#include "frame/components.h"
#include "model/host.h"
#include "platform/bundle.h"
#include "platform/encoding.h"

namespace zentrix {
namespace {

using testing::ElementsAreArray;

constexpr char kLibrary[] = BUILD_FOLDER "/libzentrix.so";
const CString kKey = L"velkor.osgi.zentrix.czentrixbundleactivator";

ITrptService* FindService(standin::Framework& framework) {
  return dynamic_cast<ITrptService*>(framework.Context().getService(ITrptService::kName).get());
}

class LibraryTest : public testing::Test {
 protected:
  void Load() { bundle.emplace(standin::FromUtf8(kLibrary), host.framework); }

  standin::Host host;
  CTextArray log;  // "logger level text".
  standin::LogListener listener{[this](const standin::LogLine& line) {
    log.push_back(
        Concat(line.logger, L" ", std::to_wstring(static_cast<int>(line.level)), L" ", line.text));
  }};
  std::optional<standin::Bundle> bundle;
};

TEST_F(LibraryTest, LoadsStartsAndUnloadsWithItsLogInOrder) {
  Load();
  EXPECT_NE(FindService(host.framework), nullptr);
  bundle.reset();

  EXPECT_EQ(dlopen(kLibrary, RTLD_NOW | RTLD_NOLOAD), nullptr);
  const CString creator = L"ObjectCreation 3 [ObjectCreator#";
  EXPECT_THAT(log,
              ElementsAreArray<CString>({
                  creator + L"addFactory] Called, key: '" + kKey + L"'",
                  creator + L"getInstanceMap] Called.",
                  creator + L"getInstanceMap] Instance ObjectFactoryMap is NULL, create it.",
                  creator + L"getInstanceMap] Return instance ObjectFactoryMap.",
                  creator + L"addFactory] Factory for key '" + kKey + L"' added.",
                  L"Test 3 [Zentrix_dll#DllMain] Called, dll process attach.",
                  L"Test 3 [Zentrix_dll#DllMain] Left.",
                  creator + L"ctor] Called",
                  L"Test 3 [Zentrix_dll#createObject] Loading instance of class '" + kKey + L"'.",
                  creator + L"createObject] Do local search, path='', key='" + kKey + L"'",
                  creator + L"createObject] Do ONLY local search.",
                  L"ObjectCreation 1 [ObjectCreator#createLocalObject] Called, key: " + kKey,
                  creator + L"getInstanceMap] Called.",
                  creator + L"getInstanceMap] Return instance ObjectFactoryMap.",
                  L"Test 3 [Zentrix_dll#DllMain] Called, dll process detach.",
                  L"Test 3 [Zentrix_dll#DllMain] Left.",
              }));
}

TEST_F(LibraryTest, CarriesItsManifestAndMakesOnlyTheActivator) {
  Load();
  EXPECT_EQ(bundle->ManifestValue(L"Bundle-Name"), L"velkor osgi zentrix");
  EXPECT_EQ(bundle->ManifestValue(L"Bundle-SymbolicName"), L"velkor.osgi.plugin.zentrix");
  EXPECT_EQ(bundle->ManifestValue(L"Bundle-Version"), L"1.0.0.1");
  EXPECT_EQ(bundle->CreateObject(L"velkor.osgi.zentrix.other"), nullptr);
  EXPECT_NE(bundle->CreateObject(kKey), nullptr);
}

TEST_F(LibraryTest, ExportsNothingButCreateObject) {
  const std::string symbols = std::string("nm --dynamic --defined-only --just-symbols ") + kLibrary;
  EXPECT_EQ(std::system(("test \"$(" + symbols + ")\" = createObject").c_str()), 0);
}

TEST(Service, KeepsItsComponentsButHandsOverEachPackageReader) {
  standin::Host host;
  CZentrixBundleActivator().start(&host.framework.Context());
  ITrptService& service = *FindService(host.framework);

  EXPECT_EQ(service.GetTrptAnalysis(), service.GetTrptAnalysis());
  EXPECT_EQ(service.GetCompaertAnalysis(), service.GetCompaertAnalysis());
  EXPECT_EQ(service.GetFullReportCheck(), service.GetFullReportCheck());
  EXPECT_EQ(service.GetTrptToQuantity(), service.GetTrptToQuantity());
  EXPECT_EQ(service.GetQuanInfoBuilderService(), service.GetQuanInfoBuilderService());
  const auto reader = service.CreateTrptZipAnalysis();
  EXPECT_NE(reader, service.CreateTrptZipAnalysis());

  host.framework.ReleaseServices();
  EXPECT_TRUE(reader->GetFeeRates().empty());
}

}  // namespace
}  // namespace zentrix
