#include "host/xml.h"

#include <pugixml.hpp>

#include <sstream>

#include "host/foundation.h"
#include "platform/encoding.h"
#include "platform/posix_file.h"

namespace karbel::access {
namespace {

using standin::FromUtf8;
using standin::ToUtf8;

constexpr int kDeepestLevel = 256;

// With or without a byte-order mark, the first character has a null byte.
bool IsUtf16(std::string_view bytes) {
  return bytes.substr(0, 4).find('\0') != std::string_view::npos;
}

// A few GBK texts happen to be valid UTF-8 too, so the declaration is asked first.
bool IsGbk(std::string_view bytes) {
  const std::string_view declaration =
      bytes.substr(0, bytes.starts_with("<?xml") ? bytes.find('>') : 0);
  return ContainsAny(ToLower(FromUtf8(declaration)), {L"gbk", L"gb2312", L"gb18030"}) ||
         !standin::IsUtf8(bytes);
}

// False when the elements nest too deeply.
bool Take(const pugi::xml_node& node, int level, CXmlElement& element) {
  if (level > kDeepestLevel) return false;
  element.SetElementName(FromUtf8(node.name()));
  element.SetText(FromUtf8(node.text().get()));
  for (const pugi::xml_attribute& attribute : node.attributes()) {
    element.AddAttrValue(FromUtf8(attribute.name()), FromUtf8(attribute.value()));
  }
  for (const pugi::xml_node& child : node.children()) {
    if (child.type() != pugi::node_element) continue;
    if (!Take(child, level + 1, element.GetChildElements().emplace_back())) return false;
  }
  return true;
}

void Give(const CXmlElement& element, pugi::xml_node parent) {
  pugi::xml_node node = parent.append_child(ToUtf8(element.GetElementName()).c_str());
  for (const auto& [name, value] : element.GetAttributes()) {
    node.append_attribute(ToUtf8(name).c_str()) = ToUtf8(value).c_str();
  }
  if (!element.GetText().empty()) node.text() = ToUtf8(element.GetText()).c_str();
  for (const CXmlElement& child : element.GetChildElements()) Give(child, node);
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
  std::string bytes(stream.GetRemaining(), '\0');
  try {
    stream.Read(std::as_writable_bytes(std::span(bytes)));
  } catch (const Exception&) {
    return false;
  }
  const pugi::xml_encoding encoding = IsUtf16(bytes) ? pugi::encoding_auto : pugi::encoding_utf8;
  if (!IsUtf16(bytes) && IsGbk(bytes)) bytes = ToUtf8(standin::FromGbk(bytes));

  pugi::xml_document document;
  CXmlElement root;
  if (!document.load_buffer_inplace(bytes.data(), bytes.size(), pugi::parse_default, encoding) ||
      !Take(document.document_element(), 1, root)) {
    return false;
  }
  root_ = std::move(root);
  return true;
}

bool CXmlDocument::SaveFile(TextView path) const {
  pugi::xml_document document;
  Give(root_, document);
  std::ostringstream text;
  text << R"(<?xml version="1.0" encoding="UTF-8"?>)" << '\n';
  document.save(text, "  ", pugi::format_indent | pugi::format_no_declaration);
  const win32::FileHandle file = win32::CreateFileW(path, win32::FileAccess::Replace);
  return file && file->Write(std::as_bytes(std::span(text.view()))) && file->Commit();
}

std::string CXmdxElmReader::GetName() const { return standin::ToGbk(element_->GetElementName()); }

CString CXmdxElmReader::GetTextAttr(std::string_view name) const {
  return element_->GetAttrValue(standin::FromGbk(name));
}

double CXmdxElmReader::GetDoubleAttr(std::string_view name) const {
  return CStringToolkit::StrToDouble(GetTextAttr(name));
}

CXmdxDocumentReader::CXmdxDocumentReader(CDataReadStream& stream) {
  if (!document_.LoadStream(stream)) throw Exception(L"the XMDX document is malformed");
}

}  // namespace karbel::access
