// Asks the plug-in for its views.
#pragma once

#include <functional>
#include <optional>

#include "app/setup.h"
#include "frame/components.h"
#include "model/host.h"
#include "model/row_list.h"

namespace standin {

struct View {
  CString name;
  CString table;
  std::optional<CString> bidder;
  CGridColumnSet columns;
  RowList rows;
  CCmpResultNode tree{CCmpResultNode::kNoRow};
};

// In the order in which "all" shows them.
CTextArray ViewNames();

inline CString PriceRangeTableOf(TextView bill) { return Concat(bill, L"价格区间表"); }

// A view is large, so each is handed to `show` and then dropped. A name gives one view per table,
// and per bidder where it shows one at a time.
void BuildViews(Host& host, ITrptService& service, const Setup& setup, const CTextArray& names,
                const std::function<void(const View&)>& show);

}  // namespace standin
