// Giving freed memory back to the system.
#include "timeline/background_release.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace yorvane {

void GiveBackFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace yorvane
