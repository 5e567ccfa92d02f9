#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "host/text.h"
#include "host/toolkit.h"

// A node of the tree beside a grid: one per configured item, and under each the rows that fail it.
// The host owns the root.
struct CCmpResultNode {
  static constexpr int kNoRow = -1;

  // An empty code is taken from the key, up to its "@". An empty key is taken from the code.
  explicit CCmpResultNode(int row = kNoRow, TextView nodeCode = {}, TextView nodeName = {},
                          TextView nodeKey = {}, TextView nodeFieldKeys = {})
      : code(nodeCode), name(nodeName), rowIndex(row), fieldKeys(nodeFieldKeys) {
    if (code.empty() && Contains(nodeKey, L"@")) code = nodeKey.substr(0, nodeKey.find(L'@'));
    key = NormaliseKey(nodeKey.empty() ? TextView(code) : nodeKey);
  }

  static CString NormaliseKey(TextView text) {
    static constexpr std::pair<TextView, TextView> kReplacements[] = {
        {L"“", L"\""}, {L"”", L"\""},  {L"‘", L"'"},   {L"’", L"'"}, {L"，", L","}, {L"；", L";"},
        {L"！", L"!"}, {L"\n\r", L""}, {L"\r\n", L""}, {L"\n", L""}, {L" ", L""},   {L"×", L"*"},
    };
    // Lower case comes after the half-width step, so that full-width capitals fold too.
    CString result = ToLower(CCommToolkit::CharacterSBC2DBC(text));
    for (const auto& [from, to] : kReplacements) {
      if (Contains(result, from)) result = ReplaceAll(result, from, to);
    }
    return result;
  }

  void SetMark(bool isItemNode) { mark = isItemNode; }

  // Without the children and the two flags.
  std::unique_ptr<CCmpResultNode> Clone() const {
    auto clone = std::make_unique<CCmpResultNode>(rowIndex, code, name, key, fieldKeys);
    clone->firstValue = firstValue;
    clone->secondValue = secondValue;
    clone->mark = mark;
    return clone;
  }

  CString key;          // Normalised; rows with equal keys form a group.
  CString code;         // An item's name, or a row's code.
  CString name;         // An item's qualifier, or a row's name.
  CString firstValue;   // The actual value, or how a rule was worked out.
  CString secondValue;  // The correct value.
  int rowIndex = kNoRow;
  bool firstFlag = false;  // The item is tolerated.
  bool secondFlag = true;
  CString fieldKeys;  // The item's keys, joined by ",".
  std::vector<std::unique_ptr<CCmpResultNode>> children;
  bool mark = false;  // Set on item nodes.
};
