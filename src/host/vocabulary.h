// The host numbers everything, and stores the numbers as texts. Here each number gets its name.
// Every number has its own non-empty text, and an unknown text converts to 0. An unset value
// therefore converts to 0 without being the text of 0: compare texts where that matters.
#pragma once

#include "host/text.h"

// Keys of a project's or a unit's information.
enum class ePrjInfoEnum {
  ProjectName = 2,
  CompiledBy = 4,
  Style = 6,
  TenderStatus = 7,
  BidStatus = 8,
  UnitId = 15,
  Year = 17,
  PricingMode = 24,
  Phase = 25,
  DataType = 32,
  RenovationDataType = 33,
  UnitDifferences = 40,
  CodeOrder = 45,
  BidderCompareStatus = 47,
  CompareReference = 49,
  UnitSummaryResult = 50,
  UnitLogicResult = 51,
  LimitLogicResult = 52,
  UnitMismatches = 66,
  UnitNewItems = 67,
  UnitLackingItems = 68,
  LimitMismatches = 69,
  LimitNewItems = 70,
  LimitLackingItems = 71,
  LimitLogicErrors = 72,
  UnitLogicErrors = 73,
  LimitSummaryStatus = 74,
  LimitItemFailures = 75,
  LimitUnpricedItems = 76,
  LimitItemsWithoutAmount = 77,
  UnitErrors = 78,
  UnitWarnings = 79,
  TenderErrors = 80,
  TenderWarnings = 81,
  LimitStatus = 82,
  ReasonBaseline = 88,
  UnbalancedBaseline = 89,
  FeeRatioTolerance = 90,
  UnitPriceTolerance = 91,
  KeyBillTolerance = 92,
  SamePriceTolerance = 93,
  DivisionReference = 104,
  DivisionDifferenceThreshold = 107,
  DivisionShareThreshold = 108,
  SamePriceBaseline = 111,
  RuleQualifierA = 124,
  RuleQualifierB = 125,
  IndustryNetworkType = 126,
};

// Keys of the program information. ProgramType is kept in the project's information too.
enum class eProgramEnum { ProgramId = 1, Voltage = 12, SamePriceThreshold = 21, ProgramType = 24 };

enum class ePrjPhaseType { Unknown = 0, Tender = 1, Bid = 2, Evaluation = 3 };

// The installed product's edition and a project's style have no names of their own;
// regional_rules.h names what each does.
enum class eProviceSoft : int {};
enum class bpBillPrjStyleEnum : int {};
using Edition = eProviceSoft;
using Style = bpBillPrjStyleEnum;

// The status of the tender file, and of the comparison of all bidders with it.
enum class eZbFileStatus {
  Unchecked = 0,
  Passed = 1,
  Failed = 2,
  Exempt = 4,
  NoDifferences = 5,
  Differences = 6,
};

// The status of a bid file.
enum class eTbFileStatus {
  Unchecked = 0,
  CheckFailed = 1,
  CheckPassed = 2,
  ComparePassed = 3,
  CompareFailed = 4,
};

// The status of the price-limit file.
enum class eXjFileStatus { Unchecked = 0, Passed = 4, Failed = 5 };

enum class eLogicCheckResult { Unchecked = 0, Passed = 1, Failed = 2 };

// What a mark on an item came from.
enum class eQuanCheckType {
  Field = 0,
  Compare = 1,
  PriceLogic = 2,
  OwnerMaterial = 7,
  SamePrice = 8
};

// The parts of the works. The text of each is the name of its bill table.
enum class eProjectItemType { Building = 1, Installation = 2, Undivided = 3, Dismantling = 4 };

enum class ePriceModeEnum { Composite = 0, FullCost = 1 };

// The pricing rules that a distribution-network project's data follows.
enum class ePwDataTypeEnum { Earlier = 0, Rules2017 = 1 };

// A project's program type.
enum class eBaoPrjTypeEnum {
  None = 0,
  MainGrid = 1,
  BillPriced = 2,
  IndustryNetwork = 3,
  QinghaiRenovation = 5,
  QinghaiOverhaul = 6,
  GridRenovation = 7,
  GridOverhaul = 8,
  NetworkRenovation = 9,
  NetworkOverhaul = 10,
};

// Each text ends in that of kIndustryNetworkStyle.
enum class eHyPwTypeEnum { Rules2020 = 1, Rules2018 = 2 };

enum class eJGDataTypeEnum { Qinghai = 2 };

enum class eZPwType { None = 0, Industry = 3 };

// Tables that the user brings in from a spreadsheet. The text is their unit key.
enum class eExcelType { PriceRange = 1 };

CString ePrjInfoEnumToText(ePrjInfoEnum key);
CString eProgramEnumToText(eProgramEnum key);
CString ePrjPhaseTypeToText(ePrjPhaseType phase);
CString eProviceSoftToText(Edition edition);
CString bpBillPrjStyleEnumToText(Style style);
CString eZbFileStatusToText(eZbFileStatus status);
CString eTbFileStatusToText(eTbFileStatus status);
CString eXjFileStatusToText(eXjFileStatus status);
CString eLogicCheckResultToText(eLogicCheckResult result);
CString eQuanCheckTypeToText(eQuanCheckType type);
CString eProjectItemTypeToText(eProjectItemType part);
CString ePriceModeEnumToText(ePriceModeEnum mode);
CString ePwDataTypeEnumToText(ePwDataTypeEnum type);
CString eBaoPrjTypeEnumToText(eBaoPrjTypeEnum type);
CString eHyPwTypeEnumToText(eHyPwTypeEnum type);
CString eJGDataTypeEnumToText(eJGDataTypeEnum type);
CString eZPwTypeToText(eZPwType type);
CString eExcelTypeToText(eExcelType type);

ePrjPhaseType TextToePrjPhaseType(TextView text);
Edition TextToeProviceSoft(TextView text);
Style TextTobpBillPrjStyleEnum(TextView text);
eZbFileStatus TextToeZbFileStatus(TextView text);
eXjFileStatus TextToeXjFileStatus(TextView text);
ePwDataTypeEnum TextToePwDataTypeEnum(TextView text);
eBaoPrjTypeEnum TextToeBaoPrjTypeEnum(TextView text);
