/*
 * Prints the evaluation as a single JSON object, in pieces. Files opens the object and its list of
 * views, Show adds one view at a time, and End closes both, so they have to be called in that
 * order, and End even if there was no view. The brackets and keys in between are written by hand,
 * while the library quotes and escapes the values.
 */
#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <utility>

#include "app/output.h"
#include "platform/encoding.h"

namespace standin {
namespace {

using Json = nlohmann::ordered_json;

// The role is not printed, since the key that the result stands under tells it.
Json ToJson(const FileResult& file) {
  return {{"name", ToUtf8(file.name)},
          {"imported", file.imported},
          {"message", ToUtf8(file.message)},
          {"status", file.status},
          {"errors", file.errors},
          {"warnings", file.warnings},
          {"logic_errors", file.logicErrors},
          {"lack", file.lack},
          {"new", file.added},
          {"mismatch", file.mismatch},
          {"renumbered", file.renumbered}};
}

// In key order, so that two runs print the same.
nlohmann::json ToJson(const CQuanRow& row) {
  // This json type sorts its keys, unlike the ordered one used elsewhere here.
  auto cells = nlohmann::json::object();
  std::set<std::string> flagged;
  for (const auto& [key, cell] : row.GetCells()) {
    cells[ToUtf8(key)] = ToUtf8(cell.text);
    // With cells a and b, of which only b is flagged, "cells" holds both and "flagged" is ["b"].
    if (cell.flag == kFlagged) flagged.insert(ToUtf8(key));
  }
  nlohmann::json object;
  object["cells"] = std::move(cells);
  object["flagged"] = flagged;
  object["normal"] = row.NormalFlag();
  return object;
}

// The parent itself is not printed, so a view's tree begins with the children of its root. A leaf
// gets an empty list, which ends the recursion.
Json ChildrenOf(const CCmpResultNode& parent) {
  Json nodes = Json::array();
  for (const auto& node : parent.children) {
    nodes.push_back({{"code", ToUtf8(node->code)},
                     {"name", ToUtf8(node->name)},
                     {"keys", ToUtf8(node->fieldKeys)},
                     {"row", node->rowIndex},
                     {"children", ChildrenOf(*node)}});
  }
  return nodes;
}

// Writes row by row, so that a large view is never held twice.
class JsonOutput final : public Output {
 public:
  explicit JsonOutput(std::ostream& stream) : stream_(stream) {}

  void Files(const FileResults& files) override {
    Json bids = Json::array();
    for (const FileResult& bid : files.bids) bids.push_back(ToJson(bid));
    // Without a limit the key stays and its value is null.
    stream_ << R"({"tender":)" << ToJson(files.tender)  //
            << ",\n"
               R"("limit":)"
            << (files.limit ? ToJson(*files.limit) : Json())  //
            << ",\n"
               R"("bids":)"
            << bids
            << ",\n"
               R"("views":[)";
  }

  void Show(const View& view) override {
    // The comma goes before each view but the first, so none is left over at the end.
    stream_ << (std::exchange(hasViews_, true) ? ",\n" : "\n")  //
            << R"({"view":)" << Json(ToUtf8(view.name))         //
            << R"(,"table":)" << Json(ToUtf8(view.table))       //
            << R"(,"bidder":)" << (view.bidder ? Json(ToUtf8(*view.bidder)) : Json())
            << R"(,"rows":[)";
    for (int i = 0; i < view.rows.GetCount(); ++i) {
      stream_ << (i > 0 ? ",\n" : "\n") << ToJson(*view.rows.GetAt(i)).dump();
    }
    stream_ << "],\n"
               R"("tree":)"
            << ChildrenOf(view.tree).dump() << '}';
  }

  void End() override { stream_ << "]}\n"; }

 private:
  std::ostream& stream_;
  bool hasViews_ = false;
};

}  // namespace

// The output keeps a reference, so the stream has to outlive it.
std::unique_ptr<Output> MakeJsonOutput(std::ostream& stream) {
  return std::make_unique<JsonOutput>(stream);
}

}  // namespace standin
