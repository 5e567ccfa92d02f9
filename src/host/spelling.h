// How a text of a bill is spelt before it is set against another, so that texts which people and
// estimating software write in different ways read alike. The plug-in compares names and keys
// materials by this spelling, and the host keys a material's rows by it, so the two must agree.
#pragma once

#include <span>

#include "host/text.h"
#include "host/toolkit.h"

struct TextReplacement {
  TextView from;
  TextView to;
};

// Replaces every occurrence of each `from`, one after the other, in the order given.
inline void ReplaceInTurn(std::span<const TextReplacement> replacements, CString& text) {
  for (const auto& [from, to] : replacements) {
    if (Contains(text, from)) text = ReplaceAll(text, from, to);
  }
}

// Punctuation and white space, made on the half-width, lower-case text. In this order "[ ]" loses
// its blank before the brackets are looked at, and a full stop becomes a comma, so that 2.5 and 2,5
// read alike.
inline constexpr TextReplacement kReadAlike[] = {
    {L"“", L"\""}, {L"”", L"\""}, {L"‘", L"'"},  {L"’", L"'"}, {L"，", L","}, {L"；", L";"},
    {L"！", L"!"}, {L"？", L"?"}, {L"\n", L""},  {L"\r", L""}, {L" ", L""},   {L"\t", L""},
    {L"×", L"*"},  {L"、", L","}, {L"。", L","}, {L".", L","}, {L"：", L":"}, {L"[]", L"()"},
};

// Full-width forms become half-width first, so that full-width letters lose their case too.
inline void FoldSpelling(CString& text) {
  text = ToLower(CCommToolkit::CharacterSBC2DBC(text));
  ReplaceInTurn(kReadAlike, text);
}

inline CString FoldedSpelling(TextView text) {
  CString folded(text);
  FoldSpelling(folded);
  return folded;
}
