// Reads tables.json: the reports that are imported, and how each is checked and compared.

#include <utility>

#include "app/setup.h"

namespace standin {
namespace {

using Items = std::vector<tagLOGICITEMCFG>;

TableTraits ReadTraits(const ConfigEntry& kind) {
  return kind.Choose<TableTraits>({
      {L"bill", {.kind = TableKind::Bill}},
      {L"material", {.kind = TableKind::Material, .materialKind = true}},
      {L"fee", {.kind = TableKind::Fee, .partKind = true}},
      {L"summary", {.kind = TableKind::Fee, .summaryKind = true}},
  });
}

tagLOGICERROR ReadRule(const ConfigEntry& rule) {
  rule.Allow({"rule", "message"});
  return {.kind = rule["rule"].Text(), .message = rule["message"].Text()};
}

Items ReadItems(const ConfigEntry& list) {
  Items items;
  for (const ConfigEntry& entry : list.Elements()) {
    entry.Allow({"key", "name", "tolerated", "rules", "expression", "mismatch", "missing"});
    items.push_back({.key = entry["key"].Text(),
                     .displayText = entry["name"].TextOr(),
                     .tolerated = entry["tolerated"].FlagOr(false),
                     .mismatchMessage = entry["mismatch"].TextOr(),
                     .missingMessage = entry["missing"].TextOr(),
                     .expression = entry["expression"].TextOr()});
    for (const ConfigEntry& rule : entry["rules"].Elements())
      items.back().rules.push_back(ReadRule(rule));
  }
  return items;
}

void AddItems(Host& host, const TableDefinition& table, const ConfigEntry& entry) {
  const auto add = [&](ItemMgrQuery purpose, Items items) {
    if (table.traits.kind == TableKind::Fee) {
      host.items.AddFeeItems(table.name, std::move(purpose), std::move(items));
    } else {
      host.items.AddBillItems(table.name, std::move(purpose), std::move(items));
    }
  };
  Items checks = ReadItems(entry["checks"]);
  add({.phase = ePrjPhaseTypeToText(ePrjPhaseType::Tender)}, checks);
  for (tagLOGICITEMCFG& item : ReadItems(entry["price_checks"])) checks.push_back(std::move(item));
  add({}, std::move(checks));
  add({.priceLogic = true}, ReadItems(entry["arithmetic"]));
  add({.compare = true}, ReadItems(entry["comparison"]));
}

void AddMapping(Host& host, const TableDefinition& table, const CString& style,
                const ConfigEntry& columns) {
  MappingList mapping;
  for (const auto& [column, field] : columns.Members()) mapping.push_back({column, field.Text()});
  if (mapping.empty()) columns.Fail(L"maps no column");
  host.mappings.Add(table.name, style, TableSide::First, mapping);
  host.mappings.Add(table.name, style, TableSide::Second, mapping);
}

void AddRelations(Host& host, const TableDefinition& table, const CString& style, bool compared) {
  const auto when = [&](bool condition) { return condition ? table.name : CString(); };
  const tagRPTREL relation{.tenderCheckColumn = table.name,
                           .displayName = table.name,
                           .bidCheckColumn = table.name,
                           .compareColumn = when(compared),
                           .fullCostCompareColumn = when(compared),
                           .priceLimitColumn = when(compared),
                           .libraryColumn = when(table.traits.kind == TableKind::Bill),
                           .libraryTableName = table.name,
                           .tableName = table.name,
                           .comparesRows = table.traits.kind != TableKind::Fee};
  if (table.inTender) host.relations.Add(style, ePrjPhaseType::Tender, relation);
  if (table.inBids) host.relations.Add(style, ePrjPhaseType::Bid, relation);
  if (table.inBids) host.relations.Add(style, ePrjPhaseType::Evaluation, relation);
}

}  // namespace

std::vector<TableDefinition> LoadTables(Host& host, const ConfigEntry& tables) {
  const CString style = host.project.GetPrjInfo().GetValue(ePrjInfoEnumToText(ePrjInfoEnum::Style));
  std::vector<TableDefinition> definitions;
  TextSet names;
  for (const ConfigEntry& entry : tables.Elements()) {
    entry.Allow({"names", "kind", "in_tender", "in_bids", "mapping", "checks", "price_checks",
                 "arithmetic", "comparison"});
    if (entry["names"].Elements().empty()) entry["names"].Fail(L"names no report");
    for (const CString& name : entry["names"].Texts()) {
      // Its findings would be counted twice.
      if (!names.insert(name).second) entry["names"].Fail(L"names " + name + L" a second time");
      const TableDefinition table{.name = name,
                                  .traits = ReadTraits(entry["kind"]),
                                  .inTender = entry["in_tender"].FlagOr(true),
                                  .inBids = entry["in_bids"].FlagOr(true)};
      AddMapping(host, table, style, entry["mapping"]);
      AddItems(host, table, entry);
      AddRelations(host, table, style, static_cast<bool>(entry["comparison"]));
      definitions.push_back(table);
    }
  }
  return definitions;
}

}  // namespace standin
