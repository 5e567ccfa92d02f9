#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/output.h"
#include "app/terminal.h"
#include "platform/encoding.h"

namespace standin {
namespace {

constexpr TextView kFlag = L"!";
constexpr TextView kDitto = L"=";
constexpr TextView kReferenceSide = L"招标";

constexpr std::string_view kBoldRed = "\x1B[1;31m";
constexpr std::string_view kPlain = "\x1B[0m";
constexpr std::pair<TextView, std::string_view> kTagColours[] = {{L"#GREEN", "\x1B[32m"},
                                                                 {L"#BLUE", "\x1B[34m"},
                                                                 {L"#YELLOW", "\x1B[33m"},
                                                                 {L"#RED", "\x1B[31m"}};

struct Cell {
  CString text;
  std::string_view colour;
};
using Column = std::vector<Cell>;

Cell Flagged(TextView text) {
  for (const auto& [tag, colour] : kTagColours) {
    if (Contains(text, tag)) return {Concat(Printable(text), kFlag), colour};
  }
  return {Concat(Printable(text), kFlag), kBoldRed};
}

CString Findings(const FileResult& file) {
  const std::pair<int, TextView> counts[] = {{file.errors, L"errors"},
                                             {file.warnings, L"warnings"},
                                             {file.logicErrors, L"arithmetic"},
                                             {file.lack, L"lacking"},
                                             {file.added, L"added"},
                                             {file.mismatch, L"changed"},
                                             {file.renumbered, L"re-numbered"}};
  CString text;
  for (const auto& [count, name] : counts) {
    if (count != 0) text += Concat(name, L" ", std::to_wstring(count), L"  ");
  }
  return text + file.missingReports;
}

// Who a column belongs to: "招标", "投标", a bidder, or nobody.
CString SideOf(const tagGRIDCOLUMN& column) {
  if (!column.caption.empty()) return column.caption;
  const auto point = column.key.find(L'.');
  return point == CString::npos || Contains(column.key, L"-") ? CString()
                                                              : column.key.substr(0, point);
}

// The reference's column for the same field, where a bidder is meant to repeat its text.
CString RepeatedKey(const tagGRIDCOLUMN& column) {
  const CString side = SideOf(column);
  if (!side.starts_with(L"投标") || !column.key.starts_with(side)) return {};
  const CString field = column.key.substr(side.size() + 1);
  const bool isPrice = IsOneOf(field, {field::kComPrice, field::kTotalPrice, field::kFeeRatio});
  return isPrice ? CString() : Concat(kReferenceSide, L".", field);
}

Column CellsOf(const RowList& rows, const tagGRIDCOLUMN& column) {
  const CString repeatedKey = RepeatedKey(column);
  Column cells;
  for (int i = 0; i < rows.GetCount(); ++i) {
    const CQuanRow& row = *rows.GetAt(i);
    const auto found = row.GetCells().find(column.key);
    const CQuanCell cell = found == row.GetCells().end() ? CQuanCell() : found->second;
    if (cell.flag == kFlagged) {
      cells.push_back(Flagged(cell.text));
    } else {
      const bool repeats = !cell.text.empty() && cell.text == row.GetText(repeatedKey);
      cells.push_back({Printable(repeats ? kDitto : cell.text)});
    }
  }
  return cells;
}

bool SaysNothing(const Column& cells) {
  return std::ranges::all_of(
      cells, [](const Cell& cell) { return cell.text.empty() || cell.text == kDitto; });
}

// Under two lines of headings, as every column of a view is.
Column RowNumbers(const RowList& rows) {
  Column cells = {{}, {L"row"}};
  for (int i = 0; i < rows.GetCount(); ++i) {
    const CString number = std::to_wstring(i);
    cells.push_back(rows.GetAt(i)->NormalFlag() ? Cell{number} : Flagged(number));
  }
  return cells;
}

std::vector<Column> ColumnsOf(const View& view) {
  std::vector<Column> columns = {RowNumbers(view.rows)};
  CString lastSide;
  for (const tagGRIDCOLUMN& column : view.columns.columns) {
    Column cells = CellsOf(view.rows, column);
    if (SaysNothing(cells)) continue;
    const CString side = SideOf(column);
    cells.insert(cells.begin(), {{side == lastSide ? CString() : side}, {column.header}});
    columns.push_back(std::move(cells));
    lastSide = side;
  }
  return columns;
}

class TextOutput final : public Output {
 public:
  TextOutput(std::ostream& stream, bool coloured) : stream_(stream), coloured_(coloured) {}

  void Files(const FileResults& files) override {
    std::vector<Column> columns(4);
    for (const FileResult* file : files.All()) {
      columns[0].push_back({file->role});
      columns[1].push_back({Printable(file->name)});
      columns[2].push_back(file->imported ? Cell{file->statusText} : Cell{L"refused", kBoldRed});
      columns[3].push_back({Printable(file->imported ? Findings(*file) : file->message)});
    }
    Print(columns);
  }

  void Show(const View& view) override {
    hasViews_ = true;
    stream_ << '\n';
    PrintLine(Concat(view.name, L": ", view.table, L" ", view.bidder.value_or(L"")));
    if (view.rows.GetCount() == 0) return PrintLine(L"(no rows)");
    Print(ColumnsOf(view));
    PrintFindings(view.tree, L"");
  }

  void End() override {
    if (!hasViews_) return;
    stream_ << "\n缺 lacking, 增 added, 修 changed, ! flagged, = the same as 招标.\n"
               "Columns that are empty or = throughout are left out.\n";
  }

 private:
  void Print(const std::vector<Column>& columns) {
    std::vector<std::size_t> widths;
    for (const Column& column : columns) {
      widths.push_back(0);
      for (const Cell& cell : column)
        widths.back() = std::max(widths.back(), DisplayWidth(cell.text));
    }
    for (std::size_t row = 0; row < columns.front().size(); ++row) {
      std::string line;
      for (std::size_t i = 0; i < columns.size(); ++i)
        line += Padded(columns[i][row], widths[i] + 2);
      line.erase(line.find_last_not_of(' ') + 1);
      if (!line.empty()) stream_ << line << '\n';
    }
  }

  std::string Padded(const Cell& cell, std::size_t width) const {
    std::string text = ToUtf8(cell.text);
    if (coloured_ && !cell.colour.empty()) text.insert(0, cell.colour).append(kPlain);
    return text.append(width - DisplayWidth(cell.text), ' ');
  }

  // An item that no row fails is left out.
  void PrintFindings(const CCmpResultNode& parent, const CString& indent) {
    for (const auto& node : parent.children) {
      if (node->mark && node->children.empty()) continue;
      CString line = indent;
      if (node->rowIndex >= 0) line += Concat(L"row ", std::to_wstring(node->rowIndex), L"  ");
      const TextView name = node->name == node->code ? TextView() : node->name;
      for (const TextView text :
           {TextView(node->code), name, TextView(node->firstValue), TextView(node->secondValue)}) {
        if (!text.empty()) line += Concat(text, L"  ");
      }
      PrintLine(line);
      PrintFindings(*node, indent + L"  ");
    }
  }

  void PrintLine(TextView line) {
    stream_ << ToUtf8(Printable(line.substr(0, line.find_last_not_of(L' ') + 1))) << '\n';
  }

  std::ostream& stream_;
  bool coloured_;
  bool hasViews_ = false;
};

}  // namespace

std::unique_ptr<Output> MakeTextOutput(std::ostream& stream, bool coloured) {
  return std::make_unique<TextOutput>(stream, coloured);
}

}  // namespace standin
