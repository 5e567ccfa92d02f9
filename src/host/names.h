// The texts by which the host knows tables, fields, marks and settings. A text that only one file
// uses stays in that file.
#pragma once

#include "host/text.h"

// Unit keys of IProject::GetQuantityMgr that are no bidder's.
namespace unit_key {
inline constexpr wchar_t kTender[] = L"";
inline constexpr wchar_t kPriceLimit[] = L"{D42F5AA6-CFB5-4e29-953B-C42444A1039A}";
}  // namespace unit_key

namespace table_name {
inline constexpr wchar_t kBill[] = L"分部分项工程量清单";
inline constexpr wchar_t kBuildingBill[] = L"建筑分部分项工程量清单";
inline constexpr wchar_t kInstallationBill[] = L"安装分部分项工程量清单";
inline constexpr wchar_t kDismantling[] = L"拆除工程项目清单";
inline constexpr wchar_t kPriceAnalysis[] = L"工程量清单综合单价分析表";
inline constexpr wchar_t kComposition[] = L"工程量清单人材机组成表";
inline constexpr wchar_t kLumpSumMeasures[] = L"措施项目清单一";
inline constexpr wchar_t kUnitPriceMeasures[] = L"措施项目清单二";
inline constexpr wchar_t kOtherItems[] = L"其他项目清单";
inline constexpr wchar_t kFeesAndTax[] = L"规费、税金项目清单";
inline constexpr wchar_t kFeesAndTaxPlain[] = L"规费税金项目清单";
inline constexpr wchar_t kStatutoryFees[] = L"规费项目清单";
inline constexpr wchar_t kBidSummary[] = L"工程项目投标报价汇总表";
inline constexpr wchar_t kLimitSummary[] = L"工程项目最高投标限价汇总表";
inline constexpr wchar_t kMaterialEstimates[] = L"材料、工程设备暂估单价表";
inline constexpr wchar_t kRenovationOtherCosts[] = L"技改其他费用清单";
inline constexpr wchar_t kOwnerPurchases[] = L"招标人采购材料设备";
inline constexpr wchar_t kOwnerPurchasesMerged[] = L"招标人采购材料设备合并表";
inline constexpr wchar_t kOwnerMaterials[] = L"招标人采购材料表";
inline constexpr wchar_t kOwnerEquipment[] = L"招标人采购设备表";
inline constexpr wchar_t kOwnerParts[] = L"招标人采购配件表";
inline constexpr wchar_t kIndustryOwnerPurchases[] = L"行业配网招标人采购材料设备";
inline constexpr wchar_t kIndustryOwnerPurchasesMerged[] = L"行业配网招标人采购材料设备合并表";
inline constexpr wchar_t kBidderPurchases[] = L"投标人采购材料设备";
inline constexpr wchar_t kBidderPurchasesEarlier[] = L"投标人采购设备材料";
inline constexpr wchar_t kBidderMaterials[] = L"投标人采购材料表";
inline constexpr wchar_t kBidderEquipment[] = L"投标人采购设备表";
inline constexpr wchar_t kIndustryBidderPurchases[] = L"行业配网投标人采购材料设备";
}  // namespace table_name

namespace field {
inline constexpr wchar_t kOrder[] = L"order";
inline constexpr wchar_t kCode[] = L"code";
inline constexpr wchar_t kName[] = L"name";
inline constexpr wchar_t kCharacter[] = L"character";
inline constexpr wchar_t kContent[] = L"prjcontent";
inline constexpr wchar_t kUnit[] = L"unit";
inline constexpr wchar_t kAmount[] = L"amount";
inline constexpr wchar_t kComPrice[] = L"comprice";
inline constexpr wchar_t kAvePrice[] = L"aveprice";
inline constexpr wchar_t kHSAvePrice[] = L"HSaveprice";
inline constexpr wchar_t kTotalPrice[] = L"totalprice";
inline constexpr wchar_t kRemark[] = L"remark";
inline constexpr wchar_t kFeeRatio[] = L"fee_ratio";
inline constexpr wchar_t kMaterialName[] = L"matiralname";
inline constexpr wchar_t kMaterialType[] = L"matiraltype";
inline constexpr wchar_t kLibraryMaterial[] = L"wzname";
inline constexpr wchar_t kClarification[] = L"claryflag";
inline constexpr wchar_t kBestMatch[] = L"最有解";
// What field::kBestMatch holds on the pair of rows that a best match chose.
inline constexpr wchar_t kBestMatchChosen[] = L"1";
inline constexpr wchar_t kSupplyMark[] = L"标记";
}  // namespace field

