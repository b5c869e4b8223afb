#include "engine/state/character_sets.hpp"

namespace quillo {

bool hasframes(const Rcharacter* definition, int set) {
  const auto* frames = definition ? definition->frame.get(set) : nullptr;
  const Rframe* first = frames ? frames->get(1) : nullptr;
  return first && (!first->image1.empty() || !first->image2.empty());
}

int mirroranimation(const WorldRecords& world, int action, int definition, int speaktime) {
  if (action < 1 || action > 36) return action;
  const Rcharacter* character = world.characters.get(definition);
  const bool useleft = character && character->useleft;
  // Sets 1..12 seen from the other side; the idle and extra sets show the
  // back, except set 16.
  static constexpr int opposite[13] = {0, 2, 1, 3, 5, 4, 6, 8, 7, 9, 11, 10, 12};
  int mirrored = 2;
  if (action <= 12) {
    mirrored = opposite[action];
    if (useleft && action % 3 == 0) mirrored = 33 + action / 3 - 1;
  } else if (action == 16) {
    mirrored = 16;
  } else if (action >= 33 && useleft) {
    mirrored = (action - 32) * 3;
  }
  if (speaktime > 0) {
    if (mirrored == 1 || mirrored == 2 || mirrored == 4 || mirrored == 5) mirrored += 6;
  }
  // A talking set without frames shows the standing set.
  if (mirrored == 7 || mirrored == 8 || mirrored == 10 || mirrored == 11) {
    if (!hasframes(character, mirrored)) mirrored = mirrored % 3 == 1 ? 1 : 2;
  }
  return mirrored;
}

}  // namespace quillo
