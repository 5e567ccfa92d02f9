/*
 * Translates the keys of the compare items into field rules once, then applies them to each pair
 * of rows. A rule joins a key to the getter that reads the field and the test that decides
 * agreement. Differences are marked on the checked row and summed as findings, while the
 * same-price key has no rule and only sets a mark.
 */
#include "checks/compare/field_comparison.h"

#include <algorithm>
#include <cmath>

#include "frame/item_compare_helper.h"
#include "frame/numbers.h"
#include "frame/rows.h"
#include "frame/settings.h"
#include "host/names.h"

namespace zentrix {
namespace {

constexpr TextView kSamePriceKey = L"same_Comprice";

bool IsSameText(TextView a, TextView b) { return a == b; }

bool IsSameQuantity(TextView a, TextView b) {
  // Equal texts agree before any number is read, which also covers texts that are not numbers.
  return a == b || CItemCompareHelper::IsNumTextEqual(a, b, 0);
}

bool IsWithinOneYuan(TextView a, TextView b) {
  return a == b || CItemCompareHelper::IsNumTextEqual(a, b, 1);
}

// Four places of a sum in ten-thousands are whole yuan, and the two sides may be one yuan apart.
bool IsSameSumInYuan(TextView inTenThousands, TextView inYuan) {
  constexpr double kYuanPerUnit = 10000;
  constexpr int kPlaces = 4;
  const double distance =
      std::abs(DataConvert::FloatRound(ToNumber(inTenThousands), kPlaces) -
               DataConvert::FloatRound(ToNumber(inYuan) / kYuanPerUnit, kPlaces));
  // A reference of 1.2346 against 12345 yuan compares 1.2346 with 1.2345 and agrees. The second
  // test catches a distance that binary rounding has left just above 0.0001.
  return distance <= 1 / kYuanPerUnit ||
         DataConvert::FloatEqual(distance, 1 / kYuanPerUnit, kPlaces);
}

constexpr FieldRule kFieldRules[] = {
    {check_key::kName, &IWorkItem::GetName, CItemCompareHelper::IsSameName},
    {check_key::kCharacter, &IWorkItem::GetCharacter, CItemCompareHelper::IsSameCharacter},
    {check_key::kAmount, &IWorkItem::GetAmount, IsSameQuantity},
    {check_key::kUnit, &IWorkItem::GetUnit, CItemCompareHelper::IsSameUnit},
    {check_key::kAvePrice, &IWorkItem::GetAvePrice, IsWithinOneYuan},
    {check_key::kTotalPrice, &IWorkItem::GetTotalPrice, IsSameText},
    {check_key::kContent, &IWorkItem::GetPrjContent, IsSameText},
    {L"cmp_comprice", &IWorkItem::GetComPrice, IsSameText},
    {L"cmp_HSaveprice", &IWorkItem::GetHSAvePrice, IsWithinOneYuan},
};

// The reference is passed first, so it is the side in ten-thousands.
constexpr FieldRule kRenovationTotalRule = {check_key::kTotalPrice, &IWorkItem::GetTotalPrice,
                                            IsSameSumInYuan};

const FieldRule* FindFieldRule(TextView key, TextView referenceTableName) {
  // This must precede the search, because the general rule has the same key and would compare the
  // sums as text.
  if (key == kRenovationTotalRule.key && referenceTableName == table_name::kRenovationOtherCosts) {
    return &kRenovationTotalRule;
  }
  const auto found = std::ranges::find(kFieldRules, key, &FieldRule::key);
  return found == std::end(kFieldRules) ? nullptr : found;
}

double SamePricePercentOf(IProject* project) {
  // The sign of the setting is ignored: -5 works as 5.
  return project ? std::abs(ToNumber(ProgramInfo(*project, eProgramEnum::SamePriceThreshold))) : 0;
}

bool HasSamePrice(const IWorkItem& reference, const IWorkItem& checked, double percent) {
  constexpr double kOneFen = 0.01;
  const double price = ToNumber(reference.GetComPrice());
  const double distance = DecimalDistance(price, ToNumber(checked.GetComPrice()));
  // Prices of 200 and 190 differ by 5 percent of the reference. A reference price of zero or less
  // cannot serve as divisor, so there the prices must lie less than 0.01 apart.
  return price > 0 ? IsAtMost(distance / price * 100, percent) : IsBelow(distance, kOneFen);
}

}  // namespace

FieldComparison::FieldComparison(std::span<const tagLOGICITEMCFG> items,
                                 TextView referenceTableName, IProject* project) {
  for (const tagLOGICITEMCFG& item : items) {
    // One item may list several keys separated by commas; each becomes an entry of its own with
    // the item's tolerance.
    for (const CString& key : SplitWords(item.key, L',')) {
      const FieldRule* rule = FindFieldRule(key, referenceTableName);
      if (key == kSamePriceKey) samePricePercent_ = SamePricePercentOf(project);
      if (rule || key == kSamePriceKey) items_.push_back({rule, item.tolerated});
    }
  }
}

Findings FieldComparison::CompareRowFields(const IWorkItem& reference, IWorkItem& checked) const {
  Findings findings;
  for (const auto& [rule, tolerated] : items_) {
    // A null rule stands for the same-price key and must be handled before the rule is used.
    if (!rule) {
      if (HasSamePrice(reference, checked, samePricePercent_)) {
        Mark(checked, eQuanCheckType::SamePrice, kSamePriceKey);
      }
    } else if (!rule->agrees((reference.*rule->read)(), (checked.*rule->read)())) {
      Mark(checked, eQuanCheckType::Compare, rule->key);
      // A tolerated difference still counts. Two differing fields, one of them tolerated, give 2
      // differences and a failed result.
      findings += Findings::Of(1, tolerated);
    }
  }
  return findings;
}

}  // namespace zentrix
