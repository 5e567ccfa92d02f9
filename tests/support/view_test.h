// The ground for tests that ask the builder service for a view, as the host does.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "builders/builder_service.h"
#include "model/row_list.h"
#include "support/test_host.h"

namespace zentrix::test {

class ViewTest : public testing::Test {
 protected:
  using Lines = std::vector<CString>;

  // Starts over with an empty grid and tree.
  void UseColumns(const CTextArray& keys, TextView gridName = {}) {
    columns = {.gridName = CString(gridName)};
    for (const CString& key : keys) columns.columns.push_back({.key = key});
    grid = {};
    root.children.clear();
  }

  // For the views that take their columns from the host's configuration.
  void ConfigureColumns(TextView tableName, BuilderKind kind, const CTextArray& keys) {
    UseColumns(keys);
    host.columnSets.Add(host.columnSets.MakeConfigKey(host.StyleText(), tableName, kind, false),
                        columns);
  }

  // The grid's cells, joined by "|". A flagged cell ends in "*", and a row that is not normal
  // starts with "!".
  Lines Shown() const { return Shown(grid); }
  Lines Shown(const IQuanInfoList& list) const {
    Lines lines;
    for (int i = 0; i < list.GetCount(); ++i) {
      const CQuanRow& row = *list.GetAt(i);
      CString line = row.NormalFlag() ? L"" : L"!";
      for (const tagGRIDCOLUMN& column : columns.columns) {
        const auto cell = row.GetCells().find(column.key);
        if (cell != row.GetCells().end())
          line += cell->second.text + (cell->second.flag ? L"" : L"*");
        if (&column != &columns.columns.back()) line += L"|";
      }
      lines.push_back(line);
    }
    return lines;
  }

  // "item: code @row" for each finding in the tree; those of a group are listed in its place.
  Lines Findings() const {
    Lines lines;
    for (const auto& item : root.children) AddFindings(item->code, *item, lines);
    return lines;
  }

  // Every node, indented by its depth. An item shows its name, and a finding "code|name @row" and
  // then its two values if it has any. With `allItems` unset, items without findings are left out.
  Lines Tree(bool allItems = false) const {
    Lines lines;
    AddNodes(root, L"", allItems, lines);
    return lines;
  }

  // The indexes of the rows that take part in the analysis.
  std::vector<int> AnalysedRows() const {
    std::vector<int> rows;
    for (int i = 0; i < grid.GetCount(); ++i) {
      if (grid.GetAt(i)->AnalysisFlag()) rows.push_back(i);
    }
    return rows;
  }

  TestHost host;
  CQuanInfoBuilderService service;
  CGridColumnSet columns;
  standin::RowList grid;
  CCmpResultNode root;

 private:
  static void AddNodes(const CCmpResultNode& parent, TextView indent, bool allItems, Lines& lines) {
    for (const auto& node : parent.children) {
      if (node->mark && node->children.empty() && !allItems) continue;
      CString line = Concat(indent, node->code);
      if (!node->mark) line += Concat(L"|", node->name, L" @", std::to_wstring(node->rowIndex));
      if (!node->firstValue.empty() || !node->secondValue.empty()) {
        line += Concat(L" ", node->firstValue, L"|", node->secondValue);
      }
      lines.push_back(line);
      AddNodes(*node, Concat(indent, L"  "), allItems, lines);
    }
  }

  static void AddFindings(TextView item, const CCmpResultNode& parent, Lines& lines) {
    for (const auto& node : parent.children) {
      if (node->children.empty()) {
        lines.push_back(Concat(item, L": ", node->code, L" @", std::to_wstring(node->rowIndex)));
      }
      AddFindings(item, *node, lines);
    }
  }
};

}  // namespace zentrix::test
