/*
 * Passes script lines to the shell's calls and stops both the sound and speech streams.
 */
#include "engine/shell/engine_save_host.hpp"

namespace quillo {

void EngineSaveHost::runscriptline(const std::string& line) {
  // With no call set, the line is dropped silently.
  if (shell_.calls.runscriptline) shell_.calls.runscriptline(line);
}

void EngineSaveHost::stopsounds() {
  if (!sound_) return;
  for (uint32_t stream : shell_.vars.soundstreams) sound_->mixer.stop(stream);
  for (uint32_t stream : shell_.vars.speechstreams) sound_->mixer.stop(stream);
}

}  // namespace quillo
