// Everything that an edition of the product, a grid province or a project style does differently.
// Nothing outside this file compares their numbers.
#pragma once

#include <algorithm>
#include <initializer_list>

#include "host/text.h"
#include "host/vocabulary.h"

constexpr bool IsOneOf(Edition edition, std::initializer_list<int> numbers) {
  return std::ranges::find(numbers, static_cast<int>(edition)) != numbers.end();
}

constexpr bool IsOneOf(Style style, std::initializer_list<int> numbers) {
  return std::ranges::find(numbers, static_cast<int>(style)) != numbers.end();
}

// Styles.

inline constexpr Style kGeneralLineStyle{7};  // Stands in for kCableLineStyle.
inline constexpr Style kCableLineStyle{8};
inline constexpr Style kNetworkStyle{9};
inline constexpr Style kIndustryNetworkStyle{11};

constexpr bool IsRenovation(Style s) { return IsOneOf(s, {12, 13, 14}); }
constexpr bool IsLineWorks(Style s) { return IsOneOf(s, {17, 19}); }
constexpr bool IsStationWorks(Style s) { return IsOneOf(s, {15, 16, 18}); }
constexpr bool IsDistributionNetwork(Style s) { return IsOneOf(s, {9, 11}); }
constexpr bool UsesLineMaterialLibrary(Style s) { return IsOneOf(s, {5, 6, 7}); }
constexpr bool AllowsShortHeadingCodes(Style s) { return !IsOneOf(s, {1, 2, 3, 4}); }
constexpr bool HasShortDismantlingTableName(Style s) { return IsOneOf(s, {9, 10}); }

// The project type that a full-cost file must name; empty where any will do.
constexpr TextView FullCostDivisionOf(Style s) {
  if (IsOneOf(s, {19})) return L"架空输电线路工程";
  if (IsOneOf(s, {17})) return L"通信线路工程";
  if (IsOneOf(s, {15, 16})) return L"变电站工程";
  if (IsOneOf(s, {18})) return L"通信站工程";
  return {};
}

// Importing.

constexpr bool AcceptsBidAsTender(Edition e) { return IsOneOf(e, {24}); }
constexpr bool AcceptsFilesOfAnyRegion(Edition e) { return IsOneOf(e, {24}); }
constexpr bool EvaluatesBidFilesOnly(Edition e) { return IsOneOf(e, {24}); }
constexpr bool TakesStyleFromFile(Edition e) { return IsOneOf(e, {24}); }
constexpr bool RenamesCompositionReport(Edition e) { return IsOneOf(e, {24}); }
constexpr bool AllowsBatchImport(Edition e) { return IsOneOf(e, {5}); }
constexpr bool RequiresFullCostPricing(Edition e) { return IsOneOf(e, {15}); }
constexpr bool UnpacksKeyReportsOnly(Edition e) { return IsOneOf(e, {15}); }
constexpr bool ImportsBillsToThreePlaces(Edition e) { return IsOneOf(e, {11}); }
constexpr bool ImportsToSixPlaces(Edition e, Style s) {
  return IsOneOf(e, {10}) && IsOneOf(s, {6});
}

// The project analysis. The first three go by the grid province, which is numbered like an edition.

constexpr bool ChecksTenderInEveryPhase(Edition province) { return IsOneOf(province, {1}); }
constexpr bool MarksOwnerSuppliedItems(Edition province) { return IsOneOf(province, {7}); }
constexpr bool MatchesBillLibraries(Edition province) { return IsOneOf(province, {15}); }
constexpr bool PassesEveryBidCheck(Edition e) { return IsOneOf(e, {15}); }
constexpr bool ListsRepeatsInEvaluation(Edition e) { return IsOneOf(e, {15}); }
constexpr bool KeepsTenderCodes(Edition e) { return IsOneOf(e, {7, 8, 12, 25}); }
constexpr bool KeepsDismantlingCodes(Edition e) { return IsOneOf(e, {15}); }
constexpr bool HasTwoDigitRunningNumbers(Edition e) { return IsOneOf(e, {10}); }

// Checking and comparing bill tables.

