#include "platform/bundle.h"

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "host/xml.h"
#include "platform/encoding.h"
#include "platform/paths.h"

namespace standin {
namespace {

using qel::framework::IBundleActivator;
using qel::framework::IObject;
using Bytes = std::span<const std::byte>;

constexpr char kNoteName[] = "QUENNEL";
constexpr ElfW(Word) kNoteType = 102;

Bytes FindManifestNote(Bytes notes, std::size_t alignment) {
  const auto aligned = [alignment](std::size_t size) {
    return (size + alignment - 1) / alignment * alignment;
  };
  for (ElfW(Nhdr) note{}; notes.size() >= sizeof note;) {
    std::memcpy(&note, notes.data(), sizeof note);
    const std::size_t content = aligned(sizeof note + note.n_namesz);
    if (content + note.n_descsz > notes.size()) break;
    if (note.n_type == kNoteType && note.n_namesz == sizeof kNoteName &&
        std::memcmp(&notes[sizeof note], kNoteName, sizeof kNoteName) == 0) {
      return notes.subspan(content, note.n_descsz);
    }
    notes = notes.subspan(std::min(notes.size(), aligned(content + note.n_descsz)));
  }
  return {};
}

Bytes FindManifest(void* library) {
  const ElfW(Phdr)* segments = nullptr;
  link_map* map = nullptr;
  const int count = dlinfo(library, RTLD_DI_PHDR, static_cast<void*>(&segments));
  if (count <= 0 || dlinfo(library, RTLD_DI_LINKMAP, static_cast<void*>(&map)) != 0) return {};
  for (const ElfW(Phdr) & segment : std::span(segments, count)) {
    if (segment.p_type != PT_NOTE) continue;
    // NOLINTNEXTLINE(performance-no-int-to-ptr): the loader gives addresses as numbers.
    const auto* notes = reinterpret_cast<const std::byte*>(map->l_addr + segment.p_vaddr);
    const Bytes manifest =
        FindManifestNote({notes, segment.p_memsz}, std::max<std::size_t>(segment.p_align, 4));
    if (!manifest.empty()) return manifest;
  }
  return {};
}

TextMap<CString> ReadManifest(Bytes bytes) {
  karbel::access::CMemoryDataReadStream stream(
      std::make_shared<std::vector<std::byte>>(bytes.begin(), bytes.end()));
  karbel::access::CXmlDocument document;
  if (!document.LoadStream(stream)) throw karbel::Exception(L"the library has no manifest");
  TextMap<CString> values;
  for (const auto& manifest : document.GetElementRoot().GetChildElements()) {
    for (const auto& entry : manifest.GetChildElements())
      values[entry.GetElementName()] = entry.GetText();
  }
  return values;
}

void* Load(TextView path) {
  // Given a bare name, dlopen would search the system's folders.
  void* library = dlopen((std::filesystem::path(".") / NativePath(path)).c_str(), RTLD_NOW);
  if (!library) throw karbel::Exception(FromUtf8(dlerror()));
  return library;
}

void Start(IBundleActivator& activator, Framework& framework) {
  try {
    activator.start(&framework.Context());
  } catch (const std::exception& failure) {
    // Neither a service nor an exception of the library's making may outlive its code.
    framework.ReleaseServices();
    throw karbel::Exception(FromUtf8(failure.what()));
  }
}

}  // namespace

Bundle::Bundle(TextView libraryPath, Framework& framework)
    : framework_(framework), library_(Load(libraryPath), dlclose) {
  manifest_ = ReadManifest(FindManifest(library_.get()));
  activator_ = CreateObject(ManifestValue(L"Bundle-Activator"));
  auto* activator = dynamic_cast<IBundleActivator*>(activator_.get());
  if (!activator) throw karbel::Exception(L"the library does not make the activator that it names");
  Start(*activator, framework_);
}

Bundle::~Bundle() {
  static_cast<IBundleActivator&>(*activator_).stop(&framework_.Context());
  framework_.ReleaseServices();
}

CString Bundle::ManifestValue(TextView name) const {
  const auto found = manifest_.find(name);
  return found == manifest_.end() ? CString() : found->second;
}

std::unique_ptr<IObject> Bundle::CreateObject(const CString& key) const {
  auto* create =
      reinterpret_cast<IObject* (*)(const wchar_t*)>(dlsym(library_.get(), "createObject"));
  return std::unique_ptr<IObject>(create ? create(key.c_str()) : nullptr);
}

}  // namespace standin
