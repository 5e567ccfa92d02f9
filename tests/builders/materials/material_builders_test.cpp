/*
 * Checks the views of materials supplied by the owner and of those purchased by bidders.
 * `BuildOwnerMaterialInfo` lists a library, lists the entries that no purchase covers, or shows
 * the purchases, depending on the unit key and table name it is given. The project's style, and
 * for bidders its data type too, decides which library or tables are read, so each test sets these
 * before building.
 */
#include "host/regional_rules.h"
#include "support/view_test.h"

namespace zentrix::test {
namespace {

constexpr wchar_t kLibraryList[] = L"甲供物资清单";
constexpr wchar_t kComparison[] = L"甲供物资清单对比";

Row LibraryEntry(TextView names) {
  return {.unit = L"台", .fields = {{field::kLibraryMaterial, CString(names)}}};
}

class MaterialViews : public ViewTest {
 protected:
  standin::Table& FillLibrary(MaterialLibrary kind, const std::vector<Row>& entries) {
    AppendRows(*host.model->GetLibrary(kind), entries);
    return *host.model->GetLibrary(kind);
  }

  standin::Table& AddPurchases(TextView name, const std::vector<Row>& rows) {
    return host.AddTable(unit_key::kTender, name, rows, kMaterialTable);
  }

  // The default unit key serves both the library list and the purchase tables, where `tableName`
  // makes the difference; the comparison passes a key of its own.
  Lines OwnerView(const CString& tableName, const CTextArray& keys,
                  const CString& unitKey = kLibraryList) {
    UseColumns(keys);
    service.BuildOwnerMaterialInfo(&host.project, &grid, unitKey, tableName, false, &columns);
    return Shown();
  }

  Lines Lacking() {
    // Column `A` holds the flagged 缺 of a lacking entry, and the entry's unit appears under
    // `招标.unit` while the plain `unit` stays blank.
    return OwnerView(kComparison, {L"A", L"甲供物资清单.wzname", L"招标.unit", L"unit"});
  }

