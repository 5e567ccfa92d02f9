#pragma once

#include <gmock/gmock.h>

#include <string_view>
#include <vector>

#include "host/xml.h"
#include "packer/packer.h"
#include "report/package/package_reader.h"
#include "support/test_host.h"

namespace zentrix::test {

using standin::Bytes;
using standin::Entries;
using standin::NamedValues;

// What Import gives in place of a refusal's text.
inline const CString kAccepted = L"accepted";

inline const CString kNoReportData = L"当前工程无报表数据，请重新生成报表后导入！";
inline const CString kUnpackingFailed = L"解压工程出现错误！";
inline const CString kOtherProjectType = L"请导入与工程的工程类型相同的文件！";
inline const CString kNoTenderBill = L"导入的招标工程量清单文件格式不符，请确认后重新导入！";
inline const CString kNoProjectDocument = L"请导入相应标准格式的招标工程清单文件！";

inline const standin::Report kBillReport = {
    .name = L"清单",
    .data = {
        .fields = {{L"项目编码"}, {L"项目名称"}, {L"工程量", standin::FieldType::Number}},
        .rows = {{L"010101001001", L"平整场地", L"120.5"}, {L"010101002001", L"挖土方", L"36"}}}};

inline CString StyleNamed(int number) { return bpBillPrjStyleEnumToText(Style{number}); }

// Files whose content is their own name, so that it shows where an unpacked file came from.
inline Entries SelfNamed(const std::vector<std::string>& names) {
  Entries entries;
  for (const std::string& name : names) entries.push_back({name, name});
  return entries;
}

// A tender bill of a substation, unless `attributes` say otherwise.
inline Bytes TenderBillOf(const Entries& reports, NamedValues attributes = {}) {
  attributes.insert(
      attributes.begin(),
      {{L"工程类型", L"工程量清单"}, {L"项目类型", L"变电站工程"}, {L"组价方式", L"综合单价"}});
  return standin::PackTar({{"Project.xmdx", standin::PackProjectXmdx(attributes)},
                           {"报表附件.zip", standin::PackZip(reports)}});
}

inline Bytes ProjectFileOf(const Entries& templates, const NamedValues& attributes = {}) {
  return standin::PackTar({{"工程属性.xmdx", standin::PackProjectAttributes(attributes)},
                           {"报表模板.zip", standin::PackZip(templates)}});
}

// A host and a reader. Packages lie in the subfolder "in" and are unpacked into "work".
struct ImportScene : TestHost {
  // The refusal, or kAccepted.
  CString ImportPath(const CString& path, bool asPriceLimit = false) {
    CString message;
    const bool accepted =
        reader.ImportProjectFile(path, files.Path(L"work"), &project, &message, asPriceLimit);
    return accepted ? kAccepted + message : message;
  }

  CString Import(TextView fileName, std::string_view package, bool asPriceLimit = false) {
    return ImportPath(files.Write(Concat(L"in/", fileName), package), asPriceLimit);
  }

  CString Value(TextView key) { return project.GetPrjInfo().GetValue(key); }
  Bytes Unpacked(TextView name) const { return files.Read(Concat(L"work/", name)); }

  // The data files and descriptions in the work folder.
  CTextArray Reports() const {
    CTextArray names = files.Files(L"work");
    std::erase_if(names, [](const CString& name) {
      return !IsOneOf(ExtensionOf(name), {L".trpt", L".xml"}) ||
             ContainsAny(name, {L"变量列表.xml", L"报表生成配置.xml"});
    });
    return names;
  }

  NamedValues WrittenVariables() const {
    karbel::access::CXmlDocument list;
    EXPECT_TRUE(list.LoadFile(files.Path(L"work/变量列表.xml")));
    EXPECT_EQ(list.GetElementRoot().GetElementName(), L"varList");
    NamedValues variables;
    for (const auto& item : list.GetElementRoot().GetChildElements()) {
      EXPECT_EQ(item.GetElementName(), L"item");
      variables.emplace_back(item.GetAttrValue(L"名称"), item.GetAttrValue(L"值"));
    }
    return variables;
  }

  CTrptZipAnalysis reader;
};

}  // namespace zentrix::test
