/*
 * Selects the relations that a comparison runs through and the two table names to which each
 * leads. The lists come from the host by program key or by style, and relations that do not apply
 * are then erased from them or passed over.
 */
#include "checks/compare/compared_relations.h"

#include "frame/settings.h"
#include "host/names.h"

namespace zentrix {
namespace {

void DropPurchaseRelations(RelationList& relations, IProject& project) {
  if (ProgramTypeOf(project) != eBaoPrjTypeEnum::IndustryNetwork) return;
  std::erase_if(relations, [](const tagRPTREL* relation) {
    return IsOneOf(relation->tableName, {table_name::kOwnerMaterials, table_name::kOwnerEquipment});
  });
}

}  // namespace

// The names are views, so the relation must outlive the result.
Sources SourcesOf(const tagRPTREL& relation) {
  if (!Contains(relation.tableName, L"合并表")) return {relation.tableName, relation.tableName};
  return {relation.firstSourceTable, relation.secondSourceTable};
}

Sources EvaluationSourcesOf(const tagRPTREL& relation) {
  Sources sources = SourcesOf(relation);
  if (ContainsAny(relation.tableName, {L"组成表", L"分析表"})) {
    // Only the reference changes; the checked side stays as SourcesOf chose it.
    sources.reference = relation.firstSourceTable;
  }
  return sources;
}

RelationList ProgramRelations(IProject& project, ePrjPhaseType kind) {
  RelationList relations = Tessalib::GetRptRelMgr().GetRelations(RelationKeyOf(project), kind);
  DropPurchaseRelations(relations, project);
  return relations;
}

RelationList StyleRelations(IProject& project, ePrjPhaseType kind) {
  return Tessalib::GetRptRelMgr().GetRelations(Info(project, ePrjInfoEnum::Style), kind);
}

RelationList CurrentUnitRelations(IProject& project) {
  const bool evaluating =
      UsesEvaluationRelations(CurrentEdition()) && CurrentPhase() == ePrjPhaseType::Evaluation;
  const bool skipsSummary =
      SkipsSummaryComparisonInBids(CurrentEdition()) && CurrentPhase() == ePrjPhaseType::Bid;
  // The pricing mode decides which column must be filled. A relation filled in only for the other
  // mode is dropped below.
  const auto column =
      IsFullCostPriced(project) ? &tagRPTREL::fullCostCompareColumn : &tagRPTREL::compareColumn;
  RelationList relations =
      ProgramRelations(project, evaluating ? ePrjPhaseType::Evaluation : ePrjPhaseType::Bid);
  // The summary is dropped by its own condition, even when its column is filled.
  std::erase_if(relations, [&](const tagRPTREL* relation) {
    return (relation->*column).empty() ||
           (skipsSummary && relation->tableName == table_name::kBidSummary);
  });
  return relations;
}

CTextArray ComparedTables(IProject& project, ePrjPhaseType kind,
                          std::initializer_list<TextView> words) {
  CTextArray names;
  for (const tagRPTREL* relation : StyleRelations(project, kind)) {
    if (!relation->compareColumn.empty() && ContainsAny(relation->tableName, words)) {
      names.push_back(relation->tableName);
    }
  }
  return names;
}

bool ComparesSummaryByItems(IProject& project) {
  // A project without a program type text qualifies whatever its style. With a text, it must be a
  // main grid project whose style is no distribution network.
  return ProgramTypeTextOf(project).empty() ||
         (ProgramTypeOf(project) == eBaoPrjTypeEnum::MainGrid &&
          !IsDistributionNetwork(StyleOf(project)));
}

}  // namespace zentrix
