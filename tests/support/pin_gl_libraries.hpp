#pragma once
// Keeps the OpenGL libraries that a window or canvas loaded in memory to the
// end of the test program. SDL unloads them when the last window closes, and
// the allocations they never free would then show up as leaks of an unknown
// module under LeakSanitizer, which no suppression can name.

#include <dlfcn.h>
#include <link.h>

#include <string_view>

namespace quillo {

inline void pin_gl_libraries() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        std::string_view name = info->dlpi_name ? info->dlpi_name : "";
        for (std::string_view gl : {"libEGL", "libGL", "_dri.so", "libgallium", "libglapi"}) {
          if (name.find(gl) != std::string_view::npos) {
            // A second reference that is never dropped.
            dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            break;
          }
        }
        return 0;
      },
      nullptr);
}

}  // namespace quillo
