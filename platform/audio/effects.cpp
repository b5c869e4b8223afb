/*
 * Maps each effect kind to its own factory, passing the channel's rate on; a value outside the
 * five kinds yields nullptr.
 */
#include "platform/audio/effects.hpp"

namespace quillo {

std::unique_ptr<Effect> make_effect(EffectKind kind, int rate) {
  switch (kind) {
    case EffectKind::freeverb: return make_freeverb(rate);
    case EffectKind::echo: return make_echo(rate);
    case EffectKind::chorus: return make_chorus(rate);
    case EffectKind::distortion: return make_distortion(rate);
    case EffectKind::phaser: return make_phaser(rate);
  }
  return nullptr;
}

}  // namespace quillo