  Lines BidderView(const CTextArray& keys) {
    UseColumns(keys);
    service.BuildBidderMaterialInfo(&host.project, &grid, L"", L"", false, &columns);
    return Shown();
  }
};

TEST_F(MaterialViews, ListTheNamedEntriesOfTheStylesLibrary) {
  // The entry without a name must not produce a row.
  FillLibrary(MaterialLibrary::General, {LibraryEntry(L"主变"), LibraryEntry(L"")});
  FillLibrary(MaterialLibrary::Line, {LibraryEntry(L"铁塔")});
  FillLibrary(MaterialLibrary::Network, {LibraryEntry(L"配变")});
  const CTextArray keys = {L"甲供物资清单.wzname", L"unit"};
  for (const auto& [style, line] : {std::pair{16, L"主变|"}, {6, L"铁塔|"}, {11, L"配变|"}}) {
    host.SetStyle(style);
    EXPECT_EQ(OwnerView(kLibraryList, keys), Lines{line}) << "style " << style;
  }
  EXPECT_EQ(OwnerView(kLibraryList, keys, unit_key::kTender), Lines{});
}

TEST_F(MaterialViews, ShowTheLibraryEntriesThatNoPurchaseNames) {
  const auto& library =
      FillLibrary(MaterialLibrary::General,
                  {LibraryEntry(L"电抗器or变压器"), LibraryEntry(L"断路器"), LibraryEntry(L"GIS")});
  // Without a purchase table the view stays empty instead of reporting all three entries as
  // lacking.
  EXPECT_EQ(Lacking(), Lines{}) << "there is no purchase table yet";

  auto& purchases = AddPurchases(table_name::kOwnerPurchases,
                                 {{.material = L"主变压器"}, {.materialType = L"220kV GIS"}});
  // One alternative around `or` is enough, and it may be part of a longer name: 主变压器 contains 变压器.
  // GIS is found in the material type, so only 断路器, at index 1, is lacking.
  EXPECT_EQ(Lacking(), Lines{L"缺*|断路器|台|"});
  EXPECT_EQ(MarksOf(library), (Marks{{1, {L"cmp-wzname"}}}));

  AppendRows(purchases, {{.material = L"断路器"}});
  EXPECT_EQ(Lacking(), Lines{}) << "the earlier mark is dropped";
}

TEST_F(MaterialViews, CompareANetworkProjectWithItsOwnPurchaseTables) {
  FillLibrary(MaterialLibrary::Network,
              {LibraryEntry(L"电杆"), LibraryEntry(L"配变"), LibraryEntry(L"导线")});
  AddPurchases(table_name::kOwnerMaterials, {{.material = L"电杆"}});
  AddPurchases(table_name::kOwnerEquipment, {{.material = L"配变"}});
  AddPurchases(table_name::kIndustryOwnerPurchases, {{.material = L"导线"}, {.material = L"电杆"}});
  host.SetStyle(kNetworkStyle);
  // The network style takes the material and equipment tables together, which cover 电杆 and 配变. The
  // industry style reads its own table instead, which covers 导线 and 电杆, so the lacking entry
  // changes.
  EXPECT_EQ(Lacking(), Lines{L"缺*|导线|台|"});
  host.SetStyle(kIndustryNetworkStyle);
  EXPECT_EQ(Lacking(), Lines{L"缺*|配变|台|"});
}

TEST_F(MaterialViews, ShowNoOwnerMaterialsWithoutTheModelService) {
  FillLibrary(MaterialLibrary::General, {LibraryEntry(L"主变")});
  AddPurchases(table_name::kOwnerPurchases, {{.material = L"电缆"}});
  host.serviceManager->Withdraw(IModelSercice::kName);
  // Each of the three views would have a row here, since 电缆 does not cover 主变 either; the
  // withdrawn service alone empties them.
  EXPECT_EQ(OwnerView(kLibraryList, {L"甲供物资清单.wzname"}), Lines{});
  EXPECT_EQ(OwnerView(table_name::kOwnerPurchases, {L"matiralname"}), Lines{});
  EXPECT_EQ(Lacking(), Lines{});
}

TEST_F(MaterialViews, ListTheOwnersPurchasesAloneOrSideBySide) {
  AddPurchases(table_name::kIndustryOwnerPurchases, {{.unit = L"km", .material = L"导线"}});
  EXPECT_EQ(OwnerView(table_name::kIndustryOwnerPurchases, {L"matiralname", L"unit"}),
            Lines{L"导线|km"});

  AddPurchases(table_name::kOwnerMaterials, {{.material = L"电杆"}, {.material = L"导线"}});
  AddPurchases(table_name::kOwnerEquipment, {{.material = L"配变"}});
  const CTextArray keys = {L"材料.matiralname", L"设备.matiralname"};
  // The tables are filled, but the side-by-side view needs the network style.
  EXPECT_EQ(OwnerView(table_name::kOwnerMaterials, keys), Lines{});
  host.SetStyle(kNetworkStyle);
  // Rows are joined by position, not by name, and the shorter equipment list leaves its last cell
  // blank.
  EXPECT_EQ(OwnerView(table_name::kOwnerMaterials, keys), (Lines{L"电杆|配变", L"导线|"}));
}

TEST_F(MaterialViews, FlagOwnerSuppliedItemsAmongTheBiddersPurchases) {
  host.SetInfo(ePrjInfoEnum::DataType, ePwDataTypeEnumToText(ePwDataTypeEnum::Rules2017));
  const auto& materials =
      AddPurchases(table_name::kBidderMaterials,
                   {{.material = L"电杆", .fields = {{field::kSupplyMark, L"甲"}}}});
  const auto& equipment =
      AddPurchases(table_name::kBidderEquipment, {{.material = L"开关"}, {.material = L"电表"}});

  // The supply mark 甲 flags the material's name. A row's source item is the material where there
  // is one, and otherwise the equipment, as for 电表 in the second row.
  EXPECT_EQ(BidderView({L"材料.matiralname", L"材料.标记", L"设备.matiralname"}),
            (Lines{L"电杆*|甲|开关", L"||电表"}));
  EXPECT_EQ(grid.GetAt(0)->GetSourceItem(), materials.GetAt(0));
  EXPECT_EQ(grid.GetAt(1)->GetSourceItem(), equipment.GetAt(1));
}

TEST_F(MaterialViews, ChooseTheBiddersCombinedTableByDataTypeAndStyle) {
  AddPurchases(table_name::kBidderPurchases, {{.material = L"水泥"}});
  AddPurchases(table_name::kIndustryBidderPurchases, {{.material = L"金具"}});
  AddPurchases(table_name::kBidderPurchasesEarlier, {{.material = L"拉线"}});
  // The combined tables have no separate equipment, so the second column stays blank throughout.
  const CTextArray keys = {L"matiralname", L"设备.matiralname"};
  EXPECT_EQ(BidderView(keys), Lines{L"水泥|"});
  host.SetStyle(kIndustryNetworkStyle);
  EXPECT_EQ(BidderView(keys), Lines{L"金具|"});
  // The industry style is still set here, so the earlier data type takes precedence over it.
  host.SetInfo(ePrjInfoEnum::DataType, ePwDataTypeEnumToText(ePwDataTypeEnum::Earlier));
  EXPECT_EQ(BidderView(keys), Lines{L"拉线|"});
}

}  // namespace
}  // namespace zentrix::test
