// An evaluation makes millions of small texts and then walks them again and again. An allocator
// that keeps them together, in large pages, halves its time.

#include <mimalloc.h>

namespace {

void TuneAllocator(int /*argc*/, char** /*argv*/, char** /*environment*/) {
  mi_option_enable(mi_option_large_os_pages);
  // What one report frees, the next one needs again.
  mi_option_disable(mi_option_allow_decommit);
}

// Runs before the libraries start up: by main, they have settled the size of the first pages.
[[gnu::section(".preinit_array"), gnu::used]] constexpr auto* kAtStart = TuneAllocator;

}  // namespace
