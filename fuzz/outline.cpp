/*
 * Converts between an outline's text and its sections, and packs nested entries into the files
 * that hold them. Print and ParseOutline share one layout. Pack walks the sections backwards and
 * collects entries until the container that precedes them takes them up.
 */
#include "outline.h"

#include <algorithm>
#include <iterator>
#include <ranges>
#include <utility>

#include "packer/packer.h"
#include "packer/tab_separated.h"
#include "platform/encoding.h"

namespace standin {
namespace {

using enum Section::Kind;

constexpr std::string_view kMark = "\n@";

// Takes `text` up to and including the separator, and gives what stood before that.
std::string_view Take(std::string_view& text, std::string_view separator) {
  const std::string_view taken = text.substr(0, text.find(separator));
  // Without a separator the whole text is taken, and the limit keeps the removal within it.
  text.remove_prefix(std::min(taken.size() + separator.size(), text.size()));
  return taken;
}

Entries ArchiveEntriesOf(const Section& section) {
  if (section.kind == ArchiveEntry) return {{section.name, section.content}};
  return EntriesOf({ParseReport(FromUtf8(section.name), section.content)});
}

// Gives the section's content, or else packs the entries that followed it and takes them away.
Bytes Fill(const Section& section, Entries& reversed, Bytes (*pack)(const Entries&)) {
  // Entries already collected stay where they are in this case, for a container further up.
  if (!section.content.empty()) return section.content;
  // They were collected from the end, so this restores their written order.
  std::ranges::reverse(reversed);
  return pack(std::exchange(reversed, {}));
}

}  // namespace

Bytes Print(const Outline& outline) {
  Bytes text;
  for (const auto& [kind, name, content] : outline) {
    text += Bytes(kMark) + static_cast<char>(kind) + name + '\n' + content;
  }
  return text;
}

Outline ParseOutline(std::string_view text) {
  Outline outline;
  while (!text.empty()) {
    std::string_view content = Take(text, kMark);
    const std::string_view line = Take(content, "\n");
    // Printed text starts with a mark, which makes its first piece empty.
    if (line.empty()) continue;
    outline.push_back({Section::Kind{line[0]}, std::string(line.substr(1)), Bytes(content)});
  }
  return outline;
}

// From the end, so that a container finds its entries ready.
Outline Pack(const Outline& outline) {
  Outline packed;
  Entries archive;
  Entries package;
  for (const Section& section : outline | std::views::reverse) {
    if (section.kind == ArchiveEntry || section.kind == Section::Kind::Report) {
      std::ranges::move(ArchiveEntriesOf(section), std::back_inserter(archive));
    } else if (section.kind == PackageEntry) {
      package.push_back({section.name, Fill(section, archive, PackZip)});
    } else if (section.kind == Tender || section.kind == Limit || section.kind == Bid) {
      packed.push_back({section.kind, section.name, Fill(section, package, PackTar)});
    } else {
      // Settings and unknown kinds pass through unchanged.
      packed.push_back(section);
    }
  }
  // Entries that no container took up are dropped here.
  std::ranges::reverse(packed);
  return packed;
}

}  // namespace standin
