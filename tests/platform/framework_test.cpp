/*
 * Checks the plugin framework: how it holds and finds services, passes log lines to listeners, and
 * loads bundles. A Framework object makes its context reachable through
 * WorkbenchPlugin::getDefault for as long as it lives, and a LogListener hears lines for the same
 * span. The tests therefore use inner blocks to end these lifetimes and look at what is left.
 */
#include "platform/framework.h"

#include <gtest/gtest.h>

#include <vector>

#include "host/files.h"
#include "platform/bundle.h"

namespace {

using karbel::share_ptr;
using qel::framework::IService;
using qel::framework::LogLevel;
using rcp::application::WorkbenchPlugin;

struct CountedService : IService {
  // Prefix ++ yields the variable itself, so the member refers to the caller's counter and the
  // destructor can lower it.
  explicit CountedService(int& count) : alive(++count) {}
  ~CountedService() override { --alive; }

  int& alive;
};

TEST(Framework, KeepsEveryServiceWhileItRunsAndGivesTheFirstOfAName) {
  int alive = 0;
  {
    standin::Framework framework;
    const share_ptr<IService> first(new CountedService(alive));
    framework.Context().registerService(L"s", first, {});
    // Only the framework holds this one, and a lookup never returns it, yet it must stay alive.
    framework.Context().registerService(L"s", share_ptr<IService>(new CountedService(alive)), {});

    auto* context = WorkbenchPlugin::getDefault()->GetBundleContext();
    EXPECT_EQ(context->getService(L"s").get(), first.get());
    // Names of services are case-sensitive.
    EXPECT_FALSE(context->getService(L"S"));
    EXPECT_EQ(alive, 2);
  }
  EXPECT_EQ(alive, 0);
  EXPECT_FALSE(WorkbenchPlugin::getDefault());
}

TEST(Framework, AListenerHearsLogLinesWithTheirArguments) {
  auto& logger = qel::framework::LoggerFactory::getLogger(L"Test");
  std::vector<standin::LogLine> lines;
  {
    const standin::LogListener listener([&](const auto& line) { lines.push_back(line); });
    // Arguments are put in once: the %2 that comes in through %1 stays as it is, and so does a
    // lone %.
    logger.log(LogLevel::Debug, L"path='%1', key='%2' 5%", L"%2", L"k");
  }
  logger.log(LogLevel::Info, L"unheard");
  EXPECT_EQ(lines,
            (std::vector<standin::LogLine>{{L"Test", LogLevel::Debug, L"path='%2', key='k' 5%"}}));
}

TEST(Bundle, RefusesAMissingLibraryAndOneWithoutManifest) {
  standin::Framework framework;
  EXPECT_THROW(standin::Bundle(L"/no/such/library.so", framework), karbel::Exception);
  const CString platform = CLibToolkit::GetAppModulePath() + L"../libstandin_platform.so";
  // Makes sure that the exception below is not just that of a missing file.
  ASSERT_TRUE(CFileToolkit::FileExist(platform));
  EXPECT_THROW(standin::Bundle(platform, framework), karbel::Exception);
}

}  // namespace
