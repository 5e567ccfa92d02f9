#include "checks/fees/fee_sections.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "host/toolkit.h"

namespace zentrix {
namespace {

// A row's name without blanks and without its part's prefix. A name too short to tell a row by
// stays as it is: another row may repeat it, but no search starts from it.
struct BareName {
  CString text;
  bool startsSearch = true;
};

enum class Direction { Forward, Backward };

// The last row that starts with the heading, else the first that starts with the prefix.
std::optional<int> FindHeading(const RowList& rows, TextView heading, TextView prefix) {
  std::optional<int> headed;
  std::optional<int> prefixed;
  for (int i = 0; i < std::ssize(rows); ++i) {
    const CString name = CCommToolkit::FilterSpecialChar(rows[i]->GetName());
    if (name.starts_with(heading)) headed = i;
    if (!prefixed && name.starts_with(prefix)) prefixed = i;
  }
  return headed ? headed : prefixed;
}

BareName StripPartPrefix(TextView name) {
  if (name.size() < kBuildingPrefix.size()) return {CString(name), /*startsSearch=*/false};
  CString text = RemoveAll(name, L" ");
  for (const TextView prefix : {kBuildingPrefix, kInstallationPrefix}) {
    if (text.starts_with(prefix)) return {text.substr(prefix.size())};
  }
  return {std::move(text)};
}

// The row that repeats the first or the second named row from `start` on.
std::optional<int> FindCounterpartHeading(int start, const std::vector<BareName>& names,
                                          Direction direction) {
  constexpr int kPatternsTried = 2;
  auto pattern = names.begin() + start;
  for (int tried = 0; tried < kPatternsTried; ++tried, ++pattern) {
    pattern = std::find_if(pattern, names.end(), [](const BareName& n) { return n.startsSearch; });
    if (pattern == names.end()) break;
    const auto first = direction == Direction::Forward ? pattern + 1 : names.begin();
    const auto last = direction == Direction::Forward ? names.end() : names.begin() + start;
    const auto found = std::find_if(
        first, last, [&text = pattern->text](const BareName& n) { return n.text == text; });
    if (found != last) return static_cast<int>(found - names.begin());
  }
  return std::nullopt;
}

std::optional<int> FindCounterpartRow(int start, const RowList& rows) {
  std::vector<BareName> names;
  for (const IWorkItem* row : rows) names.push_back(StripPartPrefix(row->GetName()));
  const auto forward = FindCounterpartHeading(start, names, Direction::Forward);
  return forward ? forward : FindCounterpartHeading(start, names, Direction::Backward);
}

// The section that is known to begin at `start`, and the other one, which begins at the row that
// recurs from it.
std::pair<FeeSection, FeeSection> SplitAtCounterpart(int start, std::optional<int> other,
                                                     int count) {
  if (!other) return {{start, count}, {0, 1}};
  if (*other > start) return {{start, *other}, {*other, count}};
  return {{start, count}, {*other, start}};
}

}  // namespace

FeeSections FindFeeSections(const RowList& rows, const FeeHeadings& headings, PartsHeld held) {
  if (rows.empty()) return {};
  const int count = static_cast<int>(rows.size());
  const auto building = FindHeading(rows, headings.building, kBuildingPrefix);
  const auto installation = FindHeading(rows, headings.installation, kInstallationPrefix);
  if (building && installation) {
    if (*building < *installation) return {{0, *installation}, {*installation, count}};
    return {{*building, count}, {0, *building}};
  }
  const FeeSection whole{0, count};
  const bool namesNoPart = !building && !installation;
  if (!held.building || !held.installation) {
    if (installation || (namesNoPart && held.installation)) {
      return {.installation = whole, .listsOnce = namesNoPart};
    }
    return {.building = whole, .listsOnce = namesNoPart};
  }
  const int start = installation.value_or(building.value_or(0));
  const auto counterpart = FindCounterpartRow(start, rows);
  if (namesNoPart && !counterpart) return {.building = whole, .listsOnce = true};
  const auto [known, other] = SplitAtCounterpart(start, counterpart, count);
  return installation ? FeeSections{other, known} : FeeSections{known, other};
}

}  // namespace zentrix