constexpr bool RepeatsMaterialsAcrossSections(Edition e) { return IsOneOf(e, {10, 15}); }
constexpr bool RepeatsMaterialsAcrossGroups(Edition e) { return IsOneOf(e, {1, 16, 25}); }
constexpr bool MergesOwnerMaterials(Edition e) { return !IsOneOf(e, {10, 15}); }
constexpr bool AllowsBidderAddedMeasures(Edition e) { return IsOneOf(e, {22, 23}); }
constexpr bool MatchesEstimatesByMaterial(Edition e) { return IsOneOf(e, {16}); }
constexpr bool IgnoresMarkersOnMeasures(Edition e) { return IsOneOf(e, {16}); }
constexpr bool IgnoresMarkersOnResources(Edition e) { return IsOneOf(e, {18, 20}); }
constexpr bool AddsMainMaterialFees(Edition e, Style s) {
  return s == kIndustryNetworkStyle || (s == kNetworkStyle && IsOneOf(e, {7, 24}));
}

// Checking and comparing fee and summary tables.

constexpr bool ChecksSummariesByItem(Edition e) { return IsOneOf(e, {15}); }
constexpr bool ChecksSummaryAgainstTables(Edition e) { return IsOneOf(e, {15}); }
constexpr bool HasUndividedBidSummary(Edition e) { return IsOneOf(e, {16, 25}); }
constexpr bool ChecksOtherItemsAsSummary(Edition e) { return IsOneOf(e, {16, 25}); }
constexpr bool UnifiesTaxNames(Edition e) { return IsOneOf(e, {16, 25}); }
constexpr bool ChecksEveryTaxItemByRow(Edition e) { return IsOneOf(e, {14}); }
constexpr bool RequiresNumericRates(Edition e) { return IsOneOf(e, {7}); }
constexpr bool HasUndividedOtherItems(Edition e) { return IsOneOf(e, {0, 19}); }
constexpr bool ComparesOtherItemsByBlock(Edition e) { return IsOneOf(e, {1}); }
constexpr bool ComparesAllOtherItemsByName(Edition e) { return IsOneOf(e, {15}); }
constexpr bool AllowsBidderAddedOtherItems(Edition e) { return IsOneOf(e, {20}); }
constexpr bool FindsLackingOtherItemsInBids(Edition e) { return IsOneOf(e, {16, 25}); }
constexpr bool SkipsProvisionalSumsInBids(Edition e) { return IsOneOf(e, {16, 20, 25}); }
constexpr bool KeepsResultsPerDisplayText(Edition e) { return IsOneOf(e, {24}); }
constexpr bool ComparesEmptyFeeValues(Edition e) { return IsOneOf(e, {24}); }

// Comparing units.

constexpr bool UsesEvaluationRelations(Edition e) { return IsOneOf(e, {14}); }
constexpr bool SkipsSummaryComparisonInBids(Edition e) { return IsOneOf(e, {16, 25}); }
constexpr bool RecordsCompareWarnings(Edition e) { return IsOneOf(e, {24}); }
constexpr bool HandsLimitToStartPage(Edition e) { return IsOneOf(e, {15}); }

// Views.

constexpr bool ColoursAgainstPriceLimit(Edition e) { return IsOneOf(e, {14}); }
constexpr bool LeavesBidderPurchasesUnmarked(Edition e) { return IsOneOf(e, {20}); }
constexpr bool HidesIndustryNetworkMeasures(Edition e) { return IsOneOf(e, {7}); }
constexpr bool ShowsBidSummaryAlone(Edition e) { return IsOneOf(e, {7, 16, 20, 25}); }
constexpr bool ShowsStatutoryFeesAsCheck(Edition e) { return IsOneOf(e, {16, 25}); }
constexpr bool ShowsRepeatedFeeDifferences(Edition e) { return IsOneOf(e, {24}); }

// Rules that go by the edition's text.

constexpr bool ChecksIndustryNetworkType(TextView edition) {
  return Contains(edition, L"Norvel青海");
}
constexpr bool ChecksCompositionRowsAsItems(TextView edition) { return edition == L"Norvel上海"; }
constexpr bool AllowsShortMeasureCodes(TextView edition) { return edition == L"Norvel河南"; }
constexpr bool NormalisesRates(TextView edition) { return !Contains(edition, L"江苏"); }
