#include "allocator/allocator.h"

#ifdef WITH_MIMALLOC
#include <mimalloc.h>
#endif

namespace standin {

void TuneAllocator() {
#ifdef WITH_MIMALLOC
  mi_option_enable(mi_option_large_os_pages);
#endif
}

}  // namespace standin
