#include "host/vocabulary.h"

#include <algorithm>
#include <vector>

#include "host/foundation.h"
#include "host/names.h"
#include "host/regional_rules.h"

namespace {

// The texts of an enumeration. A number that is not listed is called by the stem and the number.
template <class Enum>
struct Texts {
  struct Name {
    Enum value;
    TextView text;
  };

  TextView stem;
  std::vector<Name> names;

  CString TextOf(Enum value) const {
    const auto name = std::ranges::find(names, value, &Name::value);
    if (name != names.end()) return CString(name->text);
    return Concat(stem, CStringToolkit::IntToStr(static_cast<int>(value)));
  }

  Enum ValueOf(TextView text) const {
    const auto name = std::ranges::find(names, text, &Name::text);
    if (name != names.end()) return name->value;
    if (!text.starts_with(stem)) return Enum{};
    const Enum unlisted{CStringToolkit::StrToIntW(text.substr(stem.size()))};
    return TextOf(unlisted) == text ? unlisted : Enum{};
  }
};

const Texts<ePrjInfoEnum> kInfoKeys = {
    L"工程信息",
    {{ePrjInfoEnum::ProjectName, L"工程名称"},
     {ePrjInfoEnum::CompiledBy, L"编制单位"},
     {ePrjInfoEnum::Style, L"工程类型"},
     {ePrjInfoEnum::TenderStatus, L"招标文件状态"},
     {ePrjInfoEnum::BidStatus, L"投标文件状态"},
     {ePrjInfoEnum::UnitId, L"单位标识"},
     {ePrjInfoEnum::Year, L"编制年份"},
     {ePrjInfoEnum::PricingMode, L"组价方式"},
     {ePrjInfoEnum::Phase, L"工程阶段"},
     {ePrjInfoEnum::DataType, L"配网数据类型"},
     {ePrjInfoEnum::RenovationDataType, L"技改数据类型"},
     {ePrjInfoEnum::UnitDifferences, L"单位差异数"},
     {ePrjInfoEnum::CodeOrder, L"编码顺序"},
     {ePrjInfoEnum::BidderCompareStatus, L"清单对比状态"},
     {ePrjInfoEnum::CompareReference, L"对比基准"},
     {ePrjInfoEnum::UnitSummaryResult, L"单位汇总校验结果"},
     {ePrjInfoEnum::UnitLogicResult, L"单位逻辑校验结果"},
     {ePrjInfoEnum::LimitLogicResult, L"限价逻辑校验结果"},
     {ePrjInfoEnum::UnitMismatches, L"单位错项数"},
     {ePrjInfoEnum::UnitNewItems, L"单位增项数"},
     {ePrjInfoEnum::UnitLackingItems, L"单位缺项数"},
     {ePrjInfoEnum::LimitMismatches, L"限价错项数"},
     {ePrjInfoEnum::LimitNewItems, L"限价增项数"},
     {ePrjInfoEnum::LimitLackingItems, L"限价缺项数"},
     {ePrjInfoEnum::LimitLogicErrors, L"限价逻辑错误数"},
     {ePrjInfoEnum::UnitLogicErrors, L"单位逻辑错误数"},
     {ePrjInfoEnum::LimitSummaryStatus, L"限价汇总校验状态"},
     {ePrjInfoEnum::LimitItemFailures, L"限价未通过项数"},
     {ePrjInfoEnum::LimitUnpricedItems, L"限价未组价项数"},
     {ePrjInfoEnum::LimitItemsWithoutAmount, L"限价无工程量项数"},
     {ePrjInfoEnum::UnitErrors, L"单位错误数"},
     {ePrjInfoEnum::UnitWarnings, L"单位警告数"},
     {ePrjInfoEnum::TenderErrors, L"招标错误数"},
     {ePrjInfoEnum::TenderWarnings, L"招标警告数"},
     {ePrjInfoEnum::LimitStatus, L"限价文件状态"},
     {ePrjInfoEnum::ReasonBaseline, L"合理性分析基准"},
     {ePrjInfoEnum::UnbalancedBaseline, L"不平衡分析基准"},
     {ePrjInfoEnum::FeeRatioTolerance, L"费用占比允许偏差"},
     {ePrjInfoEnum::UnitPriceTolerance, L"单价允许偏差"},
     {ePrjInfoEnum::KeyBillTolerance, L"重点清单允许偏差"},
     {ePrjInfoEnum::SamePriceTolerance, L"同价允许偏差"},
     {ePrjInfoEnum::DivisionReference, L"项目划分基准"},
     {ePrjInfoEnum::DivisionDifferenceThreshold, L"项目划分偏差阈值"},
     {ePrjInfoEnum::DivisionShareThreshold, L"项目划分占比阈值"},
     {ePrjInfoEnum::SamePriceBaseline, L"同价分析基准"},
     {ePrjInfoEnum::RuleQualifierA, L"规则限定一"},
     {ePrjInfoEnum::RuleQualifierB, L"规则限定二"},
     {ePrjInfoEnum::IndustryNetworkType, L"行业配网类型"}}};

const Texts<eProgramEnum> kProgramKeys = {L"项目信息",
                                          {{eProgramEnum::ProgramId, L"项目标识"},
                                           {eProgramEnum::Voltage, L"电压等级"},
                                           {eProgramEnum::SamePriceThreshold, L"同价阈值"},
                                           {eProgramEnum::ProgramType, L"项目类别"}}};

const Texts<ePrjPhaseType> kPhases = {L"阶段",
                                      {{ePrjPhaseType::Tender, L"招标"},
                                       {ePrjPhaseType::Bid, L"投标"},
                                       {ePrjPhaseType::Evaluation, L"评标"}}};

const Texts<Edition> kEditions = {
    L"Norvel",
    {{Edition{0}, L"Norvel全国"},  {Edition{1}, L"Norvel北京"},  {Edition{2}, L"Norvel上海"},
     {Edition{3}, L"Norvel江苏"},  {Edition{4}, L"Norvel河南"},  {Edition{5}, L"Norvel青海"},
     {Edition{6}, L"Norvel天津"},  {Edition{7}, L"Norvel河北"},  {Edition{8}, L"Norvel山西"},
     {Edition{9}, L"Norvel山东"},  {Edition{10}, L"Norvel浙江"}, {Edition{11}, L"Norvel安徽"},
     {Edition{12}, L"Norvel福建"}, {Edition{13}, L"Norvel湖北"}, {Edition{14}, L"Norvel湖南"},
     {Edition{15}, L"Norvel江西"}, {Edition{16}, L"Norvel四川"}, {Edition{17}, L"Norvel重庆"},
     {Edition{18}, L"Norvel辽宁"}, {Edition{19}, L"Norvel吉林"}, {Edition{20}, L"Norvel黑龙江"},
     {Edition{21}, L"Norvel陕西"}, {Edition{22}, L"Norvel甘肃"}, {Edition{23}, L"Norvel宁夏"},
     {Edition{24}, L"Norvel新疆"}, {Edition{25}, L"Norvel西藏"}}};

const Texts<Style> kStyles = {L"工程类型",
                              {{Style{1}, L"变电土建工程"},
                               {Style{2}, L"变电安装工程"},
                               {Style{3}, L"系统通信工程"},
                               {Style{4}, L"光缆接续工程"},
                               {Style{5}, L"线路工程"},
                               {Style{6}, L"架空线路工程"},
                               {Style{7}, L"输电线路工程"},
                               {Style{8}, L"电缆线路工程"},
                               {Style{9}, L"配网工程"},
                               {Style{10}, L"农网工程"},
                               {Style{11}, L"行业配网工程"},
                               {Style{12}, L"变电技改工程"},
                               {Style{13}, L"线路技改工程"},
                               {Style{14}, L"通信技改工程"},
                               {Style{15}, L"换流站工程"},
                               {Style{16}, L"变电站工程"},
                               {Style{17}, L"通信线路工程"},
                               {Style{18}, L"通信站工程"},
                               {Style{19}, L"架空输电线路工程"}}};

const Texts<eZbFileStatus> kTenderStatuses = {L"招标状态",
                                              {{eZbFileStatus::Unchecked, L"未校验"},
                                               {eZbFileStatus::Passed, L"校验通过"},
                                               {eZbFileStatus::Failed, L"校验未通过"},
                                               {eZbFileStatus::Exempt, L"免于校验"},
                                               {eZbFileStatus::NoDifferences, L"无差异"},
                                               {eZbFileStatus::Differences, L"有差异"}}};

const Texts<eTbFileStatus> kBidStatuses = {L"投标状态",
                                           {{eTbFileStatus::Unchecked, L"未校验"},
                                            {eTbFileStatus::CheckFailed, L"校验未通过"},
                                            {eTbFileStatus::CheckPassed, L"校验通过"},
                                            {eTbFileStatus::ComparePassed, L"对比通过"},
                                            {eTbFileStatus::CompareFailed, L"对比未通过"}}};

const Texts<eXjFileStatus> kLimitStatuses = {L"限价状态",
                                             {{eXjFileStatus::Unchecked, L"未校验"},
                                              {eXjFileStatus::Passed, L"校验通过"},
                                              {eXjFileStatus::Failed, L"校验未通过"}}};

const Texts<eLogicCheckResult> kLogicResults = {L"逻辑校验结果",
                                                {{eLogicCheckResult::Unchecked, L"未校验"},
                                                 {eLogicCheckResult::Passed, L"通过"},
                                                 {eLogicCheckResult::Failed, L"不通过"}}};

const Texts<eQuanCheckType> kCheckTypes = {L"校验类型",
                                           {{eQuanCheckType::Field, L"校验"},
                                            {eQuanCheckType::Compare, L"对比"},
                                            {eQuanCheckType::PriceLogic, L"逻辑"},
                                            {eQuanCheckType::OwnerMaterial, L"甲供"},
                                            {eQuanCheckType::SamePrice, L"同价"}}};

const Texts<eProjectItemType> kParts = {
    L"清单",
    {{eProjectItemType::Building, table_name::kBuildingBill},
     {eProjectItemType::Installation, table_name::kInstallationBill},
     {eProjectItemType::Undivided, table_name::kBill},
     {eProjectItemType::Dismantling, L"拆除分部分项工程量清单"}}};

const Texts<ePriceModeEnum> kPricingModes = {
    L"组价方式",
    {{ePriceModeEnum::Composite, L"综合单价"}, {ePriceModeEnum::FullCost, L"全费用综合单价"}}};

const Texts<ePwDataTypeEnum> kNetworkDataTypes = {
    L"配网数据类型",
    {{ePwDataTypeEnum::Earlier, L"早期配网"}, {ePwDataTypeEnum::Rules2017, L"2017配网"}}};

const Texts<eBaoPrjTypeEnum> kProgramTypes = {
    L"项目类别",
    {{eBaoPrjTypeEnum::MainGrid, L"主网工程"},
     {eBaoPrjTypeEnum::BillPriced, L"清单计价工程"},
     {eBaoPrjTypeEnum::IndustryNetwork, L"行业配网"},
     {eBaoPrjTypeEnum::QinghaiRenovation, L"青海技改工程"},
     {eBaoPrjTypeEnum::QinghaiOverhaul, L"青海检修工程"},
     {eBaoPrjTypeEnum::GridRenovation, L"主网技改工程"},
     {eBaoPrjTypeEnum::GridOverhaul, L"主网检修工程"},
     {eBaoPrjTypeEnum::NetworkRenovation, L"配网技改工程"},
     {eBaoPrjTypeEnum::NetworkOverhaul, L"配网检修工程"}}};

const Texts<eHyPwTypeEnum> kIndustryRules = {
    L"规范", {{eHyPwTypeEnum::Rules2020, L"2020版"}, {eHyPwTypeEnum::Rules2018, L"2018版"}}};

const Texts<eJGDataTypeEnum> kRenovationDataTypes = {L"技改数据类型",
                                                     {{eJGDataTypeEnum::Qinghai, L"青海技改"}}};

const Texts<eZPwType> kNetworkKinds = {L"配网类别", {{eZPwType::Industry, L"行业配网"}}};

const Texts<eExcelType> kSpreadsheets = {L"导入表格", {{eExcelType::PriceRange, L"价格区间"}}};

}  // namespace

