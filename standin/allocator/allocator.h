#pragma once

namespace standin {

// An evaluation makes millions of small texts and then walks them again and again. An allocator
// that keeps them together, in large pages, halves its time. Call this first in main. It does
// nothing outside release builds, where the sanitizers need their own allocator.
void TuneAllocator();

}  // namespace standin
