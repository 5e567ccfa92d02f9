#include <gmock/gmock.h>

#include "checks/project/project_analysis.h"
#include "frame/rows.h"
#include "host/regional_rules.h"
#include "support/test_host.h"

namespace zentrix::test {
namespace {

using namespace table_name;
using Key = ePrjInfoEnum;
using testing::ElementsAre;
using unit_key::kTender;

// The owner buys angle steel; the library of each style lists another material.
class OwnerSuppliedItemsTest : public testing::Test {
 protected:
  OwnerSuppliedItemsTest() {
    host.AddTable(kTender, kOwnerPurchases,
                  {{.material = L"角钢"}, {.material = L"电杆", .type = ItemType::Heading}},
                  kMaterialTable);
    Stock(MaterialLibrary::General, L"电缆");
    Stock(MaterialLibrary::Line, L"导线");
    Stock(MaterialLibrary::Network, L"电杆");
  }

  void Stock(MaterialLibrary kind, const CString& name) {
    AppendRows(*host.model->GetLibrary(kind), {{.fields = {{field::kLibraryMaterial, name}}}});
  }

  // Those of the four that are marked in the bidder's table.
  CTextArray Supplied() {
    const auto& purchases = host.AddTable(kTender, kBidderPurchases,
                                          {{.material = L"角钢"},
                                           {.material = L"电缆"},
                                           {.material = L"导线"},
                                           {.material = L"电杆"}},
                                          kMaterialTable);
    CtrptAnalysis().MarkOwnerSuppliedItems(&host.project);
    CTextArray names;
    for (const IWorkItem* row : RowsOf(&purchases)) {
      if (row->GetField(field::kSupplyMark) == L"甲") names.push_back(row->GetMaterialCode());
    }
    return names;
  }

  TestHost host;
};

TEST_F(OwnerSuppliedItemsTest, TheStyleChoosesTheLibrary) {
  EXPECT_THAT(Supplied(), ElementsAre(L"角钢", L"电缆"));
  host.SetStyle(6);
  EXPECT_THAT(Supplied(), ElementsAre(L"角钢", L"导线"));
  host.SetStyle(kNetworkStyle);
  EXPECT_THAT(Supplied(), ElementsAre(L"角钢", L"电杆"));
}

TEST_F(OwnerSuppliedItemsTest, WithoutTheModelServiceOnlyTheOwnersTableCounts) {
  host.serviceManager->Withdraw(IModelSercice::kName);
  EXPECT_THAT(Supplied(), ElementsAre(L"角钢"));
}

TEST_F(OwnerSuppliedItemsTest, AProjectOfAProgramIsLeftAlone) {
  host.SetProgramType(eBaoPrjTypeEnum::MainGrid);
  EXPECT_EQ(Supplied(), CTextArray{});
  EXPECT_EQ(host.project.GetPrjInfo().GetValue(L"甲材乙供对比"), L"");
}

TEST(OwnerSuppliedItems, DataTypeAndStylePairThePurchaseTables) {
  const CString rules2017 = ePwDataTypeEnumToText(ePwDataTypeEnum::Rules2017);
  const CString earlier = ePwDataTypeEnumToText(ePwDataTypeEnum::Earlier);
  const struct {
    CString dataType;
    CString owner;
    CString bidder;
    CString mark;
  } kCases[] = {
      {rules2017, kOwnerEquipment, kBidderEquipment, L"甲"},
      {rules2017, kOwnerMaterials, kBidderEquipment, L""},
      {earlier, kOwnerMaterials, kBidderPurchasesEarlier, L"甲"},
      {earlier, kOwnerEquipment, kBidderPurchasesEarlier, L"甲"},
      {{}, kIndustryOwnerPurchases, kIndustryBidderPurchases, L"甲"},
      {{}, kOwnerPurchases, kBidderPurchases, L""},
  };
  for (const auto& c : kCases) {
    TestHost host;
    host.SetStyle(kIndustryNetworkStyle);
    host.SetInfo(Key::DataType, c.dataType);
    host.AddTable(kTender, c.owner, {{.material = L"电缆"}}, kMaterialTable);
    const auto& purchases =
        host.AddTable(kTender, c.bidder, {{.material = L"电缆"}}, kMaterialTable);
    CtrptAnalysis().MarkOwnerSuppliedItems(&host.project);
    EXPECT_EQ(ColumnOf(purchases, field::kSupplyMark), CTextArray{c.mark}) << &c - kCases;
  }
}

}  // namespace
}  // namespace zentrix::test
