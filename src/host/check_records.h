// The records of configured checks and of their results. The host and the plug-in both read them.
#pragma once

#include <vector>

#include "host/text.h"
#include "host/vocabulary.h"

// One rule of a configured item, or one line of its result.
struct tagLOGICERROR {
  CString kind;         // Rule: "exist", a bracketed field with 空, or an expression.
  CString message;      // Rule: a template. Line: what is shown; empty when it only links two rows.
  CString field;        // Line: the field that failed, on the checked side.
  CString secondField;  // Line: the field on the reference side. Rule: the field for its lines.
  int row = -1;         // Line: the failing row; in a comparison, the reference row.
  int secondRow = -1;   // Line: the checked row of a comparison.
  eProjectItemType partFilter{};  // Rule: 0 for any part.
  Style styleFilter{};            // Rule: 0 for any style.
  CString voltage;
  CString qualifierA;
  CString qualifierB;
  bool sideFlag = false;  // Rule: its messages name the side. Line: it repeats another's row.
};

// The rate that a fee row must keep.
struct tagRATERULE {
  CString text;  // "=" or "<=" and a value, with or without "%".
  eProjectItemType section = eProjectItemType::Undivided;
  std::vector<Style> styles;
  CTextArray voltages;  // "110kV", "35~110kV" or "<=10kV"; none for every voltage.
};

// One configured check or compare item.
struct tagLOGICITEMCFG {
  CString key;  // In bill tables one key, or several joined by ",".
  CString displayText;
  bool tolerated = false;  // Its failures are warnings.
  std::vector<tagLOGICERROR> rules;
  CString mismatchMessage;
  CString missingMessage;
  CString expression;
  bool runsInBidPhase = true;
  CString feeName;  // With rateRules, for the fee-rate keys only.
  std::vector<tagRATERULE> rateRules;
};

// What one configured item found in one table.
struct tagCHECKITEMRESULT {
  CString key;
  CString displayText;
  bool tolerated = false;
  std::vector<tagLOGICERROR> lines;
  CString mark;  // mark::kAdded, mark::kLacking or nothing.
};

// An item of a bill table, as the result tree shows it.
struct tagCMPITEMCFG {
  CString fieldKeys;  // Joined by ",".
  CString qualifier;  // The fee name of a fee-rate item.
  CString name;
  std::vector<tagCMPITEMCFG> children;
  bool firstFlag = false;  // Tolerated.
  bool secondFlag = true;
};

// An item of a fee or summary table, as the result tree shows it.
struct tagNORMITEMCFG {
  CString firstText;
  CString name;  // The display text of its result entry.
  bool flag = false;
  CString fieldKeys;
  std::vector<tagNORMITEMCFG> children;
};
