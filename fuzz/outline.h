// The package fuzzer's input: one run of the host, with its packages spelt out instead of packed,
// so that a mutation reaches what is inside them and does not merely break a checksum.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "packer/bytes.h"

namespace standin {

// Written as a line break, "@", the kind, the name and another line break, and then the content.
struct Section {
  enum class Kind : char {
    Edition = 'e',  // By number.
    Setting = 's',  // Of the project.
    Views = 'v',    // Asks for all of them.
    // Files, whose name is their extension. Without content, each is a package of what follows.
    Tender = 'T',
    Limit = 'L',
    Bid = 'B',
    // Of the last file. Without content, it is a zip archive of what follows.
    PackageEntry = 'P',
    // Of the last package entry.
    ArchiveEntry = 'Z',
    Report = 'R',  // Tab-separated text, which becomes a data file and a description.
  };

  Kind kind;
  std::string name;
  Bytes content;
};

using Outline = std::vector<Section>;

Bytes Print(const Outline& outline);
Outline ParseOutline(std::string_view text);
// Moves all entries into their files. Throws std::runtime_error for what cannot be packed.
Outline Pack(const Outline& outline);

}  // namespace standin
