#include "app/options.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <string>

#include "app/views.h"
#include "platform/encoding.h"

namespace standin {
namespace {

CLI::Option* AddOnce(CLI::App& app, const char* name, const char* type, const char* help,
                     auto& target) {
  const auto store = [&target](const std::string& value) { target = FromPathBytes(value); };
  return app.add_option_function<std::string>(name, store, help)->type_name(type);
}

CLI::Option* AddRepeatable(CLI::App& app, const char* name, const char* type,
                           const std::string& help, CTextArray& target) {
  const auto store = [&target](const std::vector<std::string>& values) {
    for (const std::string& value : values) target.push_back(FromPathBytes(value));
  };
  return app.add_option_function<std::vector<std::string>>(name, store, help)
      ->type_name(type)
      ->allow_extra_args(false);
}

std::pair<CString, CString> SplitSetting(const CString& setting) {
  const auto equals = setting.find(L'=');
  if (equals == 0 || equals == CString::npos) {
    throw UsageError("--set takes KEY=VALUE, not " + ToUtf8(setting));
  }
  return {setting.substr(0, equals), setting.substr(equals + 1)};
}

std::string ViewHelp() {
  std::string help = "A view to build: all";
  for (const CString& name : ViewNames()) help += ", " + ToUtf8(name);
  return help;
}

CTextArray ExpandViews(const CTextArray& asked) {
  const CTextArray known = ViewNames();
  CTextArray views;
  for (const CString& name : asked) {
    if (name != L"all" && known.Find(name) < 0) {
      throw UsageError("there is no view " + ToUtf8(name) + "; --help lists them");
    }
    for (const CString& view : name == L"all" ? known : CTextArray{name}) {
      if (views.Find(view) < 0) views.push_back(view);
    }
  }
  return views;
}

}  // namespace

std::optional<Options> ParseOptions(int argc, const char* const* argv) {
  Options options;
  CTextArray settings;
  CLI::App app("Evaluates a tender, its price limit and its bids with Zentrix.", "trpt-host");
  AddOnce(app, "--tender", "FILE", "The tender's package", options.tender)->required();
  AddOnce(app, "--limit", "FILE", "The price limit's package", options.limit);
  AddRepeatable(app, "--bid", "FILE", "A bid's package; the bidders are 投标人1, 投标人2, …",
                options.bids);
  AddRepeatable(app, "--view", "NAME", ViewHelp(), options.views);
  AddOnce(app, "--table", "NAME", "The table that the views show", options.table);
  AddRepeatable(app, "--set", "KEY=VALUE", "Project information, by name or number", settings);
  AddOnce(app, "--config", "DIR", "Rules to use in place of the shipped ones",
          options.configFolder);
  AddOnce(app, "--work", "DIR", "Keep what is unpacked there, a folder per file",
          options.workFolder);
  app.add_flag("--json", options.json, "Print one JSON object");
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << app.help();
    return std::nullopt;
  } catch (const CLI::ParseError& error) {
    throw UsageError(std::string(error.what()) + "; --help lists the options");
  }
  options.views = ExpandViews(options.views);
  for (const CString& setting : settings) options.settings.push_back(SplitSetting(setting));
  return options;
}

}  // namespace standin
