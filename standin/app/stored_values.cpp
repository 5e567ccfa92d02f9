#include "app/stored_values.h"

#include <utility>
#include <vector>

#include "host/foundation.h"
#include "host/toolkit.h"

namespace standin {
namespace {

constexpr wchar_t kReferencePrice[] = L"keybillcomprice";
constexpr wchar_t kDivisionTotal[] = L"xmhfHj";

CString TwoPlaces(double value) {
  return CStringToolkit::DblToStr(DataConvert::FloatRound2(value, 2));
}

std::vector<Item*> ItemsOfType(const Table* table, ItemType type) {
  std::vector<Item*> items;
  for (int i = 0; table && i < table->GetCount(); ++i) {
    if (table->GetAt(i)->GetItemType() == type) items.push_back(table->GetAt(i));
  }
  return items;
}

// Totals by division code.
using Divisions = TextMap<double>;

Divisions DivisionsOf(const Table* table) {
  Divisions divisions;
  for (const Item* item : ItemsOfType(table, ItemType::Bill)) {
    divisions[CCommToolkit::GetBillXmHfCode(item->GetCode())] +=
        CStringToolkit::StrToDouble(item->GetTotalPrice());
  }
  return divisions;
}

void StoreShares(const Table* table, const Divisions& divisions, double tableTotal) {
  for (Item* heading : ItemsOfType(table, ItemType::Heading)) {
    const auto found = divisions.find(heading->GetCode());
    if (found == divisions.end() || tableTotal == 0) continue;
    heading->SetField(kDivisionTotal, TwoPlaces(found->second));
    heading->SetField(field::kFeeRatio, TwoPlaces(found->second / tableTotal * 100));
  }
}

void StoreBidderColumns(const CString& bidder, const Table* table, const Table* reference) {
  for (Item* heading : ItemsOfType(table, ItemType::Heading)) {
    const CString& share = heading->GetField(field::kFeeRatio);
    const CString shareKey = Concat(bidder, L".", field::kFeeRatio);
    heading->SetField(shareKey, share);
    heading->SetField(Concat(bidder, L".", kDivisionTotal), heading->GetField(kDivisionTotal));
    const IWorkItem* counterpart =
        reference ? reference->FindItemByKey(heading->GetCode()) : nullptr;
    if (!counterpart) continue;
    heading->SetField(
        L"招标.fee_ratio-" + shareKey,
        TwoPlaces(CStringToolkit::StrToDouble(counterpart->GetField(field::kFeeRatio)) -
                  CStringToolkit::StrToDouble(share)));
  }
}

}  // namespace

void StoreKeyBillPrices(Host& host, TextView tableName) {
  const Table& library = *host.model->GetLibraryByKind(
      Contains(tableName, L"建筑") ? KeyBillLibrary::Building : KeyBillLibrary::Installation);
  for (Item* item :
       ItemsOfType(host.project.GetQuantityMgr(unit_key::kTender, tableName), ItemType::Bill)) {
    if (const IWorkItem* entry = library.FindItemByKey(item->GetKeyBillName())) {
      item->SetField(kReferencePrice, entry->GetField(kReferencePrice));
    }
  }
}

void StoreDivisionShares(Project& project, TextView tableName) {
  const Units& units = project.GetUnitMgr();
  std::vector<std::pair<CString, const Table*>> bids;
  for (int i = 0; i < units.GetCount(); ++i) {
    const Table* table = project.GetQuantityMgr(units.GetAt(i)->GetId(), tableName);
    if (table) bids.emplace_back(units.GetAt(i)->GetName(), table);
  }

  Divisions average;
  double averageTotal = 0;
  const auto bidCount = static_cast<double>(bids.size());
  for (const auto& [bidder, table] : bids) {
    const Divisions divisions = DivisionsOf(table);
    StoreShares(table, divisions, table->GetTotalValue());
    for (const auto& [code, total] : divisions) average[code] += total / bidCount;
    averageTotal += table->GetTotalValue() / bidCount;
  }
  StoreShares(project.GetQuantityMgr(unit_key::kTender, tableName), average, averageTotal);

  const Unit* named = units.FindUnitByName(
      project.GetPrjInfo().GetValue(ePrjInfoEnumToText(ePrjInfoEnum::DivisionReference)));
  const Table* reference =
      project.GetQuantityMgr(named ? named->GetId() : unit_key::kTender, tableName);
  for (const auto& [bidder, table] : bids) StoreBidderColumns(bidder, table, reference);
}

}  // namespace standin
