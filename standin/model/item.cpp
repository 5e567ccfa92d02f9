#include "model/item.h"

#include <algorithm>

#include "host/spelling.h"
#include "model/table.h"

namespace standin {
namespace {

ResultKind KindOfMark(TextView checkType) {
  const bool isCheck = checkType == eQuanCheckTypeToText(eQuanCheckType::Field) ||
                       checkType == eQuanCheckTypeToText(eQuanCheckType::PriceLogic);
  return isCheck ? ResultKind::Check : ResultKind::Comparison;
}

}  // namespace

Item::Slot Item::SlotOf(TextView name) {
  static constexpr TextView kNames[kSlots] = {
      field::kOrder, field::kCode,   field::kName,     field::kCharacter,
      field::kUnit,  field::kAmount, field::kComPrice, field::kTotalPrice,
  };
  // Length and first letter tell the names apart, so at most one is compared in full.
  const auto isIt = [name](TextView known) {
    return known.size() == name.size() && known.front() == name.front() && known == name;
  };
  return static_cast<Slot>(std::ranges::find_if(kNames, isIt) - std::begin(kNames));
}

const CString& Item::GetField(TextView name) const {
  if (const Slot slot = SlotOf(name); slot != kSlots) return common_[slot];
  for (const auto& [otherName, text] : others_) {
    if (otherName == name) return text;
  }
  static const CString kNoText;
  return kNoText;
}

CString& Item::FieldFor(TextView name) {
  if (const Slot slot = SlotOf(name); slot != kSlots) return common_[slot];
  for (auto& [otherName, text] : others_) {
    if (otherName == name) return text;
  }
  return others_.emplace_front(table_->KeepFieldName(name), CString()).second;
}

void Item::SetField(TextView name, CString text) {
  if (text.empty() && GetField(name).empty()) return;
  table_->FieldChanged(name);
  FieldFor(name) = std::move(text);
}

CString Item::GetKey(ItemKey key) const {
  return key == ItemKey::Match ? MatchKey() : Concat(GetCode(), kKeySeparator, GetName());
}

CString Item::MatchKey() const {
  if (GetDataKind() == TableKind::Material &&
      !(GetMaterialCode().empty() && GetMaterialName().empty())) {
    // As the plug-in spells them, so that the rows that it takes for one material share a key.
    return Concat(FoldedSpelling(GetMaterialCode()), kKeySeparator,
                  FoldedSpelling(GetMaterialName()));
  }
  const CString& key = !GetCode().empty() ? GetCode() : !GetName().empty() ? GetName() : GetOrder();
  if (!IsSubtotalRow(*this)) return key;
  const IItem* heading = table_->GetAt(table_->IndexOf(*this));
  return heading ? key + heading->GetCode() : key;
}

void Item::SetItemType(ItemType type) {
  if (std::exchange(type_, type) != type) table_->StructureChanged();
}

TableKind Item::GetDataKind() const { return table_->GetTableKind(); }

IQuantityMgr& Item::GetQuantityMgr() const { return *table_; }

Item::Findings& Item::EnsureFindings() {
  if (!findings_) findings_ = std::make_unique<Findings>();
  return *findings_;
}

void Item::SetError(TextView checkType, TextView key) {
  if (!HasError(checkType, key))
    EnsureFindings().marks.push_back({CString(checkType), CString(key)});
}

bool Item::HasError(TextView checkType, TextView key) const {
  return findings_ && std::ranges::any_of(findings_->marks, [&](const Mark& mark) {
           return mark.checkType == checkType && mark.key == key;
         });
}

CTextArray Item::GetErrorKeys() const {
  CTextArray keys;
  if (!findings_) return keys;
  for (const Mark& mark : findings_->marks) keys.push_back(mark.key);
  return keys;
}

void Item::SetErrorNote(TextView key, TextView name, TextView value) {
  EnsureFindings().notes[{CString(key), CString(name)}] = value;
}

CString Item::GetErrorNote(TextView key, TextView name) const {
  if (!findings_) return {};
  const auto found = findings_->notes.find({CString(key), CString(name)});
  return found == findings_->notes.end() ? CString() : found->second;
}

void Item::DropMarks(ResultKind kind) {
  if (!findings_) return;
  std::erase_if(findings_->marks,
                [kind](const Mark& mark) { return KindOfMark(mark.checkType) == kind; });
  const CTextArray remaining = GetErrorKeys();
  std::erase_if(findings_->notes,
                [&](const auto& note) { return remaining.Find(note.first.first) < 0; });
}

}  // namespace standin
