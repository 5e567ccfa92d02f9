#include "allocator/allocator.h"

#ifdef WITH_MIMALLOC
#include <mimalloc.h>
#endif

namespace standin {

void TuneAllocator() {
#ifdef WITH_MIMALLOC
  mi_option_enable(mi_option_large_os_pages);
  // What one report frees, the next one needs again.
  mi_option_disable(mi_option_allow_decommit);
#endif
}

}  // namespace standin
