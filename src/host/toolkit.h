// The common library's conversions of bill texts and its operations on bill items.
#pragma once

#include <span>

#include "host/report_library.h"
#include "host/text.h"

class IProject;
class IQuantityMgr;
class IWorkItem;

struct CCommToolkit {
  // Both turn full-width forms into half-width ones, and keep "、".
  static CString DBCtoSBC(TextView text);
  static CString CharacterSBC2DBC(TextView text);
  // Turns Chinese brackets and punctuation into ASCII, and keeps "、".
  static CString CharacterC2S(TextView text);
  // Removes white space and line breaks, nothing else.
  static CString FilterSpecialChar(TextView text);
  // Spells a unit of measure, or each such unit within a text, in one way.
  static CString ConvertUnit(TextView unit);
  static CString ConvertWordByUnit(TextView text);
  // Writes Chinese numerals as digits.
  static CString ChineseToStr(TextView text);
  // Whether the text is digits only, as the order of a top-level row is.
  static bool FilterNumber(TextView text);
  // Whether one of the non-empty words occurs in one of the candidates.
  static bool isHaveSubStr(std::span<const CString> words, std::span<const CString> candidates);

  // The part of a field's text that finds an item's price range: of a code, all but its running
  // number.
  static CString HandlePriceZoneKey(TextView field, TextView text);
  // The six-character division code that a bill item's key starts with.
  static CString GetBillXmHfCode(TextView key);
  // What tells equal materials in different sections of a table apart. Does not scan.
  static CString GetMatItemIndex(const IQuantityMgr& table, const IWorkItem& item);

  // Makes a heading of each row without unit and quantity whose code is shorter than a bill code.
  static void SetBillFlag(IQuantityMgr& table, IProject& project);
  // Both settle the type of a row that the special-dealing service has taken over.
  static void SetBillItem(IWorkItem& item, IProject& project);
  static void SetMatiralBillItem(IWorkItem& item);

  // The description's columns by name, with half-width brackets.
  using ConfigColumnMap = TextMap<lumivane::report::CReportConfigFile::ConfigColumn>;
  static ConfigColumnMap GetConfigColumnMap(const lumivane::report::CReportConfigFile& description);
};
