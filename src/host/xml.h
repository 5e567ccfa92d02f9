// XML and XMDX documents, in UTF-8, UTF-16 or GBK. A document nested deeper than 256 levels, or
// with more than 250,000 tags and attributes, is malformed. No entity from outside is expanded.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/streams.h"
#include "host/text.h"

namespace karbel::access {

class CXmlElement {
 public:
  using Attribute = std::pair<CString, CString>;

  const CString& GetElementName() const { return name_; }
  void SetElementName(TextView name) { name_ = name; }

  // Empty for a missing attribute.
  CString GetAttrValue(TextView name) const;
  void AddAttrValue(TextView name, TextView value) { attributes_.emplace_back(name, value); }
  const std::vector<Attribute>& GetAttributes() const { return attributes_; }

  // The text that stands directly inside the element.
  const CString& GetText() const { return text_; }
  void SetText(TextView text) { text_ = text; }

  // In document order.
  const std::vector<CXmlElement>& GetChildElements() const { return children_; }
  std::vector<CXmlElement>& GetChildElements() { return children_; }

 private:
  CString name_;
  CString text_;
  std::vector<Attribute> attributes_;
  std::vector<CXmlElement> children_;
};

class CXmlDocument {
 public:
  // False when the input is missing or malformed; the root is then empty.
  [[nodiscard]] bool LoadFile(TextView path);
  [[nodiscard]] bool LoadStream(CDataReadStream& stream);
  // Replaces the file as a whole, in UTF-8.
  [[nodiscard]] bool SaveFile(TextView path) const;

  const CXmlElement& GetElementRoot() const { return root_; }
  CXmlElement& GetElementRoot() { return root_; }

 private:
  CXmlElement root_;
};

// One element of an XMDX document, valid while its CXmdxDocumentReader lives. Element and attribute
// names are GBK bytes. A missing attribute reads as the empty text, or as 0.
class CXmdxElmReader {
 public:
  explicit CXmdxElmReader(const CXmlElement& element) : element_(&element) {}

  std::string GetName() const;
  CString GetTextAttr(std::string_view name) const;
  double GetDoubleAttr(std::string_view name) const;

 private:
  friend class CXmdxElmFind;
  const CXmlElement* element_;
};

// Visits an element's children in order:
//   for (CXmdxElmFind find(parent); find.FindNext();) Read(find.DetachReader());
class CXmdxElmFind {
 public:
  explicit CXmdxElmFind(CXmdxElmReader parent) : children_(&parent.element_->GetChildElements()) {}

  bool FindNext() { return ++visited_ <= children_->size(); }
  CXmdxElmReader DetachReader() const { return CXmdxElmReader(children_->at(visited_ - 1)); }

 private:
  const std::vector<CXmlElement>* children_;
  std::size_t visited_ = 0;
};

class CXmdxDocumentReader {
 public:
  // Reads the whole stream. Throws karbel::Exception when the document is malformed.
  explicit CXmdxDocumentReader(CDataReadStream& stream);

  CXmdxElmReader rootNode() const { return CXmdxElmReader(document_.GetElementRoot()); }

 private:
  CXmlDocument document_;
};

}  // namespace karbel::access
