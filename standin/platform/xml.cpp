#include "host/xml.h"

#include <pugixml.hpp>

#include <algorithm>
#include <span>
#include <sstream>

#include "host/foundation.h"
#include "platform/encoding.h"
#include "platform/errors.h"
#include "platform/open_file.h"

namespace karbel::access {
namespace {

using standin::FromUtf8;
using standin::ToUtf8;

constexpr int kMostLevels = 256;
constexpr int kMostNodes = 250'000;

[[noreturn]] void FailAsMalformed() { throw Exception(L"XML 文档格式错误。"); }

bool IsUtf16(std::string_view bytes) {
  return bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF") ||
         bytes.substr(0, 2).find('\0') != std::string_view::npos;
}

bool DeclaresGbk(std::string_view bytes) {
  if (!bytes.starts_with("<?xml")) return false;
  pugi::xml_document start;
  start.load_buffer(bytes.data(), bytes.find('>') + 1,
                    pugi::parse_declaration | pugi::parse_fragment, pugi::encoding_utf8);
  return ToLower(FromUtf8(start.first_child().attribute("encoding").value())).starts_with(L"gb");
}

// A short GBK text may be valid UTF-8 too, so the declaration comes first.
bool IsGbk(std::string_view bytes) {
  if (IsUtf16(bytes) || bytes.starts_with("\uFEFF")) return false;
  return DeclaresGbk(bytes) || !standin::IsUtf8(bytes);
}

// A node takes fifty times more memory than text, so they are counted before any is made.
bool HasTooManyNodes(std::string_view bytes) {
  return std::ranges::count_if(bytes, [](char c) { return c == '<' || c == '='; }) > kMostNodes;
}

pugi::xml_document Parse(std::string bytes) {
  if (HasTooManyNodes(bytes)) FailAsMalformed();
  const auto encoding = IsUtf16(bytes) ? pugi::encoding_auto : pugi::encoding_utf8;
  if (IsGbk(bytes)) bytes = ToUtf8(standin::FromGbk(bytes));
  pugi::xml_document document;
  if (!document.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, encoding) ||
      document.document_element().next_sibling()) {
    FailAsMalformed();
  }
  return document;
}

CXmlElement ToElement(pugi::xml_node node, int level) {
  if (level > kMostLevels) FailAsMalformed();
  CXmlElement element;
  element.SetElementName(FromUtf8(node.name()));
  for (const pugi::xml_attribute attribute : node.attributes()) {
    element.AddAttrValue(FromUtf8(attribute.name()), FromUtf8(attribute.value()));
  }
  std::string text;
  for (const pugi::xml_node child : node) {
    if (child.type() == pugi::node_element) {
      element.GetChildElements().push_back(ToElement(child, level + 1));
    } else {
      text += child.value();
    }
  }
  element.SetText(FromUtf8(text));
  return element;
}

CXmlElement ReadRoot(CDataReadStream& stream) {
  std::string bytes(stream.GetRemaining(), '\0');
  stream.Read(std::as_writable_bytes(std::span(bytes)));
  return ToElement(Parse(std::move(bytes)).document_element(), 1);
}

void AppendTo(pugi::xml_node parent, const CXmlElement& element) {
  pugi::xml_node node = parent.append_child(ToUtf8(element.GetElementName()).c_str());
  for (const auto& [name, value] : element.GetAttributes()) {
    node.append_attribute(ToUtf8(name).c_str()) = ToUtf8(value).c_str();
  }
  if (!element.GetText().empty()) node.text() = ToUtf8(element.GetText()).c_str();
  for (const CXmlElement& child : element.GetChildElements()) AppendTo(node, child);
}

}  // namespace

CString CXmlElement::GetAttrValue(TextView name) const {
  const auto found = std::ranges::find(attributes_, name, &Attribute::first);
  return found == attributes_.end() ? CString() : found->second;
}

bool CXmlDocument::LoadFile(TextView path) {
  root_ = {};
  win32::FileHandle file = win32::CreateFileW(path, win32::FileAccess::Read);
  if (!file) return false;
  CFileDataReadStream stream(std::move(file));
  return LoadStream(stream);
}

bool CXmlDocument::LoadStream(CDataReadStream& stream) {
  root_ = {};
  return standin::Succeeds([&] { root_ = ReadRoot(stream); });
}

bool CXmlDocument::SaveFile(TextView path) const {
  pugi::xml_document document;
  pugi::xml_node declaration = document.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "UTF-8";
  AppendTo(document, root_);

  std::ostringstream text;
  document.save(text, "  ");
  return standin::Succeeds(
      [&] { standin::ReplaceWholeFile(path, std::as_bytes(std::span(text.view()))); });
}

std::string CXmdxElmReader::GetName() const { return standin::ToGbk(element_->GetElementName()); }

CString CXmdxElmReader::GetTextAttr(std::string_view name) const {
  return element_->GetAttrValue(standin::FromGbk(name));
}

double CXmdxElmReader::GetDoubleAttr(std::string_view name) const {
  return CStringToolkit::StrToDouble(GetTextAttr(name));
}

CXmdxDocumentReader::CXmdxDocumentReader(CDataReadStream& stream) {
  document_.GetElementRoot() = ReadRoot(stream);
}

}  // namespace karbel::access