CString ePrjInfoEnumToText(ePrjInfoEnum key) { return kInfoKeys.TextOf(key); }
CString eProgramEnumToText(eProgramEnum key) { return kProgramKeys.TextOf(key); }
CString ePrjPhaseTypeToText(ePrjPhaseType phase) { return kPhases.TextOf(phase); }
CString eProviceSoftToText(Edition edition) { return kEditions.TextOf(edition); }
CString bpBillPrjStyleEnumToText(Style style) { return kStyles.TextOf(style); }
CString eZbFileStatusToText(eZbFileStatus status) { return kTenderStatuses.TextOf(status); }
CString eTbFileStatusToText(eTbFileStatus status) { return kBidStatuses.TextOf(status); }
CString eXjFileStatusToText(eXjFileStatus status) { return kLimitStatuses.TextOf(status); }
CString eLogicCheckResultToText(eLogicCheckResult result) { return kLogicResults.TextOf(result); }
CString eQuanCheckTypeToText(eQuanCheckType type) { return kCheckTypes.TextOf(type); }
CString eProjectItemTypeToText(eProjectItemType part) { return kParts.TextOf(part); }
CString ePriceModeEnumToText(ePriceModeEnum mode) { return kPricingModes.TextOf(mode); }
CString ePwDataTypeEnumToText(ePwDataTypeEnum type) { return kNetworkDataTypes.TextOf(type); }
CString eBaoPrjTypeEnumToText(eBaoPrjTypeEnum type) { return kProgramTypes.TextOf(type); }
CString eHyPwTypeEnumToText(eHyPwTypeEnum type) {
  return kIndustryRules.TextOf(type) + kStyles.TextOf(kIndustryNetworkStyle);
}
CString eJGDataTypeEnumToText(eJGDataTypeEnum type) { return kRenovationDataTypes.TextOf(type); }
CString eZPwTypeToText(eZPwType type) { return kNetworkKinds.TextOf(type); }
CString eExcelTypeToText(eExcelType type) { return kSpreadsheets.TextOf(type); }

ePrjPhaseType TextToePrjPhaseType(TextView text) { return kPhases.ValueOf(text); }
Edition TextToeProviceSoft(TextView text) { return kEditions.ValueOf(text); }
Style TextTobpBillPrjStyleEnum(TextView text) { return kStyles.ValueOf(text); }
eZbFileStatus TextToeZbFileStatus(TextView text) { return kTenderStatuses.ValueOf(text); }
eXjFileStatus TextToeXjFileStatus(TextView text) { return kLimitStatuses.ValueOf(text); }
ePwDataTypeEnum TextToePwDataTypeEnum(TextView text) { return kNetworkDataTypes.ValueOf(text); }
eBaoPrjTypeEnum TextToeBaoPrjTypeEnum(TextView text) { return kProgramTypes.ValueOf(text); }
