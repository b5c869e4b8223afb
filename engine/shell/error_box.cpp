/*
 * Opens a message box only when reporterror returns true for the message.
 */
#include "engine/shell/error_box.hpp"

#include "engine/state/console.hpp"

namespace quillo {

void showerror(Run& run, const std::string& what) {
  if (reporterror(run.vars, "Error", what)) run.platform.showmessage("quilloengine", what);
}

}  // namespace quillo
