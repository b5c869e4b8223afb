#pragma once
// Owns the mixer's channels or effects under generation-checked handles.
// A handle packs a tag bit (which table), a 15-bit generation (never 0, so
// no handle is 0) and a 16-bit slot index; freeing a slot bumps its
// generation, so old handles to it find nothing.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/audio_types.hpp"

namespace quillo {

template <class T>
class HandleTable {
 public:
  explicit HandleTable(uint32_t tag) : tag_(tag) {}

  // Stores the item; 0 when every slot is taken.
  AudioHandle add(std::unique_ptr<T> item) {
    size_t index;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
    } else if (slots_.size() < kSlots) {
      index = slots_.size();
      slots_.push_back({});
    } else {
      return 0;
    }
    slots_[index].item = std::move(item);
    return tag_ | (uint32_t{slots_[index].generation} << 16) | static_cast<uint32_t>(index);
  }

  // The item, or nullptr for a handle that is stale, 0 or of another table.
  T* get(AudioHandle handle) const {
    const Slot* slot = find(handle);
    return slot ? slot->item.get() : nullptr;
  }

  // Takes the item out; nullptr when the handle finds nothing.
  std::unique_ptr<T> remove(AudioHandle handle) {
    Slot* slot = const_cast<Slot*>(find(handle));
    if (!slot) return nullptr;
    auto item = std::move(slot->item);
    slot->generation = slot->generation == kMaxGeneration ? 1 : slot->generation + 1;
    free_.push_back(handle & 0xFFFFu);
    return item;
  }

  // Calls f(handle, item) for every live item.
  template <class F>
  void for_each(F&& f) const {
    for (size_t i = 0; i < slots_.size(); ++i) {
      if (slots_[i].item)
        f(tag_ | (uint32_t{slots_[i].generation} << 16) | static_cast<uint32_t>(i), *slots_[i].item);
    }
  }

 private:
  static constexpr size_t kSlots = 0x10000;
  static constexpr uint16_t kMaxGeneration = 0x7FFF;

  struct Slot {
    uint16_t generation = 1;
    std::unique_ptr<T> item;
  };

  const Slot* find(AudioHandle handle) const {
    if ((handle & 0x80000000u) != tag_) return nullptr;
    size_t index = handle & 0xFFFFu;
    if (index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[index];
    if (!slot.item || slot.generation != ((handle >> 16) & kMaxGeneration)) return nullptr;
    return &slot;
  }

  uint32_t tag_;
  std::vector<Slot> slots_;
  std::vector<size_t> free_;
};

}  // namespace quillo