// Keys of check and compare items, which are also the keys of the marks they leave.
namespace check_key {
inline constexpr wchar_t kLack[] = L"err-lack";
inline constexpr wchar_t kNew[] = L"err-new";
inline constexpr wchar_t kName[] = L"cmp_name";
inline constexpr wchar_t kCharacter[] = L"cmp_character";
inline constexpr wchar_t kUnit[] = L"cmp_unit";
inline constexpr wchar_t kAmount[] = L"cmp_amount";
inline constexpr wchar_t kAvePrice[] = L"cmp_aveprice";
inline constexpr wchar_t kTotalPrice[] = L"cmp_totalprice";
inline constexpr wchar_t kContent[] = L"cmp_prjcontent";
inline constexpr wchar_t kMeasureRate[] = L"cmp_csrate";
inline constexpr wchar_t kStatutoryRate[] = L"cmp_gfrate";
inline constexpr wchar_t kRowLogic[] = L"comprice-logic";
inline constexpr wchar_t kTotalLogic[] = L"totalprice-logic";
inline constexpr wchar_t kAmountOpposed[] = L"amount_opposed";
inline constexpr wchar_t kProvisionalSumNew[] = L"zlPrice-new";
inline constexpr wchar_t kProvisionalSumLack[] = L"zlPrice-lack";
inline constexpr wchar_t kProvisionalSumDiffers[] = L"cmp_zlPrice";
inline constexpr wchar_t kProvisionalPriceNew[] = L"zgPrice-new";
inline constexpr wchar_t kProvisionalPriceLack[] = L"zgPrice-lack";
inline constexpr wchar_t kProvisionalPriceDiffers[] = L"cmp_zgPrice";
}  // namespace check_key

// Notes that go with a mark.
namespace note {
inline constexpr wchar_t kExpected[] = L"正确值";
inline constexpr wchar_t kActual[] = L"实际值";
}  // namespace note

// What a grid's mark column or a result entry says of a row.
namespace mark {
inline constexpr wchar_t kColumn[] = L"A";
inline constexpr wchar_t kLacking[] = L"缺";
inline constexpr wchar_t kAdded[] = L"增";
inline constexpr wchar_t kChanged[] = L"修";
}  // namespace mark

// The field::kSupplyMark of an item that the owner supplies.
inline constexpr wchar_t kOwnerSupplied[] = L"甲";

// Names and orders that give a row a meaning.
namespace row_name {
inline constexpr wchar_t kTotal[] = L"合计";
inline constexpr wchar_t kSubtotal[] = L"小计";
inline constexpr wchar_t kProvisionalSum[] = L"暂列金额";
inline constexpr wchar_t kProvisionalPrice[] = L"暂估价";
inline constexpr wchar_t kListedByOwner[] = L"招标人已列项目";
inline constexpr wchar_t kAddedByBidder[] = L"投标人增列项目";
}  // namespace row_name

// Values of the baseline and reference settings that are no bidder's name.
namespace baseline {
inline constexpr wchar_t kPriceLimit[] = L"最高投标限价";
inline constexpr wchar_t kAverage[] = L"平均价";
inline constexpr wchar_t kTenderBill[] = L"招标工程量清单";
}  // namespace baseline

// Keys of the project's information that have no number.
namespace info_key {
inline constexpr wchar_t kBidAsTender[] = L"投标转招标";
inline constexpr wchar_t kTenderNetworkType[] = L"专用招标配网类型";
inline constexpr wchar_t kOwnerSuppliedCount[] = L"甲材乙供材料数量";
}  // namespace info_key

// Folders of IPathManager::GetPath.
namespace folder {
inline constexpr wchar_t kReportTemplates[] = L"报表模板";
inline constexpr wchar_t kPhase[] = L"工程阶段";
inline constexpr wchar_t kReportLists[] = L"报表列表";
inline constexpr wchar_t kTemporary[] = L"临时目录";
}  // namespace folder

// Entries of a project package, and attachments of a project.
namespace file_name {
inline constexpr wchar_t kReportArchive[] = L"报表附件.zip";
inline constexpr wchar_t kTemplateArchive[] = L"报表模板.zip";
inline constexpr wchar_t kTenderReportArchive[] = L"招标_报表附件.zip";
inline constexpr wchar_t kProjectDocument[] = L"Project.xmdx";
}  // namespace file_name

// Stands between the two halves of a composed item key.
inline constexpr TextView kKeySeparator = L"#?#";
