#pragma once
// Under AddressSanitizer: keeps Mesa's EGL and software GL drivers loaded until the process ends. They
// hold allocations for the life of the process; when SDL closes the window they are unloaded, and the
// leak check at exit then sees those allocations as lost. Loaded for good, they stay reachable.
// Include in one source file of each test executable that opens a window.
#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>

#include <initializer_list>

namespace gl_drivers_stay {
inline const bool kept = [] {
    for (const char* lib :
         {"libEGL_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
          "/usr/lib/aarch64-linux-gnu/dri/swrast_dri.so", "/usr/lib64/dri/swrast_dri.so", "/usr/lib/dri/swrast_dri.so"})
        dlopen(lib, RTLD_NOW | RTLD_NODELETE); // a missing one is simply not there
    return true;
}();
} // namespace gl_drivers_stay
#endif
