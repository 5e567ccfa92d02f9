#pragma once

#include <nlohmann/json_fwd.hpp>

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/text.h"

namespace standin {

// A place in a JSON configuration file. Whatever is wrong there throws a UsageError that names the
// file and the entry. An absent entry reads as an empty list or object.
class ConfigEntry {
 public:
  static ConfigEntry Load(TextView folder, TextView fileName);

  explicit operator bool() const { return value_ != nullptr; }
  ConfigEntry operator[](std::string_view key) const;
  // Refuses any other key, so that a misspelt one does not silently turn a check off.
  const ConfigEntry& Allow(std::initializer_list<std::string_view> keys) const;

  CString Text() const;
  CString TextOr(TextView fallback = {}) const { return *this ? Text() : CString(fallback); }
  bool FlagOr(bool fallback) const;
  CTextArray Texts() const;
  std::vector<ConfigEntry> Elements() const;
  // In the file's order.
  std::vector<std::pair<CString, ConfigEntry>> Members() const;

  template <class Value>
  Value Choose(std::initializer_list<std::pair<TextView, Value>> choices) const {
    const CString text = Text();
    CString names;
    for (const auto& [name, value] : choices) {
      if (name == text) return value;
      names += Concat(names.empty() ? L"" : L", ", name);
    }
    Fail(L"must be one of " + names);
  }

  [[noreturn]] void Fail(TextView problem) const;

 private:
  using Json = nlohmann::ordered_json;

  ConfigEntry Child(const Json* value, const std::string& step) const;
  const Json& Object() const;

  std::shared_ptr<const Json> document_;
  const Json* value_ = nullptr;
  std::string file_;
  std::string path_;
};

}  // namespace standin
