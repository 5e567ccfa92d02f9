#include "model/configuration.h"

#include <string>

namespace standin {
namespace {

template <class Map, class Key>
const typename Map::mapped_type* Find(const Map& map, const Key& key) {
  const auto found = map.find(key);
  return found == map.end() ? nullptr : &found->second;
}

std::span<const CString> TextsOrNone(const CTextArray* texts) {
  return texts ? std::span<const CString>(*texts) : std::span<const CString>();
}

void Describe(const tagLOGICITEMCFG& item, tagCMPITEMCFG& node) {
  node = {.fieldKeys = item.key,
          .qualifier = item.feeName,
          .name = item.displayText,
          .firstFlag = item.tolerated};
}

void Describe(const tagLOGICITEMCFG& item, tagNORMITEMCFG& node) {
  node = {.name = item.displayText, .flag = item.tolerated, .fieldKeys = item.key};
}

template <class List>
List MakeList(std::vector<tagLOGICITEMCFG> items) {
  List list;
  for (tagLOGICITEMCFG& item : items) {
    if (item.displayText.empty()) item.displayText = item.key;
    Describe(item, list.configs.emplace_back());
  }
  list.items = std::move(items);
  return list;
}

// How exactly a list serves a query in the given phase; 0 when it does not.
int Fitness(const ItemMgrQuery& purpose, const ItemMgrQuery& query, TextView phase) {
  if (purpose.compare != query.compare || purpose.priceLogic != query.priceLogic) return 0;
  if (!purpose.phase.empty() && purpose.phase != phase) return 0;
  if (purpose.priceLimit && !query.priceLimit && !query.priceLogic) return 0;
  return 1 + (purpose.phase.empty() ? 0 : 1) + (purpose.priceLimit == query.priceLimit ? 2 : 0);
}

}  // namespace

CString Installation::GetPath(TextView name) const {
  const CString* path = Find(folders, name);
  return path ? *path : CString();
}

tagRPTREL& RelationCatalogue::Add(TextView styleKey, ePrjPhaseType kind, tagRPTREL relation) {
  SetReportClass(relation.tableName,
                 relation.comparesRows ? ReportClass::Bill : ReportClass::Logic);
  return relations_[{CString(styleKey), kind}].emplace_back(std::move(relation));
}

void RelationCatalogue::SetReportClass(TextView tableName, ReportClass reportClass) {
  classes_[CString(tableName)] = reportClass;
}

RelationList RelationCatalogue::GetRelations(TextView styleKey, ePrjPhaseType kind) const {
  RelationList list;
  if (const auto* relations = Find(relations_, std::pair(CString(styleKey), kind))) {
    for (const tagRPTREL& relation : *relations) list.push_back(&relation);
  }
  return list;
}

ReportClass RelationCatalogue::GetReportClass(TextView tableName) const {
  const ReportClass* found = Find(classes_, tableName);
  return found ? *found : ReportClass::Logic;
}

BillItemList& ItemCatalogue::AddBillItems(TextView key, ItemMgrQuery purpose,
                                          std::vector<tagLOGICITEMCFG> items) {
  return Add(key, std::move(purpose), MakeList<BillItemList>(std::move(items)));
}

FeeItemList& ItemCatalogue::AddFeeItems(TextView key, ItemMgrQuery purpose,
                                        std::vector<tagLOGICITEMCFG> items) {
  return Add(key, std::move(purpose), MakeList<FeeItemList>(std::move(items)));
}

template <class List>
List& ItemCatalogue::Add(TextView key, ItemMgrQuery purpose, List list) {
  auto owned = std::make_unique<List>(std::move(list));
  List& added = *owned;
  lists_[CString(key)].push_back({std::move(purpose), std::move(owned)});
  return added;
}

BillItemList& ItemCatalogue::AddAnalysisItems(TextView tableName,
                                              std::vector<tagLOGICITEMCFG> items) {
  return analysisLists_[CString(tableName)] = MakeList<BillItemList>(std::move(items));
}

const IItemCCMgr* ItemCatalogue::GetItemMgr(TextView key, const ItemMgrQuery& query) const {
  const std::vector<Entry>* entries = Find(lists_, key);
  if (!entries) return nullptr;
  const CString phase = query.phase.empty() ? paths_->GetPrjPhase() : query.phase;
  const IItemCCMgr* best = nullptr;
  int bestFitness = 1;
  for (const Entry& entry : *entries) {
    const int fitness = Fitness(entry.purpose, query, phase);
    if (fitness < bestFitness) continue;
    best = entry.list.get();
    bestFitness = fitness;
  }
  return best;
}

const IItemCCMgr* ItemCatalogue::GetItemMgrByName(TextView tableName) const {
  const BillItemList* list = Find(analysisLists_, tableName);
  return list ? list : GetItemMgr(tableName, {.compare = true});
}

void RuleKeyCatalogue::Add(eQuanCheckType type, TextView ruleKey, const CTextArray& fields) {
  TextMap<CTextArray>& keysByField = keys_[eQuanCheckTypeToText(type)];
  for (const CString& field : fields) keysByField[field].emplace_back(ruleKey);
  fields_[CString(ruleKey)] = fields;
}

std::span<const CString> RuleKeyCatalogue::GetRuleKeys(TextView checkType, TextView field) const {
  const TextMap<CTextArray>* keysByField = Find(keys_, checkType);
  return TextsOrNone(keysByField ? Find(*keysByField, field) : nullptr);
}

std::span<const CString> RuleKeyCatalogue::GetRuleFields(TextView ruleKey) const {
  return TextsOrNone(Find(fields_, ruleKey));
}

void MappingCatalogue::Add(TextView reportName, TextView styleKey, TableSide side,
                           MappingList mapping) {
  mappings_[{CString(reportName), CString(styleKey), side}] = std::move(mapping);
}

const MappingList* MappingCatalogue::GetMapping(TextView reportName, TextView styleKey,
                                                TableSide side) const {
  return Find(mappings_, std::tuple(CString(reportName), CString(styleKey), side));
}

void ImportRuleCatalogue::Add(TextView phase, TextView style, tagIMPORTFILE file) {
  files_[{CString(phase), CString(style)}].push_back(std::move(file));
}

const std::vector<tagIMPORTFILE>* ImportRuleCatalogue::GetHandleRules(TextView phase,
                                                                      TextView style) const {
  return Find(files_, std::pair(CString(phase), CString(style)));
}

CString ColumnSetCatalogue::MakeConfigKey(TextView style, TextView tableName, BuilderKind kind,
                                          bool clarification) const {
  return Concat(style, L"/", tableName, L"/", std::to_wstring(static_cast<int>(kind)),
                clarification ? L"/澄清" : L"");
}

const CGridColumnSet& ColumnSetCatalogue::GetColumnSet(TextView key) const {
  static const CGridColumnSet kNoColumns;
  const CGridColumnSet* found = Find(sets_, key);
  return found ? *found : kNoColumns;
}

}  // namespace standin
