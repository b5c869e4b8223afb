/*
 * Derives a key lookup and a bitmap of free slots from the picture table, by a full rebuild or a
 * one-slot update, so that finding the lowest free slot scans 64-bit words instead of entries.
 */
#include "engine/state/image_slot_table.hpp"

#include <algorithm>
#include <bit>

namespace quillo {

void ImageSlotIndex::rebuild(const Table<Rimg>& slots) {
  names_.clear();
  free_.assign(static_cast<size_t>(std::max(slots.hi(), 0)) / 64 + 1, 0);
  for (int slot = 1; slot <= slots.hi(); ++slot) {
    names_.add(slots[slot].name, slot);
    setfree(slot, slots[slot].id == -1);
  }
}

void ImageSlotIndex::replace(int slot, const Rimg& was, const Rimg& now) {
  // The scratch entry -1 and slot 0 stay out of the index, as in the rebuild.
  if (slot < 1) return;
  if (was.name != now.name) {
    names_.remove(was.name, slot);
    names_.add(now.name, slot);
  }
  setfree(slot, now.id == -1);
}

int ImageSlotIndex::firstfree() const {
  for (size_t w = 0; w < free_.size(); ++w)
    if (free_[w] != 0) return static_cast<int>(w * 64) + std::countr_zero(free_[w]);
  return -1;
}

void ImageSlotIndex::setfree(int slot, bool free) {
  // Slot 130 is bit 2 of word 2, since 130 = 2 * 64 + 2.
  const uint64_t bit = uint64_t{1} << (slot % 64);
  uint64_t& word = free_[static_cast<size_t>(slot / 64)];
  word = free ? word | bit : word & ~bit;
}

}  // namespace quillo
