// The effects set on the mixer's channels.

#include <algorithm>

#include "platform/audio/channel.hpp"
#include "platform/audio/mixer.hpp"

namespace quillo {

AudioHandle Mixer::add_effect(AudioHandle handle, EffectKind kind, int priority) {
  std::lock_guard lock(mutex_);
  Channel* channel = playable(handle);
  // Refused during a mix, because Mixer::pull walks channel->effects and an insertion would
  // invalidate its iterators.
  if (!channel || mixing()) return 0;
  auto slot = std::make_unique<EffectSlot>();
  // Built for the source's own rate, as pull() runs effects before the resampler.
  slot->effect = make_effect(kind, channel->info.rate);
  if (!slot->effect) return 0;
  slot->channel = handle;
  slot->priority = priority;
  AudioHandle effect = effects_.add(std::move(slot));
  if (!effect) return 0;
  // After every effect of the same or a higher priority.
  auto at = std::find_if(channel->effects.begin(), channel->effects.end(),
                         [&](AudioHandle other) { return effects_.get(other)->priority < priority; });
  // The list order is the processing order. Adding priority 3 to 5, 3, 1 gives 5, 3, 3, 1, with
  // the new effect after the older 3.
  channel->effects.insert(at, effect);
  return effect;
}

bool Mixer::remove_effect(AudioHandle handle, AudioHandle effect) {
  std::lock_guard lock(mutex_);
  Channel* channel = playable(handle);
  EffectSlot* slot = effects_.get(effect);
  if (!channel || !slot || slot->channel != handle || mixing()) return false;
  // The handle leaves the list before its slot goes: add_effect dereferences each listed handle's
  // slot without a null check.
  std::erase(channel->effects, effect);
  effects_.remove(effect);
  return true;
}

bool Mixer::effect_parameters(AudioHandle effect, EffectParams& params) const {
  std::lock_guard lock(mutex_);
  const EffectSlot* slot = effects_.get(effect);
  if (!slot) return false;
  EffectParams current = slot->effect->parameters();
  // The alternative that params holds on entry must match the effect's kind; on a mismatch params
  // is left untouched.
  if (current.index() != params.index()) return false;
  params = current;
  return true;
}

bool Mixer::set_effect_parameters(AudioHandle effect, const EffectParams& params) {
  std::lock_guard lock(mutex_);
  EffectSlot* slot = effects_.get(effect);
  if (!slot || mixing()) return false;
  return slot->effect->set_parameters(params);
}

}  // namespace quillo
