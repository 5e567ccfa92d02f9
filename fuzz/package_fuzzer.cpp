// The input is an outline. Its files take the host's whole road: the package reader, the importer,
// the checks, the re-numbering and the views.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>

#include "app/evaluation.h"
#include "app/views.h"
#include "frame/activator.h"
#include "frame/entry/service.h"
#include "fuzzer.h"
#include "outline.h"
#include "platform/encoding.h"
#include "support/temp_folder.h"

namespace zentrix::test {
namespace {

namespace fs = std::filesystem;
using standin::Bytes;
using standin::FromUtf8;
using standin::Section;
using standin::ToUtf8;

// Deep, so that what climbs out of it still lands where it is seen.
constexpr TextView kWork = L"a/b/c/d/work/";

// Reading the configuration takes longer than a run, so one host serves them all.
struct Application {
  Application() {
    activator.start(&host.framework.Context());
    // Sends temporary files to a folder of the fuzzer's own, where RequireNoTraces can see whether
    // any are left.
    setenv("TMPDIR", ToUtf8(temporary.Path()).c_str(), 1);
  }

  void Reset() {
    host.installation.edition = edition;
    // A fresh project drops all that the last run put in it, its settings too, so the saved ones
    // are put back afterwards.
    host.project = {};
    host.project.GetPrjInfo() = information;
    host.project.GetProgramInfo() = programInformation;
    for (const auto& entry : fs::directory_iterator(ToUtf8(files.Path()))) fs::remove_all(entry);
  }

  TempFolder files;
  TempFolder temporary;
  standin::Host host;
  CZentrixBundleActivator activator;
  // Has to stand before the three copies below: members are initialised in this order, and the
  // copies are to hold the state after the setup.
  const standin::Setup setup = standin::SetUp(host, {});
  const CString edition = host.installation.edition;
  const standin::Settings information = host.project.GetPrjInfo();
  const standin::Settings programInformation = host.project.GetProgramInfo();
};

class Run {
 public:
  // Cleaning up at the start of a run means that each input finds the same state, whatever the one
  // before it did.
  explicit Run(Application& application) : app_(application) { app_.Reset(); }

  // Sections take effect in their order. A second tender or limit replaces the first one in the
  // options, while bids add up.
  void Prepare(const Section& section) {
    const CString name = FromUtf8(section.name);
    switch (section.kind) {
      case Section::Kind::Edition:
        app_.host.installation.edition =
            eProviceSoftToText(Edition{CStringToolkit::StrToIntW(name)});
        break;
      case Section::Kind::Setting:
        app_.host.project.GetPrjInfo().SetValue(name, FromUtf8(section.content));
        break;
      case Section::Kind::Views:
        options_.views = standin::ViewNames();
        break;
      case Section::Kind::Tender:
        options_.tender = AddInput(name, section.content);
        break;
      case Section::Kind::Limit:
        options_.limit = AddInput(name, section.content);
        break;
      case Section::Kind::Bid:
        options_.bids.push_back(AddInput(name, section.content));
        break;
      // Kinds that mean nothing to the host, such as an unknown letter, are ignored.
      default:
        break;
    }
  }

  void Evaluate() {
    CTrptService service;
    options_.workFolder = app_.files.Path(kWork);
    const auto results = standin::Evaluate(app_.host, service, app_.setup, options_);
    if (results.tender.imported) {
      standin::BuildViews(app_.host, service, app_.setup, options_.views, [](const auto&) {});
    }
    for (const standin::FileResult* file : results.All()) {
      Require(file->imported || !file->message.empty(), "a refusal has a message");
    }
    // Comes after the views, so that files which they leave behind are noticed too.
    RequireNoTraces(results);
  }

 private:
  CString AddInput(CString extension, const Bytes& content) {
    constexpr std::size_t kLongestExtension = 8;
    // Slashes and dots sort before the digit 0 and fall away with the backslash, so the name
    // cannot lead out of the input folder: ../zb9 becomes zb9.
    std::erase_if(extension, [](wchar_t c) { return c < L'0' || c > L'z' || c == L'\\'; });
    // The number of inputs so far makes each name unique, even when extensions repeat.
    const CString name = Concat(L"in/", std::to_wstring(inputs_.size()), L".",
                                extension.substr(0, kLongestExtension));
    inputs_[name] = content;
    return app_.files.Write(name, content);
  }

  void RequireNoTraces(const standin::FileResults& results) const {
    for (const auto& [name, content] : inputs_) {
      Require(app_.files.Read(name) == content, "an input file is unchanged");
    }
    for (const CString& name : app_.files.Files()) {
      const auto owns = [&](auto* file) {
        // The closing slash keeps a role from also claiming the folder of another role whose name
        // merely begins with it.
        return name.starts_with(Concat(kWork, file->role, L"/"));
      };
      Require(inputs_.contains(name) || std::ranges::any_of(results.All(), owns),
              "nothing appears outside a file's work folder");
    }
    Require(fs::is_empty(ToUtf8(app_.temporary.Path())), "nothing temporary stays");
  }

  Application& app_;
  standin::Options options_;
  std::map<CString, Bytes> inputs_;
};

// An outline that cannot be packed counts as an empty one, and the host is then evaluated without
// files. Other kinds of exception pass through and end the run as a finding.
standin::Outline PackedOrEmpty(std::string_view input) try {
  return standin::Pack(standin::ParseOutline(input));
} catch (const std::runtime_error&) {
  return {};
}

}  // namespace

void Fuzz(std::string_view input) {
  // Built with the first input and kept for all later ones; Run resets it each time.
  static Application application;
  Run run(application);
  for (const Section& section : PackedOrEmpty(input)) run.Prepare(section);
  run.Evaluate();
}

}  // namespace zentrix::test
