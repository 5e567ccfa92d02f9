/*
 * Parses a JSON file and hands out entries that are small copies: each shares the parsed document,
 * points at one value in it and carries the path that leads there. A null pointer stands for an
 * absent entry. Types are checked when a value is read or its members are looked up, and Fail
 * turns the file and path into the message.
 */
#include "app/config_entry.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>

#include "app/options.h"
#include "host/files.h"
#include "platform/encoding.h"

namespace standin {

ConfigEntry ConfigEntry::Load(TextView folder, TextView fileName) {
  ConfigEntry root;
  const CString path = Concat(CFileToolkit::FormatDirectory(folder), fileName);
  root.file_ = ToPathBytes(CFileToolkit::FormatFilename(path));
  std::ifstream file(root.file_);
  if (!file || !CFileToolkit::FileExist(path)) root.Fail(L"cannot be opened");
  try {
    // Fail turns the parser's exception into a UsageError, so callers meet a single type.
    root.document_ = std::make_shared<const Json>(Json::parse(file));
  } catch (const Json::exception& error) {
    root.Fail(FromUtf8(error.what()));
  }
  // Points into the shared document, which lives as long as any entry copied from this one.
  root.value_ = root.document_.get();
  return root;
}

// At the root the path is empty and left out. Deeper down it reads like "setup.json:
// /tables/0/name is missing".
void ConfigEntry::Fail(TextView problem) const {
  throw UsageError(file_ + ": " + (path_.empty() ? "" : path_ + " ") + ToUtf8(problem));
}

ConfigEntry ConfigEntry::Child(const Json* value, const std::string& step) const {
  ConfigEntry child = *this;
  child.value_ = value;
  child.path_ += "/" + step;
  return child;
}

const ConfigEntry::Json& ConfigEntry::Object() const {
  // Static, so that repeated calls return the same object and the iterators compared in operator[]
  // and Members belong together.
  static const Json kEmpty = Json::object();
  if (value_ && !value_->is_object()) Fail(L"must be an object");
  return value_ ? *value_ : kEmpty;
}

ConfigEntry ConfigEntry::operator[](std::string_view key) const {
  const std::string name(key);
  const auto found = Object().find(name);
  // An absent key still extends the path. Looking up b within an absent a works, and reading it as
  // a text then complains about /a/b.
  return Child(found == Object().end() ? nullptr : &*found, name);
}

const ConfigEntry& ConfigEntry::Allow(std::initializer_list<std::string_view> keys) const {
  for (const auto& [key, member] : Members()) {
    if (std::ranges::find(keys, ToUtf8(key)) == keys.end()) member.Fail(L"is not a known entry");
  }
  return *this;
}

CString ConfigEntry::Text() const {
  if (!value_) Fail(L"is missing");
  // A JSON null is present but no text, so it ends here and not as missing.
  if (!value_->is_string()) Fail(L"must be a text");
  return FromUtf8(value_->get_ref<const std::string&>());
}

bool ConfigEntry::FlagOr(bool fallback) const {
  if (value_ && !value_->is_boolean()) Fail(L"must be true or false");
  return value_ ? value_->get<bool>() : fallback;
}

CTextArray ConfigEntry::Texts() const {
  CTextArray texts;
  for (const ConfigEntry& element : Elements()) texts.push_back(element.Text());
  return texts;
}

std::vector<ConfigEntry> ConfigEntry::Elements() const {
  std::vector<ConfigEntry> elements;
  if (!value_) return elements;
  if (!value_->is_array()) Fail(L"must be a list");
  for (const Json& element : *value_) {
    // The size before the push is the element's index, so the first one is named 0.
    elements.push_back(Child(&element, std::to_string(elements.size())));
  }
  return elements;
}

std::vector<std::pair<CString, ConfigEntry>> ConfigEntry::Members() const {
  std::vector<std::pair<CString, ConfigEntry>> members;
  for (auto member = Object().begin(); member != Object().end(); ++member) {
    members.emplace_back(FromUtf8(member.key()), Child(&*member, member.key()));
  }
  return members;
}

}  // namespace standin
