#include <utility>
#include <vector>

#include "host/archives.h"
#include "platform/destination.h"
#include "platform/encoding.h"
#include "platform/errors.h"
#include "platform/file_reader.h"
#include "platform/tar_format.h"

namespace karbel::access {

struct IFilePackageEx::Entry {
  standin::TarMember member;
  CString name;
};

namespace {

using standin::Succeeds;
using standin::TarWriter;
using win32::File;
using win32::FileAccess;

// A package made of a whole folder has "./" before every name.
CString PlainName(TextView name) {
  CString plain = CFileToolkit::FormatFilename(name);
  if (plain.starts_with(L"./")) plain.erase(0, 2);
  return plain;
}

CString KeyOf(TextView name) { return ToLower(PlainName(name)); }

class TarPackage final : public IFilePackageEx {
 public:
  bool Open(win32::FileHandle file) override {
    Close();
    return file && Succeeds([&] { Load(std::move(file)); });
  }

  void Close() override {
    files_.clear();
    entries_.clear();
    file_.reset();
  }

  const Entry* FindEntry(TextView name) const override {
    const auto found = files_.find(KeyOf(name));
    return found == files_.end() ? nullptr : found->second;
  }

  std::unique_ptr<CDataReadStream> OpenEntryStream(const Entry& entry) override {
    return std::make_unique<standin::FileReader>(file_, entry.member.contentStart,
                                                 entry.member.size);
  }

  bool ExtractEntry(TextView folder, TextView name) override {
    standin::Destination destination(folder);
    if (name.empty()) return file_ && ExtractAll(destination);
    return Succeeds([&] { Extract(Existing(name), destination); });
  }

  bool RemoveEntry(TextView name) override {
    return Succeeds([&] { Rewrite(&Existing(name), [](TarWriter&) {}); });
  }

  bool AddEntry(TextView name, CDataReadStream& content) override {
    if (!file_ || name.empty()) return false;
    const Entry* old = FindEntry(name);
    const std::string spelling = old ? old->member.name : standin::ToUtf8(PlainName(name));
    return Succeeds(
        [&] { Rewrite(old, [&](TarWriter& writer) { writer.Add(spelling, content); }); });
  }

 private:
  void Load(win32::FileHandle file) {
    std::vector<standin::TarMember> members = standin::ListTarMembers(*file);
    Close();
    file_ = std::move(file);
    for (standin::TarMember& member : members) {
      CString name = PlainName(standin::FromUtf8OrGbk(member.name));
      entries_.push_back({std::move(member), std::move(name)});
    }
    for (const Entry& entry : entries_) {
      if (entry.member.isPlainFile) files_[KeyOf(entry.name)] = &entry;
    }
  }

  const Entry& Existing(TextView name) const {
    const Entry* entry = FindEntry(name);
    if (!entry) standin::Fail(std::errc::no_such_file_or_directory);
    return *entry;
  }

  void Extract(const Entry& entry, standin::Destination& destination) const {
    const std::filesystem::path target = destination.Prepare(destination.Folder() + entry.name);
    if (exists(target) && equivalent(target, file_->Path())) {
      standin::Fail(std::errc::device_or_resource_busy);
    }
    File file(target, FileAccess::Replace);
    file.WriteFrom(*file_, entry.member.contentStart, entry.member.size);
    file.Commit();
  }

  // An entry that fails does not keep the others in.
  bool ExtractAll(standin::Destination& destination) const {
    bool whole = true;
    for (const Entry& entry : entries_) {
      if (FindEntry(entry.name) == &entry) whole &= Succeeds([&] { Extract(entry, destination); });
    }
    return whole;
  }

  // Leaves out `old` and its namesakes. `insert` writes in its place, or at the end if it is null.
  template <class Insert>
  void Rewrite(const Entry* old, Insert insert) {
    File replacement(file_->Path(), FileAccess::Replace);
    TarWriter writer(replacement);
    for (const Entry& entry : entries_) {
      if (&entry == old) insert(writer);
      if (!old || FindEntry(entry.name) != old) writer.Copy(*file_, entry.member);
    }
    if (!old) insert(writer);
    writer.Finish();
    replacement.Commit();
    Load(std::make_shared<File>(replacement.Path(), FileAccess::Read));
  }

  win32::FileHandle file_;
  std::vector<Entry> entries_;
  TextMap<const Entry*> files_;  // The last plain file of each name, by KeyOf.
};

}  // namespace
}  // namespace karbel::access

karbel::share_ptr<karbel::access::IFilePackageEx> Package::PACKAGEAPI_NewTarFilePackage() {
  return karbel::share_ptr<karbel::access::IFilePackageEx>(new karbel::access::TarPackage);
}
